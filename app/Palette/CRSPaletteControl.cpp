#include "app/Palette/CRSPaletteControl.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Preferences/CQVPrefs.h"
#include "Source/Stock/CStock.h"
#include "Source/Stock/CWorksheetStatistics.h"
#include "Source/Utilities/Geometry/CPictFromCDDItem.h"
#include "app/Palette/CRSPalette.h"
#include "foundation/CBundle/CQVBundle.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/CRecordingDrawPort.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StLifeWatch.h"
#include "platform/framework/UMouseWait.h"
#include "platform/framework/URect32.h"
#include "platform/qt/UQtImage.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/IToolTip.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Drag/CQVDragTask.h"
#include "ui/toolkit/drawing/SUThemeDrawing.h"

#include <QImage>

#include <filesystem>

namespace
{
constexpr std::int32_t kPictureInset = 2;
constexpr double kDimmedOpacity = 0.4;
constexpr std::int32_t kLabelFontSize = 10;
constexpr std::int32_t kSmallFontSize = 10;
constexpr int kTooltipAlways = 2;
// Pixels the mouse must move from the click before it counts as a drag.
constexpr std::int32_t kDragSlop = 2;

SControlInfo ButtonInfo(PaneIDT paneID)
{
    SControlInfo info;
    info.valueMessage = paneID;
    info.value = 0;
    info.minValue = 0;
    info.maxValue = 1;
    return info;
}

SPaneInfo ButtonPane(PaneIDT paneID, std::int32_t left, std::int32_t top)
{
    const std::int32_t side = CRSPalette::ButtonSide();
    SPaneInfo pane;
    pane.paneID = paneID;
    pane.left = left;
    pane.top = top;
    pane.width = side;
    pane.height = side;
    pane.visible = true;
    pane.enabled = true;
    pane.userCon = 0;
    return pane;
}

SRect32 Inset(const SRect32& r, std::int32_t dh, std::int32_t dv)
{
    return SRect32{r.top + dv, r.left + dh, r.bottom - dv, r.right - dh};
}

STextStyle LabelFont(double size)
{
    STextStyle style;
    style.size = size;
    return style;
}

// The text cut in the middle with an ellipsis until it fits the width (Mac Roman).
std::string TruncateMiddle(const std::string& text, double width, const STextStyle& style)
{
    ITextMeasurer& measurer = TextMeasurer::Get();
    if (measurer.TextWidth(text, style) <= width) {
        return text;
    }
    const std::string ellipsis = "\xC9"; // Mac Roman horizontal ellipsis
    std::string head = text.substr(0, (text.size() + 1) / 2);
    std::string tail = text.substr(head.size());
    while (!head.empty() || !tail.empty()) {
        if (head.size() >= tail.size() && !head.empty()) {
            head.pop_back();
        } else {
            tail.erase(0, 1);
        }
        const std::string candidate = head + ellipsis + tail;
        if (measurer.TextWidth(candidate, style) <= width) {
            return candidate;
        }
    }
    return ellipsis;
}

const CQVPrefs* Prefs()
{
    return EData.edPrefs;
}
} // namespace

CRSPaletteControl::CRSPaletteControl(PaneIDT paneID, std::int32_t left, std::int32_t top, LPane* infoPane,
                                     bool horizontalPalette)
    : LControl(ButtonPane(paneID, left, top), ButtonInfo(paneID)), mInfoPane(infoPane),
      mHorizontalPalette(horizontalPalette)
{
}

CDrawImage CRSPaletteControl::ReadNoStockIcon()
{
    const std::filesystem::path file = CQVBundle::Instance()->GetURLForResource(
        std::filesystem::path(kNoStockIconFile).replace_extension(".png").string(), "Icons");
    QImage icon;
    // Without its file the buttons simply show no icon.
    if (!file.empty()) {
        icon.load(QString::fromStdString(file.string()), "PNG");
    }
    return UQtImage::ToDrawImage(icon);
}

CRSPaletteControl::~CRSPaletteControl() = default;

void CRSPaletteControl::SetItem(std::unique_ptr<CDDItem> item)
{
    mItem = std::move(item);
    mPicture.reset();
}

void CRSPaletteControl::CreateButtonPict()
{
    if (!mItem) {
        return;
    }
    SRect32 frame;
    CalcLocalFrameRect(frame);
    mPictureRect = Inset(frame, kPictureInset, kPictureInset);
    mPicture = CPictFromCDDItem(mItem.get()).CreatePict(EData.edPaletteZoom / 100.0, mPictureRect, false);
    CErr::CheckNull(mPicture.get(), __PRETTY_FUNCTION__, "Can't get mPictHandle");
}

void CRSPaletteControl::SetValue(std::int32_t value)
{
    if (value != 0 && GetValue() == 0) {
        BroadcastMessage(msg_ControlClicked, this);
    }
    LControl::SetValue(value);
}

// --- Drawing

