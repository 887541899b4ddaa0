// The drawing half of UCocoaDrawing, with QPainter (the measuring half is the model's own,
// importer/model/UCocoaDrawing).
#include "importer/model/UCocoaDrawing/UCocoaDrawing.h"

#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/UTextBox.h"
#include "platform/qt/CQtTextMeasurer.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The shadow the drawing helpers always cast: black at three quarters, 8 below, blurred by 12.
constexpr CGSize kShadowOffset{0.0, -8.0};
constexpr double kShadowBlur = 12.0;
constexpr double kShadowAlpha = 0.75;
// A larger blur would only cost time: its shadow is too faint to see.
constexpr int kMaxBoxRadius = 128;

bool IsFinite(CGPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// One running-sum box blur of the n values at v, stride apart; what lies outside is clear.
void BlurLine(float* v, std::size_t stride, int n, int radius, std::vector<float>& line)
{
    line.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        line[std::size_t(i)] = v[std::size_t(i) * stride];
    }
    const float width = float(2 * radius + 1);
    double sum = 0.0;
    for (int j = 0; j <= std::min(radius, n - 1); ++j) {
        sum += line[std::size_t(j)];
    }
    for (int i = 0; i < n; ++i) {
        v[std::size_t(i) * stride] = float(sum) / width;
        if (i + 1 + radius < n) {
            sum += line[std::size_t(i + 1 + radius)];
        }
        if (i - radius >= 0) {
            sum -= line[std::size_t(i - radius)];
        }
    }
}

// Three box blurs across and down come close to the soft Gaussian edge of a shadow whose
// blur radius is about twice the box's.
void Blur(std::vector<float>& alpha, int width, int height, int radius)
{
    if (radius <= 0) {
        return;
    }
    std::vector<float> line;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) {
            BlurLine(alpha.data() + std::size_t(y) * std::size_t(width), 1, width, radius, line);
        }
        for (int x = 0; x < width; ++x) {
            BlurLine(alpha.data() + x, std::size_t(width), height, radius, line);
        }
    }
}

// Draws what draw paints as the context's shadow: its coverage, blurred, in the shadow's
// colour, moved by the offset on the device, under whatever the painter clips to.
// userBounds holds all that draw paints, in the painter's coordinates.
template <class Draw> void CastShadow(SCocoaContext& context, const QRectF& userBounds, const Draw& draw)
{
    QPainter& painter = context.painter;
    const SCocoaShadow& shadow = *context.shadow;
    if (painter.device() == nullptr || !std::isfinite(shadow.offset.width) || !std::isfinite(shadow.offset.height)) {
        return;
    }
    const double blur = std::isfinite(shadow.blurRadius) ? std::max(0.0, shadow.blurRadius) : 0.0;
    const int radius = std::min(kMaxBoxRadius, int(std::lround(blur / 2.0)));
    const int margin = 3 * radius + 2;
    // The offset is the drawing helpers' own, y up; the device's y points down.
    const QPointF offset(shadow.offset.width, -shadow.offset.height);
    const QTransform transform = painter.combinedTransform();
    // Only what can reach the device once moved by the offset and blurred.
    const QRect device(0, 0, painter.device()->width(), painter.device()->height());
    const QRect reach = device.translated(-offset.toPoint()).adjusted(-margin, -margin, margin, margin);
    const QRect region =
        transform.mapRect(userBounds).toAlignedRect().adjusted(-margin, -margin, margin, margin).intersected(reach);
    if (region.isEmpty()) {
        return;
    }
    QImage coverage(region.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    {
        QPainter shape(&coverage);
        shape.setRenderHints(painter.renderHints());
        shape.setTransform(transform * QTransform::fromTranslate(-region.left(), -region.top()));
        shape.setPen(painter.pen());
        shape.setBrush(painter.brush());
        shape.setFont(painter.font());
        draw(shape);
    }
    const int width = region.width();
    const int height = region.height();
    std::vector<float> alpha(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)] = float(qAlpha(row[x])) / 255.0f;
        }
    }
    Blur(alpha, width, height, radius);
    const CColor& colour = shadow.color;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(coverage.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double a = std::clamp(double(alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)]) *
                                            std::clamp(colour.A(), 0.0, 1.0),
                                        0.0, 1.0);
            auto channel = [a](double value) { return int(std::lround(std::clamp(value, 0.0, 1.0) * a * 255.0)); };
            row[x] = qRgba(channel(colour.R()), channel(colour.G()), channel(colour.B()), int(std::lround(a * 255.0)));
        }
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(QPointF(region.topLeft()) + offset, coverage);
    painter.restore();
}

