#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>
#include <vector>

// Where a word-wrapping label (an alert's text) starts a new line inside text[from, to), at any
// width from the text's own down to a few characters: Qt's text layout, as the label runs it.
// Empty when that part of the text stays on one line at every width.
inline std::vector<qsizetype> LineStartsWithin(const QString& text, qsizetype from, qsizetype to,
                                               const QFont& font = QFont())
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font);
    const int widest = int(std::ceil(metrics.horizontalAdvance(text)));
    const int narrowest = int(std::ceil(metrics.averageCharWidth())) * 4;
    std::vector<qsizetype> starts;
    for (int width = widest; width >= narrowest; --width) {
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (line.textStart() > from && line.textStart() < to) {
                starts.push_back(line.textStart());
            }
        }
        layout.endLayout();
    }
    return starts;
}
