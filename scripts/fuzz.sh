#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz (each target and every library it links instrumented
# for libFuzzer, with AddressSanitizer and UndefinedBehaviorSanitizer), then runs each on its saved
# corpus for the given seconds with one worker per core, and prints the inputs tried and any crash file.
#   scripts/fuzz.sh [seconds] [target...]      seconds default to 600; targets to all of them
# QUORVEL_FUZZ_WORKERS sets the number of workers. New inputs go to build-fuzz/fuzz/<target>/corpus; the
# saved corpora stay as they are (ctest replays them in the ordinary build).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-600}
shift || true
workers=${QUORVEL_FUZZ_WORKERS:-$(nproc)}
build_dir=${QUORVEL_FUZZ_BUILD_DIR:-build-fuzz}

declare -A corpus_of=(
  [QuorvelSceneLoader_fuzzer]=Viewers/Common/Code/SceneLoader/fuzz
  [MaxSdk_fuzzer]=Platform/MaxSdk/fuzz
  [QuorvelSceneExporterInstallerCode_fuzzer]=Exporters/3DSMax/QuorvelSceneExporterInstaller/Code/fuzz
  [SceneExporterRenderer_fuzzer]=Exporters/3DSMax/SceneExporter/renderer/fuzz
  [QuorvelSceneExporter_fuzzer]=Exporters/3DSMax/SceneExporter/plugin/library/fuzz
)
# The export's target also looks for leaks: what one input leaves behind is what grows a long run.
# It reads images through OGRE, whose Image::freeMemory frees with the wrong deallocator (see
# scripts/sanitizer-suppressions.txt), so that one check is off for it, as in scripts/sanitize.sh.
declare -A asan_options_of=(
  [QuorvelSceneExporter_fuzzer]=detect_leaks=1:alloc_dealloc_mismatch=0
)
targets=("$@")
((${#targets[@]})) || targets=("${!corpus_of[@]}")
for target in "${targets[@]}"; do
  [[ -n "${corpus_of[$target]:-}" ]] || { echo "unknown fuzz target: $target" >&2; exit 2; }
done

if [[ ! -f "$build_dir/build.ninja" ]]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORVEL_BUILD_FUZZERS=ON -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
fi
cmake --build "$build_dir" --target "${targets[@]}" -- -j"$workers"

# The targets that read a path write each input to a file first: on a memory file system that costs
# a fraction of what a disk file does. The run's own folder there goes when the script ends, with
# the files of workers that were stopped.
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]]; then
  TMPDIR=$(mktemp -d /dev/shm/quorvel-fuzz-XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi

suppressions=$root/scripts/sanitizer-suppressions.txt
# A 16 MiB quarantine and no fill of new blocks: every check stays, a use after free is still caught
# while the block is among the last 16 MiB freed, and the fresh pages the defaults touch for every
# input (256 MiB of quarantine, 4 KiB written into each new block) no longer slow each run threefold.
asan_options="detect_leaks=0:quarantine_size_mb=16:max_malloc_fill_size=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$suppressions:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/scripts/leak-suppressions.txt:print_suppressions=0:${LSAN_OPTIONS:-}"

status=0
for target in "${targets[@]}"; do
  source_dir=$root/${corpus_of[$target]}
  work=$root/$build_dir/fuzz/$target
  mkdir -p "$work/corpus"
  options=(-max_total_time="$seconds" -artifact_prefix="$work/")
  # One worker fuzzes in the process itself, stopping at the first fault: fork mode starts a process
  # for every job and replays part of the corpus in each, which costs a single worker two thirds of its
  # inputs.
  ((workers > 1)) && options+=(-fork="$workers" -ignore_crashes=1)
  for dictionary in "$source_dir"/*.dict; do
    [[ -f "$dictionary" ]] && options+=(-dict="$dictionary")
  done
  echo "== $target: $seconds s, $workers workers"
  rm -f "$work"/crash-* "$work"/leak-* "$work"/oom-* "$work"/timeout-*
  program=$root/$build_dir/${corpus_of[$target]%/fuzz}/$target
  (cd "$work" && ASAN_OPTIONS="$asan_options:${asan_options_of[$target]:-}" "$program" "${options[@]}" corpus "$source_dir/corpus") \
    >"$work/run.log" 2>&1 || true
  inputs=$(grep -oE '^#[0-9]+' "$work/run.log" | tail -1 | tr -d '#')
  echo "$target: ${inputs:-0} inputs tried"
  faults=$(find "$work" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'oom-*' -o -maxdepth 1 -name 'timeout-*' -o -maxdepth 1 -name 'leak-*')
  if [[ -n "$faults" ]]; then
    echo "$target: faults found (log: $work/run.log):"
    echo "$faults"
    status=1
  fi
done
exit $status