// Draws what draw paints, its shadow first when the context has one set.
template <class Draw> void DrawWithShadow(SCocoaContext& context, const QRectF& userBounds, const Draw& draw)
{
    if (context.shadow) {
        CastShadow(context, userBounds, draw);
    }
    draw(context.painter);
}

// All a pen strokes along the path, with a pixel to spare for cosmetic pens.
QRectF StrokeBounds(const QPainterPath& path, const QPen& pen)
{
    QPainterPathStroker stroker(pen);
    return stroker.createStroke(path).boundingRect().adjusted(-1.0, -1.0, 1.0, 1.0);
}

// Draws the laid-out lines with their top-left corner at the painter's origin.
void DrawLines(SCocoaContext& context, const STextBoxLayout& layout, const STextAttributes& attributes)
{
    QPainter& painter = context.painter;
    if (layout.lines.empty() || attributes.font.size <= 0.0 || painter.device() == nullptr) {
        return;
    }
    const QFont font = CQtTextMeasurer::MakeFont(attributes.font, *painter.device());
    const QColor fill = UCocoaDrawing::ColorWithCColor(attributes.foreground);
    // The stroke width counts in hundredths of the font size; negative: filled and outlined.
    const bool outlined = attributes.strokeColor && attributes.strokeWidth;
    const double strokeWidth = outlined ? *attributes.strokeWidth : 0.0;
    const QPen outline = outlined ? QPen(UCocoaDrawing::ColorWithCColor(*attributes.strokeColor),
                                         std::fabs(strokeWidth) * attributes.font.size / 100.0)
                                  : QPen(Qt::NoPen);
    const bool filled = !outlined || strokeWidth < 0.0;
    QPainterPath glyphs;
    if (outlined) {
        for (const STextLine& line : layout.lines) {
            glyphs.addText(QPointF(line.left, line.baseline), font, CQtTextMeasurer::ToQString(line.text));
        }
    }
    // Glyphs may reach past their advance (italics, accents): a quarter of the size more.
    const double spare = attributes.font.size / 4.0 + outline.widthF();
    const QRectF bounds = QRectF(layout.left, layout.top, layout.right - layout.left, layout.bottom - layout.top)
                              .adjusted(-spare, -spare, spare, spare);
    DrawWithShadow(context, bounds, [&](QPainter& target) {
        if (!outlined) {
            target.save();
            target.setPen(fill);
            target.setFont(font);
            for (const STextLine& line : layout.lines) {
                target.drawText(QPointF(line.left, line.baseline), CQtTextMeasurer::ToQString(line.text));
            }
            target.restore();
            return;
        }
        if (filled) {
            target.fillPath(glyphs, fill);
        }
        target.strokePath(glyphs, outline);
    });
}
} // namespace

void UCocoaDrawing::ShadowOn(SCocoaContext& context)
{
    CColor black;
    black.SetFromWhiteValue(0.0, kShadowAlpha);
    SetShadowWithOffset(context, kShadowOffset, kShadowBlur, black);
}

void UCocoaDrawing::ShadowOff(SCocoaContext& context)
{
    ClearShadow(context);
}

void UCocoaDrawing::SetShadowWithOffset(SCocoaContext& context, CGSize offset, double blurRadius, const CColor& color)
{
    context.shadow = SCocoaShadow{offset, blurRadius, color};
}

void UCocoaDrawing::ClearShadow(SCocoaContext& context)
{
    context.shadow.reset();
}

QColor UCocoaDrawing::ColorWithCColor(const CColor& color)
{
    auto component = [](double value) { return float(std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0); };
    return QColor::fromRgbF(component(color.R()), component(color.G()), component(color.B()), component(color.A()));
}