void CRSPaletteControl::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !mItem || !CalcLocalFrameRect(frame)) {
        return;
    }
    if (!mPicture) {
        CreateButtonPict();
    }
    SUThemeDrawing::PaintRectIn(*port, frame, SUThemeDrawing::kDialogBackground);
    SUThemeDrawing::DrawRaisedBevel(*port, frame);
    {
        const SRect32 clip = port->GetClipRect();
        port->SetClipRect(URect32::Intersection(clip, mPictureRect));
        mPicture->ReplayInPlace(*port);
        port->SetClipRect(clip);
    }
    if (GetValue() != 0) {
        const SColorPenState saved = port->GetColorPenState();
        port->PenNormal();
        port->PenMode(EPenMode::Blend);
        port->OpColor(kOnBlend);
        port->RGBForeColor(RGBColor{0, 0, 0});
        port->PaintRect(frame);
        port->SetColorPenState(saved);
    }
    DrawElementName(*port, frame);
    const CQVPrefs* prefs = Prefs();
    if (prefs != nullptr && prefs->rsPaletteShowAvailability) {
        AddDecoratorObsoleteFlags(*port, frame);
    }
    if (prefs != nullptr && prefs->rsPaletteShowStockCount) {
        AddDecoratorStockCount(*port, frame);
    }
}

void CRSPaletteControl::DrawElementName(IDrawPort& port, const SRect32& frame) const
{
    const SRect32 inner = Inset(frame, kPictureInset, kPictureInset);
    const SRect32 strip{inner.bottom - kNameStripHeight, inner.left, inner.bottom, inner.right};
    const STextStyle style = LabelFont(kLabelFontSize);
    std::string name = mItem->UpdateNameBuffer();
    if (name.empty()) {
        name = mItem->GetElement()->GetName();
    }
    port.DrawTextBox(TruncateMiddle(name, strip.Width(), style), strip, style, RGBColor{0, 0, 0},
                     EJustification::Center);
}

void CRSPaletteControl::AddDecoratorObsoleteFlags(IDrawPort& port, const SRect32& frame) const
{
    const SInt32 availability = mItem->GetElement()->GetAvailability();
    if (availability == 1) {
        return;
    }
    const SRect32 inner = Inset(frame, 3, 1);
    const SRect32 box{inner.top, inner.left, inner.top + 10, inner.right};
    port.DrawTextBox(availability == 2 ? "x" : "xx", box, LabelFont(kLabelFontSize), kObsoleteColor,
                     EJustification::Left);
}

void CRSPaletteControl::AddDecoratorStockCount(IDrawPort& port, const SRect32& frame) const
{
    const CCompositeItemGeometry* element = mItem->GetElement();
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "Failed to get CCompositeItemGeometry from CDDItem instance");
    CStock* stock = CStock::Instance();
    const CCountedCIG* entry =
        stock != nullptr ? stock->FindElement(element->GetRailsetName(), element->GetName()) : nullptr;
    if (entry == nullptr) {
        return;
    }
    int remaining = entry->GetCount();
    if (const CWorksheet* worksheet = EData.edWorksheet.get()) {
        if (const CWorksheetStatistics* statistics = worksheet->GetStatistics()) {
            remaining -= statistics->GetItemUsage(element->GetRailsetName(), element->GetName());
        }
    }
    if (remaining > 0) {
        DrawRemainingElementCount(port, frame, remaining);
    } else {
        DrawNoStockIcon(port, frame);
    }
}

void CRSPaletteControl::DrawRemainingElementCount(IDrawPort& port, const SRect32& frame, int remaining) const
{
    const SRect32 box = Inset(frame, 4, 2);
    port.DrawTextBox(VKUStr::Format("%d", remaining), box, LabelFont(kSmallFontSize), kStockCountColor,
                     EJustification::Right);
}

void CRSPaletteControl::DrawNoStockIcon(IDrawPort& port, const SRect32& frame) const
{
    // Top right, beside the availability marks of the top left; dimmed, as the disabled
    // transform drew it.
    const SRect32 box{frame.top + 3, frame.right - 3 - kNoStockIconSize, frame.top + 3 + kNoStockIconSize,
                      frame.right - 3};
    port.DrawImage(mNoStockIcon, box, kDimmedOpacity, EImageScaling::Smooth);
}

// --- Mouse

std::string CRSPaletteControl::InfoText() const
{
    if (!mItem) {
        return std::string();
    }
    const CCompositeItemGeometry* element = mItem->GetElement();
    if (mHorizontalPalette) {
        // Names and descriptions are only ever arguments, never a format.
        return VKUStr::Format("%s :  %s", element->GetName().c_str(), element->GetDescription().c_str());
    }
    return element->GetDescription();
}

