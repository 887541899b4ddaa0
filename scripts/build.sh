#!/usr/bin/env bash
# Configures and builds one build tree: build.sh <tree> [cmake options...]
# Trees (each in build/<tree>):
#   release   the programs, the benchmarks and the plain test run (-O2)
#   sanitize  the tests under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
#             together (-O1; asan and ubsan are other names for it)
#   tsan      the tests of the threaded code under ThreadSanitizer (-O1)
#   libfuzzer the fuzz targets as libFuzzer programs, built with clang (scripts/fuzz.sh)
# Every tree keeps line tables only (-g1): enough for backtraces and sanitizer reports, at a
# fraction of the compile and link time of full debug information. QV_BUILD_TARGETS
# (space-separated) builds only those targets; QV_JOBS sets the parallel jobs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tree="$1"
shift

case "$tree" in
    asan|ubsan) tree=sanitize ;;
esac
case "$tree" in
    release)   opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG") ;;
    sanitize)  opts=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DQV_SANITIZE=address,undefined -DQV_UNITY_BUILD=ON) ;;
    tsan)      opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DQV_SANITIZE=thread -DQV_UNITY_BUILD=ON) ;;
    libfuzzer) opts=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DQV_SANITIZE=address,undefined
                     -DQV_LIBFUZZER=ON -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14) ;;
    *) echo "unknown build tree: $tree (release, sanitize, tsan or libfuzzer)" >&2; exit 2 ;;
esac

# ccache keeps its cache outside the clone; hashing relative to the source root
# lets a fresh clone in another folder reuse it. The sloppiness lets it cache the
# sources that use the tests' precompiled headers.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"

build_dir="$root/build/$tree"
# A tree made with other options than this script gives now is configured again with them.
options_file="$build_dir/qv-build-options"
options="$(printf '%s\n' "${opts[@]}" "$@")"
if [ ! -f "$build_dir/build.ninja" ] || [ "$(cat "$options_file" 2>/dev/null)" != "$options" ]; then
    cmake -S "$root" -B "$build_dir" -G Ninja "${opts[@]}" "$@"
    printf '%s\n' "$options" >"$options_file"
fi
jobs="${QV_JOBS:-$(nproc)}"
targets=()
for target in ${QV_BUILD_TARGETS:-}; do
    targets+=(--target "$target")
done
cmake --build "$build_dir" -j "$jobs" "${targets[@]}"