QPainterPath UCocoaDrawing::PathForDRect(const DRect& rect)
{
    QPainterPath path;
    path.addRect(QRectF(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
    return path;
}

QPainterPath UCocoaDrawing::PathForLineStartingAtPoint(CGPoint point)
{
    QPainterPath path;
    path.moveTo(point.x, point.y);
    return path;
}

QPainterPath UCocoaDrawing::PathForCircleAtPoint(CGPoint centre, double radius)
{
    QPainterPath path;
    path.addEllipse(QRectF(centre.x - radius, centre.y - radius, 2.0 * radius, 2.0 * radius));
    return path;
}

void UCocoaDrawing::ContinueLine(SCocoaContext& context, QPainterPath& path, CGPoint point, bool drawLine)
{
    path.lineTo(point.x, point.y);
    if (drawLine) {
        StrokePath(context, path);
    }
}

void UCocoaDrawing::LineFromPoint(SCocoaContext& context, CGPoint from, CGPoint to)
{
    QPainterPath path = PathForLineStartingAtPoint(from);
    ContinueLine(context, path, to, true);
}

void UCocoaDrawing::StrokePath(SCocoaContext& context, const QPainterPath& path)
{
    const QPen pen = context.painter.pen();
    DrawWithShadow(context, StrokeBounds(path, pen),
                   [&path](QPainter& target) { target.strokePath(path, target.pen()); });
}

void UCocoaDrawing::FillPath(SCocoaContext& context, const QPainterPath& path)
{
    DrawWithShadow(context, path.boundingRect().adjusted(-1.0, -1.0, 1.0, 1.0),
                   [&path](QPainter& target) { target.fillPath(path, target.brush()); });
}

void UCocoaDrawing::DrawText(SCocoaContext& context, std::string_view macRomanText, const CColor& color,
                             const STextStyle& font, CGPoint point)
{
    DrawText(context, macRomanText, color, font, point, CColor(0.0, 0.0, 0.0, 1.0), 0.0);
}

void UCocoaDrawing::DrawText(SCocoaContext& context, std::string_view macRomanText, const CColor& color,
                             const STextStyle& font, CGPoint point, const std::optional<CColor>& outlineColor,
                             double strokeWidth)
{
    if (!IsFinite(point)) {
        return;
    }
    const STextAttributes attributes = CreateAttributesForTextColor(color, font, outlineColor, strokeWidth);
    // An empty box never wraps: every line is as wide as its text, as measured.
    const STextBoxLayout layout =
        UTextBox::Layout(TextMeasurer::Get(), macRomanText, SRect32{}, attributes.font, EJustification::Left);
    QPainter& painter = context.painter;
    painter.save();
    painter.translate(point.x, point.y);
    DrawLines(context, layout, attributes);
    painter.restore();
}

void UCocoaDrawing::DrawText(SCocoaContext& context, std::string_view macRomanText, const CColor& color,
                             const STextStyle& font, const CGRect& rect)
{
    DrawText(context, macRomanText, color, font, rect, std::nullopt, 0.0);
}

void UCocoaDrawing::DrawText(SCocoaContext& context, std::string_view macRomanText, const CColor& color,
                             const STextStyle& font, const CGRect& rect, const std::optional<CColor>& outlineColor,
                             double strokeWidth)
{
    const CGSize& size = rect.size;
    if (!IsFinite(rect.origin) || !std::isfinite(size.width) || !std::isfinite(size.height) || size.width <= 0.0 ||
        size.height <= 0.0) {
        return;
    }
    const STextAttributes attributes = CreateAttributesForTextColor(color, font, outlineColor, strokeWidth);
    // Laid out at the rectangle's own origin, so that its fraction of a pixel stays.
    const auto clampToBox = [](double value) { return std::int32_t(std::min(std::ceil(value), 1.0e9)); };
    const SRect32 box{0, 0, clampToBox(size.height), clampToBox(size.width)};
    const STextBoxLayout layout =
        UTextBox::Layout(TextMeasurer::Get(), macRomanText, box, attributes.font, EJustification::Left);
    QPainter& painter = context.painter;
    painter.save();
    painter.translate(rect.origin.x, rect.origin.y);
    painter.setClipRect(QRectF(0.0, 0.0, size.width, size.height), Qt::IntersectClip);
    DrawLines(context, layout, attributes);
    painter.restore();
}

void UCocoaDrawing::RotateContextBy(SCocoaContext& context, double angle, CGPoint point)
{
    // A turn of no defined size would leave nothing drawable afterwards.
    if (!std::isfinite(angle) || !IsFinite(point)) {
        return;
    }
    QPainter& painter = context.painter;
    painter.translate(point.x, point.y);
    painter.rotate(angle);
    painter.translate(-point.x, -point.y);
}

void UCocoaDrawing::OffsetContextBy(SCocoaContext& context, CGPoint offset)
{
    if (IsFinite(offset)) {
        context.painter.translate(offset.x, offset.y);
    }
}
