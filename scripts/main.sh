#!/usr/bin/env bash
# Sets up and builds everything, then runs the main job as far as it is built.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build_dir=${QUORVEL_BUILD_DIR:-build}
"$build_dir/bin/QuorvelDemo" "${1:-$build_dir/demo}"
