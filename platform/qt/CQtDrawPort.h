#pragma once

#include "platform/framework/CCoverageDrawPort.h"

#include <QPainter>
#include <QTransform>

#include <memory>
#include <vector>

class QPaintDevice;

// A drawing port on a QPainter: a QImage (Format_RGB32 or an ARGB32 format), a widget in
// its paint event, or a printer. It covers exactly the pixels the old ports did (shapes are
// filled as the coverage UDrawShapes gives, without antialiasing, so pixels are testable);
// patterns become 8x8 texture brushes aligned to the local coordinates; Xor inverts through
// the difference composition, Blend mixes by the op colour's weight (the program only
// blends by greys; other weights use their mean). Texts are drawn antialiased.
class CQtDrawPort : public CCoverageDrawPort
{
public:
    // Draws on device with a painter of its own.
    explicit CQtDrawPort(QPaintDevice* device);
    // Draws with a painter already active; its transform at this point is the port's frame.
    explicit CQtDrawPort(QPainter& painter);
    ~CQtDrawPort() override;
    CQtDrawPort(const CQtDrawPort&) = delete;
    CQtDrawPort& operator=(const CQtDrawPort&) = delete;

    // For drawing the port cannot express (icons); the transform is the local coordinates.
    QPainter& Painter() { return *mPainter; }

    void SetOrigin(std::int32_t h, std::int32_t v) override;
    void SetClipRect(const SRect32& clip) override;

protected:
    void StdText(std::string_view macRomanText, const SRect32& box, const STextStyle& style, const RGBColor& color,
                 EJustification justification, double angle, const STextBoxLayout& layout) override;
    void FillRects(const std::vector<SRect32>& rects, const SPattern& pattern, EPenMode mode, const RGBColor& fore,
                   const RGBColor& back) override;

private:
    CQtDrawPort(QPainter* painter, std::unique_ptr<QPainter> owned);
    void Focus();

    std::unique_ptr<QPainter> mOwnedPainter;
    QPainter* mPainter;
    QTransform mBaseTransform;
    std::vector<QRect> mQRects;
};
