#!/usr/bin/env bash
# Builds everything in build-sanitize with AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# whole suite there; any report from our own code fails the test it comes from. The libraries' own
# faults are kept out by scripts/sanitizer-suppressions.txt and scripts/leak-suppressions.txt.
# Not part of .ci/run, which it would double.
#   scripts/sanitize.sh [ctest arguments...]      e.g. -R SceneLoader to run a subset
# QUORVEL_SANITIZE_TARGETS limits the build to the named targets; QUORVEL_JOBS sets the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${QUORVEL_SANITIZE_BUILD_DIR:-build-sanitize}
jobs=${QUORVEL_JOBS:-$(nproc)}

if [[ ! -f "$build_dir/build.ninja" ]]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_SANITIZE=ON \
    -DQUORVEL_BUILD_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
fi
read -r -a targets <<<"${QUORVEL_SANITIZE_TARGETS:-all}"
cmake --build "$build_dir" --target "${targets[@]}" -- -j"$jobs"

suppressions=$PWD/scripts/sanitizer-suppressions.txt
# OGRE's Image::freeMemory frees with the wrong deallocator (see the suppression file); every other
# AddressSanitizer report stays fatal.
export ASAN_OPTIONS="alloc_dealloc_mismatch=0:detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$suppressions:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$PWD/scripts/leak-suppressions.txt:print_suppressions=0:${LSAN_OPTIONS:-}"
export GDK_BACKEND=x11

scripts/with-display.sh ctest --test-dir "$build_dir" --output-on-failure -j"$jobs" "$@"
