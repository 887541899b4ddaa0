#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless: first the plain
# build, then under AddressSanitizer, then under UndefinedBehaviorSanitizer, and last
# the tests of the threaded code (the connect-with-tracks search and its task, events
# and semaphores) under ThreadSanitizer: the tsan tree builds only the model's test
# binary and runs only the tests whose names match $tsan_tests, so it adds little time.
#   ./test.sh            all four trees
#   ./test.sh --quick    the plain and the AddressSanitizer tree only
#   ./test.sh --plain    the plain tree only
#   ./test.sh --tsan     the ThreadSanitizer tree only
#   extra arguments after -- go to ctest (e.g. -- -R Tagged)
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
trees=(release asan ubsan tsan)
tsan_tests='ConnectWithTracks|CQVMP'
ctest_args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --quick) trees=(release asan) ;;
        --plain) trees=(release) ;;
        --tsan) trees=(tsan) ;;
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
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"

status=0
for tree in "${trees[@]}"; do
    echo "=== build: $tree"
    select_args=()
    if [ "$tree" = tsan ]; then
        QV_BUILD_TARGETS="test_model qv_bundle_resources" "$root/scripts/build.sh" "$tree"
        select_args=(-R "$tsan_tests")
    else
        "$root/scripts/build.sh" "$tree"
    fi
    echo "=== test: $tree"
    if ! ctest --test-dir "$root/build/$tree" --output-on-failure -j "${QV_JOBS:-$(nproc)}" "${select_args[@]}" \
        "${ctest_args[@]}"; then
        status=1
    fi
done
exit $status