void CRSPaletteControl::ShowInfo(const SPoint32& portPoint, const EventRecord& event, bool tagOnly)
{
    if (!IsEnabled() || !mItem) {
        return;
    }
    const CQVPrefs* prefs = Prefs();
    const bool tag =
        (event.modifiers & optionKey) != 0 || (prefs != nullptr && prefs->rsPaletteTooltipMode == kTooltipAlways);
    if (tagOnly && !tag) {
        return;
    }
    const std::string text = InfoText();
    if (tag) {
        SPoint32 global = portPoint;
        if (const LWindow* window = GetWindow()) {
            const SRect32 bounds = window->GetGlobalBounds();
            global = SPoint32{portPoint.h + bounds.left, portPoint.v + bounds.top};
        }
        ToolTip::Get().ShowTag(global.h, global.v, MacRoman::ToUtf8(text));
    }
    if (mInfoPane != nullptr) {
        mInfoPane->SetDescriptor(text);
    }
}

void CRSPaletteControl::MouseEnter(const SPoint32& portPoint, const EventRecord& event)
{
    ShowInfo(portPoint, event, false);
}

void CRSPaletteControl::MouseWithin(const SPoint32& portPoint, const EventRecord& event)
{
    // The tag follows the mouse while it is shown.
    ShowInfo(portPoint, event, true);
}

void CRSPaletteControl::MouseLeave()
{
    if (mInfoPane != nullptr) {
        mInfoPane->SetDescriptor(std::string());
    }
}

void CRSPaletteControl::ClickSelf(const SMouseDownEvent& mouseDown)
{
    if (!mItem || !IsVisible() || !IsActive()) {
        return;
    }
    // On at once, without tracking: the radio group turns the others off.
    SetValue(1);
    StLifeWatch lives(*this);
    const bool moved = UMouseWait::WaitMouseMoved(GetWindow(), mouseDown.wherePort, kDragSlop);
    // What ran while the button was held may have cleared the palette (a new layout, another
    // library): the piece is no longer offered.
    if (!lives.Lives() || GetSuperView() == nullptr) {
        return;
    }
    if (moved) {
        DragNewElementFromControl(mouseDown);
    } else if ((mouseDown.macEvent.modifiers & cmdKey) != 0) {
        BroadcastMessage(msg_ShowElementInfo, mItem.get());
    }
}

bool CRSPaletteControl::ClickToDragOnly(const SMouseDownEvent& mouseDown)
{
    if (!mItem || !IsVisible()) {
        return false;
    }
    StLifeWatch lives(*this);
    const bool moved = UMouseWait::WaitMouseMoved(GetWindow(), mouseDown.wherePort, kDragSlop);
    if (moved && lives.Lives() && GetSuperView() != nullptr) {
        DragNewElementFromControl(mouseDown);
    }
    return true;
}

void CRSPaletteControl::DragNewElementFromControl(const SMouseDownEvent& mouseDown)
{
    CWorksheet* worksheet = EData.edWorksheet.get();
    const CQVPrefs* prefs = Prefs();
    const double zoom =
        worksheet != nullptr ? worksheet->GetZoomFactor() : (prefs != nullptr ? prefs->wsDefaultZoom : 50) / 100.0;
    CCompositeItemGeometry* element = mItem->GetElement();
    DRect box;
    element->CalcBoundingBox(box, zoom);
    const auto width = static_cast<std::int32_t>(box.right - box.left);
    const auto height = static_cast<std::int32_t>(box.bottom - box.top);
    // The piece is held at its centre.
    SPoint32 point{mouseDown.wherePort.h - width / 2, mouseDown.wherePort.v - height / 2};
    if (const LWindow* window = GetWindow()) {
        const SRect32 bounds = window->GetGlobalBounds();
        point = SPoint32{point.h + bounds.left, point.v + bounds.top};
    }
    auto* canvas = dynamic_cast<CBackgroundView*>(EData.edCanvas);
    if (canvas != nullptr) {
        if (const LWindow* canvasWindow = canvas->GetWindow()) {
            const SRect32 bounds = canvasWindow->GetGlobalBounds();
            point = SPoint32{point.h - bounds.left, point.v - bounds.top};
        }
        canvas->PortToLocalPoint(point);
        SPoint32 image;
        canvas->LocalToImagePoint(point, image);
        point = image;
    }
    element->SetFillColor(EData.edColor);
    element->SetFillMode(EData.edFillFlag);
    auto dragged = std::make_unique<CDDItem>(nullptr, point.h / zoom, point.v / zoom, element);
    CErr::CheckNull(dragged.get(), __PRETTY_FUNCTION__, "Failed to create a new CDDItem");
    dragged->SetDragOffset(SPoint32{width / 2, height / 2});
    auto task =
        std::make_unique<CQVDragTask>(mouseDown.macEvent, std::vector<CDDItem*>{dragged.get()}, canvas, nullptr);
    CErr::CheckNull(task.get(), __PRETTY_FUNCTION__, "Couldn't create the dragtask");
    EData.edDragTask = task.get();
    task->DoDrag();
    task.reset();
    EData.edDragTask = nullptr;
}
