#pragma once

#include "platform/framework/ITextMeasurer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

class QPaintDevice;

// Text metrics from the fonts of the machine (QFontMetricsF). Fonts keep the family named
// in the file; only here is a family the machine lacks replaced by one it has, for
// measuring and drawing. The connect-with-tracks worker measures the texts of the pieces
// it places, so measuring is safe from any thread: one lock guards the fonts kept.
class CQtTextMeasurer : public ITextMeasurer
{
public:
    // At most this many fonts are kept; the one used longest ago makes room for a new one.
    static constexpr std::size_t kMaxKeptFonts = 64;
    // At most this many widths are kept per font; a full font forgets them all and starts again.
    static constexpr std::size_t kMaxKeptWidths = 4096;

    CQtTextMeasurer();

    double TextWidth(std::string_view macRomanText, const STextStyle& style) override;
    SFontMetrics FontMetrics(const STextStyle& style) override;
    bool IsFamilyInstalled(std::string_view macRomanFamily) override;

    // The family drawn for a named one: itself when installed, else the one fontconfig puts
    // in its place (kDefaultTextFamily too, though it counts as installed).
    static QString SubstituteFamily(const std::string& family);

    // The font of style for device, its size in pixels of the device's logical coordinates
    // (the old sizes were points at 72 dpi, one point a pixel).
    static QFont MakeFont(const STextStyle& style, const QPaintDevice& device);

    static QString ToQString(std::string_view macRoman);

    std::size_t KeptFonts() const;

private:
    struct SFontKey
    {
        std::string family;
        double size = 0.0;
        std::uint8_t face = 0;

        friend bool operator==(const SFontKey&, const SFontKey&) = default;
    };
    struct SFontKeyHash
    {
        std::size_t operator()(const SFontKey& key) const;
    };
    struct STextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    struct SKeptFont
    {
        QFontMetricsF metrics;
        std::uint64_t lastUse = 0;
        // The widths of the texts measured in it: the canvas measures the same names and
        // heights at every repaint, and shaping a text costs far more than finding it.
        std::unordered_map<std::string, double, STextHash, std::equal_to<>> widths;
    };

    // The metrics of style's font, made once per family, size and face: a font is resolved
    // and its engine found anew for every QFont made. mMutex must be held.
    const QFontMetricsF& MetricsOf(const STextStyle& style);
    SKeptFont& KeptFontOf(const STextStyle& style);

    mutable std::mutex mMutex;
    std::unordered_map<SFontKey, SKeptFont, SFontKeyHash> mFonts;
    std::uint64_t mUses = 0;
    // A 72 dpi device, so that measured points are pixels.
    QImage mReference;
};
