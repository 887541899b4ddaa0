#include "ui/canvas/Painters/CItemNamePainter.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/ITextMeasurer.h"

#include <array>

STextStyle CItemNamePainter::sTextStyle{"Lucida Grande", 10.0, 0};

void CItemNamePainter::SetTextStyle(const std::string& family, std::int16_t size)
{
    sTextStyle = STextStyle{family, double(size), 0};
}

void CItemNamePainter::Draw(const RGBColor& colour)
{
    SRect32 frame;
    if (!mPane || !mPane->GetElement() || mPane->GetElement()->GetName().empty() || !mPane->CalcLocalFrameRect(frame)) {
        return;
    }
    DrawName(mPane->GetNameBuffer(), {frame.left, frame.top}, {frame.right, frame.bottom}, colour);
}

void CItemNamePainter::DrawName(std::string_view text, SPoint32 topLeft, SPoint32 bottomRight, const RGBColor& colour)
{
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    text = text.substr(0, kMaxNameLength);
    ITextMeasurer& measurer = TextMeasurer::Get();
    const double width = measurer.TextWidth(text, sTextStyle);
    const double height = measurer.FontMetrics(sTextStyle).LineHeight();
    const std::int32_t margin = std::int32_t((bottomRight.h - topLeft.h - width) * 0.5);
    SRect32 box{std::int32_t(topLeft.v + (bottomRight.v - topLeft.v - height) * 0.5), topLeft.h + margin, bottomRight.v,
                bottomRight.h - margin};
    // A box narrower than the text would wrap it.
    box.right = std::max(box.right, box.left + std::int32_t(width) + 1);
    const CWorksheet* worksheet = EData.edWorksheet.get();
    if (worksheet && worksheet->HasElementLabelFlag(CWorksheet::kOutlineNames)) {
        static constexpr std::array<SPoint32, 4> kDiagonals{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
        for (const SPoint32& d : kDiagonals) {
            const SRect32 moved{box.top + d.v, box.left + d.h, box.bottom + d.v, box.right + d.h};
            port->DrawTextBox(text, moved, sTextStyle, kHaloColor, EJustification::Left);
        }
    }
    port->DrawTextBox(text, box, sTextStyle, colour, EJustification::Left);
}
