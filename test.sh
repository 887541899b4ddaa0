#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless: first the plain
# build, then under AddressSanitizer, then under UndefinedBehaviorSanitizer.
#   ./test.sh            all three trees
#   ./test.sh --quick    the plain and the AddressSanitizer tree only
#   ./test.sh --plain    the plain tree only
#   extra arguments after -- go to ctest (e.g. -- -R Tagged)
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
trees=(release asan ubsan)
ctest_args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --quick) trees=(release asan) ;;
        --plain) trees=(release) ;;
        --) shift; ctest_args=("$@"); break ;;
        *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
    shift
done

"$root/scripts/install-deps.sh"

export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8
export TZ=UTC
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/support/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

status=0
for tree in "${trees[@]}"; do
    echo "=== build: $tree"
    "$root/scripts/build.sh" "$tree"
    echo "=== test: $tree"
    if ! ctest --test-dir "$root/build/$tree" --output-on-failure -j "${QV_JOBS:-$(nproc)}" "${ctest_args[@]}"; then
        status=1
    fi
done
exit $status
