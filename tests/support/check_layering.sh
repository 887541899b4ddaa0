#!/usr/bin/env bash
# Fails when a model or non-GUI platform source includes a QtGui or Qt Widgets header,
# when the toolkit includes a model header, when output/ includes a header of the program,
# or when the class library includes Qt at all.
set -u
root="$1"
status=0
gui='#\s*include\s*[<"](QtGui|QtWidgets|QtOpenGL|QtPrintSupport)?/?Q(Image|Painter|Font|FontMetrics|FontMetricsF|Color|Pixmap|GuiApplication|Application|Widget|Window|Clipboard|Brush|Pen|PainterPath|Polygon|PolygonF|Region|Transform|Icon|Cursor|Screen|Drag|DesktopServices|MessageBox|FileDialog|Menu|Action)\b'
for dir in foundation Source platform/system editor/model importer; do
    [ -d "$root/$dir" ] || continue
    exclude=()
    # The importer's host program lends the plug-in the fonts of the machine; the drawing
    # half of its drawing helpers is built apart from the plug-in.
    [ "$dir" = importer ] && exclude=(--exclude-dir=host --exclude-dir=qt)
    if hits=$(grep -rnE "$gui|#\s*include\s*[<\"](QtGui|QtWidgets)/" "$root/$dir" "${exclude[@]}" --include='*.h' --include='*.cpp'); then
        echo "GUI header in a model layer:"; echo "$hits"; status=1
    fi
done
if [ -d "$root/platform/framework" ]; then
    if hits=$(grep -rnE '#\s*include\s*[<"]Q' "$root/platform/framework" --include='*.h' --include='*.cpp'); then
        echo "Qt header in the class library:"; echo "$hits"; status=1
    fi
    # Not even a forward declaration or a name of Qt: the class library builds and runs
    # where no Qt is linked.
    if hits=$(grep -rnE '^\s*(class|struct)\s+Q[A-Z][A-Za-z]*\s*;|\bQt::|\bQ_[A-Z_]+\b|\bQ(Object|Widget|String|Painter)\b' \
                   "$root/platform/framework" --include='*.h' --include='*.cpp' | grep -vE ':[0-9]+:\s*//'); then
        echo "Qt name in the class library:"; echo "$hits"; status=1
    fi
fi
# The toolkit knows no model: the program's panes that show model objects live with it.
if [ -d "$root/ui/toolkit" ]; then
    if hits=$(grep -rnE '#\s*include\s*"Source/' "$root/ui/toolkit" --include='*.h' --include='*.cpp'); then
        echo "Model header in the toolkit:"; echo "$hits"; status=1
    fi
fi
# Printing, the exports and the 3D view take their options from the program and return
# their results: the program runs the dialogs and keeps the preferences.
if [ -d "$root/output" ]; then
    if hits=$(grep -rnE '#\s*include\s*"app/' "$root/output" --include='*.h' --include='*.cpp'); then
        echo "Program header in output:"; echo "$hits"; status=1
    fi
fi
# The model names no class of the windows or the program: it reaches them only through its
# installed services. The class names are those of the headers under ui/ and app/.
if [ -d "$root/Source" ] && [ -d "$root/ui" ] && [ -d "$root/app" ]; then
    names=$(find "$root/ui" "$root/app" -name '[A-Z]*.h' -printf '%f\n' | sed 's/\.h$//' | sort -u | paste -sd'|')
    if [ -n "$names" ] && hits=$(grep -rnwE "($names)" "$root/Source" --include='*.h' --include='*.cpp' |
                                   grep -vE ':[0-9]+:\s*//'); then
        echo "Window or program class named in the model:"; echo "$hits"; status=1
    fi
fi
# One class per file pair, named after it: two headers of one name would be two classes of
# one name linked into one program. The importer's own model is exempt: its classes live in
# namespace Importer beside the model's of the same name.
if dupes=$(cd "$root" && find foundation Source platform ui app output editor importer -path importer/model -prune \
               -o -name '*.h' -printf '%f\n' 2>/dev/null | sort | uniq -d) && [ -n "$dupes" ]; then
    echo "Headers of the same name in two places:"; echo "$dupes"; status=1
fi
exit $status
