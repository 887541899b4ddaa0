#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless: every test under
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer in one tree, then the tests of
# the threaded code (the connect-with-tracks search, its task, events and semaphores, and its
# dialog) under ThreadSanitizer, whose tree builds only those tests. The sanitizer tree builds
# the programs too; the optimised tree (the one ./run.sh starts, with the benchmarks) is built
# and tested only with --plain, so that the run fits two cores.
#   ./test.sh             the sanitizer and the ThreadSanitizer tree
#   ./test.sh --quick     the sanitizer tree only
#   ./test.sh --plain     the optimised tree, with its tests
#   ./test.sh --sanitize  the sanitizer tree only
#   ./test.sh --tsan      the ThreadSanitizer tree only
#   extra arguments after -- go to ctest (e.g. -- -R Tagged)
# It ends with the wall time of each stage and one line of the tests passed and failed.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
trees=(sanitize tsan)
ctest_args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --quick) trees=(sanitize) ;;
        --plain) trees=(release) ;;
        --sanitize) trees=(sanitize) ;;
        --tsan) trees=(tsan) ;;
        --) shift; ctest_args=("$@"); break ;;
        *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
    shift
done

stage_names=()
stage_seconds=()
stage_start=0
begin_stage() {
    echo "=== $1"
    stage_names+=("$1")
    stage_start=$(date +%s)
}
end_stage() {
    stage_seconds+=($(($(date +%s) - stage_start)))
}
run_start=$(date +%s)
passed=0
failed=0
# The times are printed however the run ends; a stage cut short by a failure shows as such.
report() {
    echo "=== wall time of each stage"
    local i
    for i in "${!stage_names[@]}"; do
        if [ "$i" -lt "${#stage_seconds[@]}" ]; then
            local s=${stage_seconds[$i]}
            printf '%-20s %3d:%02d\n' "${stage_names[$i]}" $((s / 60)) $((s % 60))
        else
            printf '%-20s %s\n' "${stage_names[$i]}" "failed"
        fi
    done
    local total=$(($(date +%s) - run_start))
    printf '%-20s %3d:%02d\n' "total" $((total / 60)) $((total % 60))
    if [ "$((passed + failed))" -gt 0 ]; then
        echo "tests: $passed passed, $failed failed"
    fi
}
log="$(mktemp)"
trap 'code=$?; rm -f "$log"; report; exit $code' EXIT

begin_stage install
"$root/scripts/install-deps.sh"
end_stage

export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8
export TZ=UTC
# intercept_tls_get_addr=0: the sanitizer runtime can take a plugin's thread-local block for an
# older C library's layout, and the leak check at exit then crashes in its tracer ("Tracer caught
# signal 11") although the test passed; which process meets it depends on where blocks land.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/support/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"

status=0
for tree in "${trees[@]}"; do
    begin_stage "build $tree"
    if [ "$tree" = tsan ]; then
        QV_BUILD_TARGETS="test_threads qv_bundle_resources" "$root/scripts/build.sh" "$tree"
    else
        "$root/scripts/build.sh" "$tree"
    fi
    end_stage
    begin_stage "test $tree"
    if ! ctest --test-dir "$root/build/$tree" --output-on-failure -j "${QV_JOBS:-$(nproc)}" \
        "${ctest_args[@]}" | tee "$log"; then
        status=1
    fi
    # ctest's summary: "N% tests passed, F tests failed out of T".
    if summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1); then
        total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
        bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$summary")
        passed=$((passed + total - bad))
        failed=$((failed + bad))
    fi
    end_stage
done
exit $status
