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
skipped=0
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
    if [ "$((passed + failed + skipped))" -gt 0 ]; then
        if [ "$skipped" -gt 0 ]; then
            echo "tests: $passed passed, $failed failed, $skipped skipped"
        else
            echo "tests: $passed passed, $failed failed"
        fi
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

# The tests of one ctest entry: a suite run in one process (its GoogleTest XML report says how
# many passed and failed; the sanitizer trees run a suite a process) or a test of its own.
# A suite that crashed, timed out or failed after its tests (a leak report at exit) counts all
# its tests as failed, and is named.
count_tests() {
    local build="$1" log="$2"
    local -A suite_tests=()
    local name count
    while IFS=$'\t' read -r name count; do
        suite_tests["$name"]=$count
    done < <(cat "$build"/tests/*_suites.txt 2>/dev/null)
    local result xml tests bad skip off
    # ctest's line of a finished test: "  3/120 Test  #12: Name ......   Passed    1.20 sec"; a
    # parameterised test's name is followed by its parameter ("Name/0  # GetParam() = 3 ...").
    while IFS=$'\t' read -r name result; do
        count=${suite_tests["$name"]:-}
        if [ -z "$count" ]; then
            case "$result" in
                Passed) passed=$((passed + 1)) ;;
                Skipped) skipped=$((skipped + 1)) ;;
                Not*) ;;
                *) failed=$((failed + 1)) ;;
            esac
            continue
        fi
        xml="$build/Testing/gtest/${name//\//_}.xml"
        if [ -f "$xml" ]; then
            read -r tests bad skip off < <(awk '
                /<testsuite / {
                    for (i = 1; i <= NF; ++i) {
                        split($i, kv, "=")
                        gsub(/"/, "", kv[2])
                        if (kv[1] == "tests") t += kv[2]
                        else if (kv[1] == "failures") f += kv[2]
                        else if (kv[1] == "skipped") s += kv[2]
                        else if (kv[1] == "disabled") d += kv[2]
                    }
                }
                END { print t + 0, f + 0, s + 0, d + 0 }' "$xml")
        else
            tests=0
        fi
        if [ "$tests" -gt 0 ] && { [ "$result" = Passed ] || [ "$bad" -gt 0 ]; }; then
            passed=$((passed + tests - bad - skip - off))
            failed=$((failed + bad))
            skipped=$((skipped + skip))
        elif [ "$result" = Passed ]; then
            passed=$((passed + count))
        elif [ "${result#Not}" = "$result" ]; then
            echo "suite $name: $result with no failed test reported (a crash, time-out or sanitizer report): its $count tests count as failed"
            failed=$((failed + count))
        fi
    done < <(sed -nE 's/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: ([^ ]+).* \.+ *(\*\*\*)?([A-Za-z]+).*/\1\t\3/p' "$log")
}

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
    rm -rf "$root/build/$tree/Testing/gtest"
    if ! ctest --test-dir "$root/build/$tree" --output-on-failure -j "${QV_JOBS:-$(nproc)}" \
        "${ctest_args[@]}" | tee "$log"; then
        status=1
    fi
    count_tests "$root/build/$tree" "$log"
    end_stage
done
exit $status
