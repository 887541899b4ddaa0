/*
 * Draws a page's footline in three parts and registers the pane class that a layout resource can
 * name. PanelBegins stores the panel's numbers and DrawSelf later turns them into the text on the
 * right through PageText, so the panel has to be announced before its page is drawn. Measuring and
 * drawing share the styles derived from DrawingStyle, which depends on the printout found among
 * the superviews.
 */
#include "output/Printing/CHiResWSCaption.h"

#include "foundation/VKUStr/VKUStr.h"
#include "output/Printing/LHiResPrintout.h"
#include "output/Printing/PrintingIds.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/URegistrar.h"

namespace
{
constexpr std::uint8_t kBold = 1;
} // namespace

CHiResWSCaption::CHiResWSCaption(const SPaneInfo& paneInfo, const std::string& macRomanText, std::int16_t textTraitsID)
    : LCaption(paneInfo, macRomanText, textTraitsID)
{
}

CHiResWSCaption::~CHiResWSCaption() = default;

void CHiResWSCaption::PanelBegins(const PanelPosition& panel)
{
    mPageNumber = panel.pageNumber;
    mHorizIndex = panel.horizIndex;
    mVertIndex = panel.vertIndex;
}

STextStyle CHiResWSCaption::DrawingStyle() const
{
    STextStyle style = GetTextStyle();
    // The nearest high-resolution printout above the caption decides; outside one the traits' size
    // stays as it is.
    for (const LView* view = GetSuperView(); view != nullptr; view = view->GetSuperView()) {
        if (auto* printout = dynamic_cast<const LHiResPrintout*>(view)) {
            // The size loses its fraction first and the division truncates again: size 10 at 300
            // dots per inch gives 3000 / 72 = 41. Dividing first would cut 300 / 72 to 4 and give
            // 40.
            style.size = double(int(style.size) * printout->GetResolution() / 72);
            break;
        }
    }
    return style;
}

std::string CHiResWSCaption::PageText() const
{
    if (mRowAndColumn) {
        // The vertical index goes in first, so the string's placeholders must come in the order
        // row, column.
        return VKUStr::FormatIndString(PrintingIds::kFootlineRowColumn, unsigned(mVertIndex), unsigned(mHorizIndex));
    }
    return VKUStr::Format("%u", unsigned(mPageNumber));
}

void CHiResWSCaption::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    ITextMeasurer& measurer = TextMeasurer::Get();
    const RGBColor colour = port->GetForeColor();
    STextStyle normal = DrawingStyle();
    // Bold is taken out even when the traits ask for it, so the labels still stand out from the
    // texts.
    normal.face = std::uint8_t(normal.face & ~kBold);
    STextStyle bold = normal;
    bold.face = std::uint8_t(bold.face | kBold);

    // Left: the bold label, then the layout's name.
    const std::string layoutLabel = VKUStr::GetCStrFromIndString(PrintingIds::kFootlineLayoutLabel);
    port->DrawTextBox(layoutLabel, frame, bold, colour, EJustification::Left);
    SRect32 afterLabel = frame;
    // Measured in bold, as the label is drawn, and with the space that parts it from the name.
    afterLabel.left += std::int32_t(measurer.TextWidth(layoutLabel + " ", bold));
    port->DrawTextBox(mLeftText, afterLabel, normal, colour, EJustification::Left);

    // Right: the bold label flush right in a frame leaving room for the page text.
    const double digit = measurer.TextWidth("8", normal);
    SRect32 labelFrame = frame;
    // With an 8 that is 40 dots wide, a page number gets 160 dots and row and column 640; the
    // space before the text comes out of the same room.
    labelFrame.right -= std::int32_t(digit * (mRowAndColumn ? 16 : 4));
    const std::string pageLabel = VKUStr::GetCStrFromIndString(PrintingIds::kFootlinePageLabel);
    port->DrawTextBox(pageLabel, labelFrame, bold, colour, EJustification::Right);
    SRect32 pageFrame = frame;
    pageFrame.left = labelFrame.right + std::int32_t(measurer.TextWidth(" ", normal));
    port->DrawTextBox(PageText(), pageFrame, normal, colour, EJustification::Left);

    // Centred on the whole frame, so its place does not shift with the texts at either side.
    port->DrawTextBox(mCentreText, frame, normal, colour, EJustification::Center);
}

void CHiResWSCaption::RegisterClass()
{
    URegistrar::RegisterPaneClass(kClassID, {{"text", EAttributeType::Text}, {"traits", EAttributeType::TextTraitsRef}},
                                  [](const SResourceObject& object, const SCreateContext&) -> std::unique_ptr<LPane> {
                                      return std::make_unique<CHiResWSCaption>(object.paneInfo, object.Text("text"),
                                                                               std::int16_t(object.Number("traits")));
                                  });
}
