#!/usr/bin/env bash
# Starts every benchmark program of a build tree once, each with its shortest case, so that a
# benchmark that no longer starts (an abort while it sets up, a class or resource it misses)
# fails a test instead of waiting to be found by hand. The figures mean nothing here.
#   start_each.sh <folder of the benchmark programs>
set -u
dir="$1"

# The shortest case of each program (a --benchmark_filter); a program not named here runs the
# first case it lists.
declare -A shortest=(
    [bench_3d]='^TextureRead'
    [bench_canvas]='^SmallWorksheet'
    [bench_documents]='^OpenLayout/5000'
    [bench_drawport]='^Lines'
    [bench_elements]='^ElementRecords'
    [bench_kitbench_windows]='^Hover'
    [bench_layouts]='^LayoutFiles'
    [bench_libraries]='^FolderScan'
    [bench_search]='^SearchLimitAndAbort'
    [bench_stock]='^LoadStock'
    [bench_svg_import]='^BM_SVGImport/'
    [bench_toolkit]='^FindPaneByIDAmong1000And10000'
    [bench_undo]='^MoveSelection'
)

failed=0
started=0
for program in "$dir"/bench_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    name="$(basename "$program")"
    if [ "$name" = bench_3d_frames ]; then
        # Not a Google Benchmark program: its one run needs an X server with OpenGL, here an
        # Xvfb of its own with Mesa's software renderer.
        if ! command -v xvfb-run >/dev/null; then
            echo "SKIPPED $name: xvfb-run is not installed"
            continue
        fi
        command=(xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 "$program")
    else
        filter="${shortest[$name]:-}"
        if [ -z "$filter" ]; then
            filter="^$("$program" --benchmark_list_tests 2>/dev/null | head -n 1)\$"
        fi
        command=("$program" "--benchmark_filter=$filter" --benchmark_min_time=0.01)
    fi
    started=$((started + 1))
    begin=$SECONDS
    output="$(timeout 600 "${command[@]}" 2>&1)"
    status=$?
    if [ "$status" -eq 0 ] && ! grep -q "Failed to match any benchmarks" <<<"$output"; then
        echo "started $name ($((SECONDS - begin)) s)"
    else
        failed=$((failed + 1))
        echo "FAILED $name (exit status $status): ${command[*]}"
        tail -n 20 <<<"$output"
    fi
done
if [ "$started" -eq 0 ]; then
    echo "no benchmark programs in $dir"
    exit 1
fi
echo "$started benchmark programs started, $failed failed"
[ "$failed" -eq 0 ]
