#include "platform/qt/CQtDrawPort.h"

#include "platform/framework/UPenMode.h"
#include "platform/framework/UTextBox.h"
#include "platform/qt/CQtTextMeasurer.h"

#include <QImage>
#include <QPaintDevice>

namespace
{
// The high byte of each component, as an old 8-bit port stored a colour (0xFF00 is 0xFF).
QColor ToQColor(const RGBColor& c)
{
    return QColor(c.red >> 8, c.green >> 8, c.blue >> 8);
}

QTransform FrameOf(const QPainter& painter)
{
    return painter.isActive() ? painter.worldTransform() : QTransform();
}

SRect32 DeviceBounds(const QPainter& painter, const QTransform& base)
{
    const QPaintDevice* device = painter.isActive() ? painter.device() : nullptr;
    if (!device) {
        return {}; // nothing can be drawn
    }
    QRect r = base.inverted().mapRect(QRect(0, 0, device->width(), device->height()));
    return {r.top(), r.left(), r.top() + r.height(), r.left() + r.width()};
}
} // namespace

CQtDrawPort::CQtDrawPort(QPaintDevice* device) : CQtDrawPort(nullptr, std::make_unique<QPainter>(device))
{
}

CQtDrawPort::CQtDrawPort(QPainter& painter) : CQtDrawPort(&painter, nullptr)
{
}

CQtDrawPort::CQtDrawPort(QPainter* painter, std::unique_ptr<QPainter> owned)
    : CCoverageDrawPort(DeviceBounds(painter ? *painter : *owned, FrameOf(painter ? *painter : *owned))),
      mOwnedPainter(std::move(owned)), mPainter(painter ? painter : mOwnedPainter.get()),
      mBaseTransform(FrameOf(*mPainter))
{
    if (!mPainter->isActive()) {
        return;
    }
    mPainter->save();
    mPainter->setRenderHint(QPainter::Antialiasing, false);
    mPainter->setRenderHint(QPainter::TextAntialiasing, true);
    mPainter->setPen(Qt::NoPen);
    Focus();
}

CQtDrawPort::~CQtDrawPort()
{
    if (mPainter->isActive()) {
        mPainter->restore();
    }
}

void CQtDrawPort::SetOrigin(std::int32_t h, std::int32_t v)
{
    CBasicDrawPort::SetOrigin(h, v);
    Focus();
}

void CQtDrawPort::SetClipRect(const SRect32& clip)
{
    CBasicDrawPort::SetClipRect(clip);
    Focus();
}

void CQtDrawPort::Focus()
{
    if (!mPainter->isActive()) {
        return;
    }
    SPoint32 origin = GetOrigin();
    mPainter->setWorldTransform(QTransform::fromTranslate(-origin.h, -origin.v) * mBaseTransform);
    SRect32 visible = GetVisibleRect();
    if (!visible.IsEmpty()) {
        mPainter->setClipRect(QRect(visible.left, visible.top, visible.Width(), visible.Height()));
    }
}

void CQtDrawPort::FillRects(const std::vector<SRect32>& rects, const SPattern& pattern, EPenMode mode,
                            const RGBColor& fore, const RGBColor& back)
{
    const SPixelOp ops[2] = {UPenMode::PixelOp(mode, false, fore, back), UPenMode::PixelOp(mode, true, fore, back)};
    auto colorOf = [](const SPixelOp& op) {
        switch (op.op) {
        case SPixelOp::EOp::Keep:
            return QColor(Qt::transparent);
        case SPixelOp::EOp::Invert:
            return QColor(Qt::white); // the difference with white inverts
        case SPixelOp::EOp::Set:
        case SPixelOp::EOp::Blend:
            break;
        }
        return ToQColor(op.color);
    };
    QBrush brush;
    if (pattern.IsUniform()) {
        const SPixelOp& op = ops[pattern.rows[0] != 0];
        if (op.op == SPixelOp::EOp::Keep) {
            return;
        }
        brush = QBrush(colorOf(op));
    } else {
        QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                tile.setPixelColor(x, y, colorOf(ops[pattern.Bit(x, y)]));
            }
        }
        brush = QBrush(tile);
    }
    bool invert = ops[0].op == SPixelOp::EOp::Invert || ops[1].op == SPixelOp::EOp::Invert;
    mPainter->setCompositionMode(invert ? QPainter::CompositionMode_Difference : QPainter::CompositionMode_SourceOver);
    if (mode == EPenMode::Blend) {
        const RGBColor& w = GetOpColor();
        mPainter->setOpacity((double(w.red) + w.green + w.blue) / (3.0 * 65535.0));
    }
    mPainter->setBrushOrigin(0, 0);
    if (rects.size() == 1) {
        const SRect32& r = rects[0];
        mPainter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), brush);
    } else {
        mQRects.clear();
        for (const SRect32& r : rects) {
            mQRects.emplace_back(r.left, r.top, r.Width(), r.Height());
        }
        mPainter->setBrush(brush);
        mPainter->drawRects(mQRects.data(), int(mQRects.size()));
        mPainter->setBrush(Qt::NoBrush);
    }
    mPainter->setOpacity(1.0);
    mPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void CQtDrawPort::StdText(std::string_view macRomanText, const SRect32& box, const STextStyle& style,
                          const RGBColor& color, EJustification justification, double angle,
                          const STextBoxLayout& layout)
{
    if (style.size <= 0.0 || GetVisibleRect().IsEmpty()) {
        return;
    }
    mPainter->save();
    mPainter->setPen(ToQColor(color));
    mPainter->setFont(CQtTextMeasurer::MakeFont(style, *mPainter->device()));
    mPainter->translate(box.left, box.top);
    mPainter->rotate(angle); // clockwise on the screen, as the layout turns
    for (const STextLine& line : layout.lines) {
        mPainter->drawText(QPointF(line.left - box.left, line.baseline - box.top),
                           CQtTextMeasurer::ToQString(line.text));
    }
    mPainter->restore();
}
