#!/usr/bin/env bash
# Configures and builds one build tree: build.sh <tree> [cmake options...]
# Trees: release (the programs and the plain test run), asan, ubsan, tsan (ThreadSanitizer,
# otherwise the options of release). QV_BUILD_TARGETS (space-separated) builds only those.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tree="$1"
shift

case "$tree" in
    release) opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    asan)    opts=(-DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=address) ;;
    ubsan)   opts=(-DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=undefined) ;;
    tsan)    opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_SANITIZE=thread) ;;
    *) echo "unknown build tree: $tree" >&2; exit 2 ;;
esac

# ccache keeps its cache outside the clone; hashing relative to the source root
# lets a fresh clone in another folder reuse it.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

build_dir="$root/build/$tree"
if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S "$root" -B "$build_dir" -G Ninja "${opts[@]}" "$@"
fi
jobs="${QV_JOBS:-$(nproc)}"
targets=()
for target in ${QV_BUILD_TARGETS:-}; do
    targets+=(--target "$target")
done
cmake --build "$build_dir" -j "$jobs" "${targets[@]}"
