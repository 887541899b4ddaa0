#pragma once

#include "platform/framework/ITextMeasurer.h"

#include <QFont>
#include <QImage>
#include <QString>

class QPaintDevice;

// Text metrics from the fonts of the machine (QFontMetricsF). Fonts keep the family named
// in the file; only here is a family the machine lacks replaced by one it has, for
// measuring and drawing. Main thread only, like every use of QFont.
class CQtTextMeasurer : public ITextMeasurer
{
public:
    CQtTextMeasurer();

    double TextWidth(std::string_view macRomanText, const STextStyle& style) override;
    SFontMetrics FontMetrics(const STextStyle& style) override;
    bool IsFamilyInstalled(std::string_view macRomanFamily) override;

    // The family drawn for a named one: itself when installed, else a DejaVu face of the
    // same kind (monospaced, serif, or sans serif for everything else).
    static QString SubstituteFamily(const std::string& family);

    // The font of style for device, its size in pixels of the device's logical coordinates
    // (the old sizes were points at 72 dpi, one point a pixel).
    static QFont MakeFont(const STextStyle& style, const QPaintDevice& device);

    static QString ToQString(std::string_view macRoman);

private:
    // A 72 dpi device, so that measured points are pixels.
    QImage mReference;
};
