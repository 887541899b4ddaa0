#include "platform/qt/CQtTextMeasurer.h"

#include "platform/system/MacRoman.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <functional>

namespace
{
constexpr int kDotsPerMeterAt72Dpi = 2835;

// Answers about a family, each asked once: the font database goes to fontconfig every time
// (a fraction of a millisecond), and layouts measure thousands of texts in a few families.
// Drawing asks on the main thread while the connect-with-tracks worker copies the texts of its
// pieces. Each kind of question (TAsk) keeps its answers apart.
template <class T, class TAsk> T KeptAnswer(const QString& name, TAsk ask)
{
    static std::mutex mutex;
    static QHash<QString, T> known;
    std::lock_guard lock(mutex);
    auto found = known.constFind(name);
    if (found != known.constEnd()) {
        return found.value();
    }
    T answer = ask(name);
    known.insert(name, answer);
    return answer;
}

bool HasFamily(const QString& name)
{
    return KeptAnswer<bool>(
        name, [](const QString& family) { return !family.isEmpty() && QFontDatabase::hasFamily(family); });
}

// The family fontconfig puts in the place of one the machine lacks.
QString FontconfigSubstitute(const QString& name)
{
    return KeptAnswer<QString>(name, [](const QString& family) { return QFontInfo(QFont(family)).family(); });
}
} // namespace

CQtTextMeasurer::CQtTextMeasurer() : mReference(1, 1, QImage::Format_RGB32)
{
    mReference.setDotsPerMeterX(kDotsPerMeterAt72Dpi);
    mReference.setDotsPerMeterY(kDotsPerMeterAt72Dpi);
}

QString CQtTextMeasurer::ToQString(std::string_view macRoman)
{
    return QString::fromStdString(MacRoman::ToUtf8(macRoman));
}

QString CQtTextMeasurer::SubstituteFamily(const std::string& family)
{
    QString name = ToQString(family);
    return HasFamily(name) ? name : FontconfigSubstitute(name);
}

bool CQtTextMeasurer::IsFamilyInstalled(std::string_view macRomanFamily)
{
    return macRomanFamily == kDefaultTextFamily || HasFamily(ToQString(macRomanFamily));
}

QFont CQtTextMeasurer::MakeFont(const STextStyle& style, const QPaintDevice& device)
{
    QFont font(SubstituteFamily(style.family));
    int dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 72;
    font.setPointSizeF(style.size > 0.0 ? style.size * 72.0 / dpi : 1.0);
    font.setBold(style.face & kFaceBold);
    font.setItalic(style.face & kFaceItalic);
    font.setUnderline(style.face & kFaceUnderline);
    return font;
}

std::size_t CQtTextMeasurer::SFontKeyHash::operator()(const SFontKey& key) const
{
    const std::size_t h = std::hash<std::string>()(key.family);
    return (h * 31 + std::hash<double>()(key.size)) * 31 + key.face;
}

const QFontMetricsF& CQtTextMeasurer::MetricsOf(const STextStyle& style)
{
    return KeptFontOf(style).metrics;
}

CQtTextMeasurer::SKeptFont& CQtTextMeasurer::KeptFontOf(const STextStyle& style)
{
    SFontKey key{style.family, style.size, style.face};
    auto found = mFonts.find(key);
    if (found == mFonts.end()) {
        if (mFonts.size() >= kMaxKeptFonts) {
            mFonts.erase(std::min_element(mFonts.begin(), mFonts.end(), [](const auto& a, const auto& b) {
                return a.second.lastUse < b.second.lastUse;
            }));
        }
        QFontMetricsF metrics(MakeFont(style, mReference), &mReference);
        found = mFonts.emplace(std::move(key), SKeptFont{metrics}).first;
    }
    found->second.lastUse = ++mUses;
    return found->second;
}

std::size_t CQtTextMeasurer::KeptFonts() const
{
    std::lock_guard lock(mMutex);
    return mFonts.size();
}

double CQtTextMeasurer::TextWidth(std::string_view macRomanText, const STextStyle& style)
{
    if (style.size <= 0.0 || macRomanText.empty()) {
        return 0.0;
    }
    std::lock_guard lock(mMutex);
    SKeptFont& font = KeptFontOf(style);
    if (const auto found = font.widths.find(macRomanText); found != font.widths.end()) {
        return found->second;
    }
    if (font.widths.size() >= kMaxKeptWidths) {
        font.widths.clear();
    }
    const double width = font.metrics.horizontalAdvance(ToQString(macRomanText));
    font.widths.emplace(macRomanText, width);
    return width;
}

SFontMetrics CQtTextMeasurer::FontMetrics(const STextStyle& style)
{
    if (style.size <= 0.0) {
        return {};
    }
    std::lock_guard lock(mMutex);
    const QFontMetricsF& metrics = MetricsOf(style);
    return {metrics.ascent(), metrics.descent(), metrics.leading()};
}
