#!/usr/bin/env bash
# Builds the fuzz targets as libFuzzer programs with clang (the tree build/libfuzzer, under
# AddressSanitizer and UndefinedBehaviorSanitizer, the code under test instrumented for
# coverage) and runs each for SECONDS: fuzz.sh [SECONDS] [TARGET...] (default 60 s, every
# target). Each target starts from its seed corpus in tests/fuzz/corpus and keeps what it
# finds in build/libfuzzer/corpus/<name>, so a later run goes on from there. A failing input
# is kept as build/libfuzzer/findings/<target>-crash-...; add it to the seed corpus once mended.
# Exits non-zero when any target found a failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
[ $# -gt 0 ] && shift
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]" >&2
    exit 2
fi

"$root/scripts/install-deps.sh" --libfuzzer
QV_BUILD_TARGETS="qv_fuzz_targets qv_bundle_resources" "$root/scripts/build.sh" libfuzzer

tree="$root/build/libfuzzer"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for exe in "$tree"/tests/fuzz_*; do
        targets+=("$(basename "$exe")")
    done
fi

# The environment of the tests, and a home of the run's own for whatever a reader stores.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 TZ=UTC
export QV_BUNDLE_DIR="$tree/bundle" QV_TEST_DATA="$root/tests/data"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/support/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

mkdir -p "$tree/findings"
failed=()
for target in "${targets[@]}"; do
    name="${target#fuzz_}"
    exe="$tree/tests/fuzz_$name"
    if [ ! -x "$exe" ]; then
        echo "no fuzz target fuzz_$name" >&2
        exit 2
    fi
    corpus="$tree/corpus/$name"
    mkdir -p "$corpus"
    echo "=== fuzz_$name for $seconds s"
    # New inputs go to the first folder; the seeds are read only.
    if ! "$exe" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$tree/findings/fuzz_$name-" "$corpus" "$root/tests/fuzz/corpus/$name" \
        >"$tree/findings/fuzz_$name.log" 2>&1; then
        failed+=("fuzz_$name")
        tail -n 40 "$tree/findings/fuzz_$name.log"
    else
        grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)' "$tree/findings/fuzz_$name.log" || true
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "failures in: ${failed[*]} (inputs and logs in $tree/findings)"
    exit 1
fi
echo "${#targets[@]} fuzz targets ran $seconds s each without a failure"
