#pragma once

#include "app/QuorvelCommands.h"
#include "platform/framework/CDrawImage.h"
#include "platform/framework/LControl.h"

#include <cstdint>
#include <memory>
#include <string>

class CDDItem;
class CRecordingDrawPort;
class IDrawPort;
class LView;

// One button of the railset palette: a square that shows a picture of one library piece
// with its name below, the piece's availability and stock marks when the preferences ask for
// them, and its description in the palette's information line (and a help tag) while the
// mouse is over it. The buttons of a palette form a radio group; the one that is on is the
// current palette element. Dragging from a button carries a new piece to the worksheet.
class CRSPaletteControl : public LControl
{
public:
    // Broadcast with the element on a command-click that does not move: its information.
    static constexpr MessageT msg_ShowElementInfo = msg_PaletteElementInfo;
    static constexpr const char* kNoStockIconFile = "DeleteGraphite.icns";
    static constexpr std::int32_t kNameStripHeight = 12;
    static constexpr std::int32_t kNoStockIconSize = 16;
    static constexpr RGBColor kStockCountColor{0x4400, 0x4400, 0x4400};
    static constexpr RGBColor kObsoleteColor{0xFFFF, 0, 0};
    // The darkening of the button that is on, per component.
    static constexpr RGBColor kOnBlend{0x2200, 0x2200, 0x2200};

    // A button of the palette's side for (left, top) of the scrolled view's image, which
    // adopts it; the information line is the palette's. In a horizontal palette the
    // information names the product number before the description.
    CRSPaletteControl(PaneIDT paneID, std::int32_t left, std::int32_t top, LPane* infoPane, bool horizontalPalette);

    // The icon of a piece none of which is left in stock: the file "DeleteGraphite.icns" of
    // the bundle's Icons folder (read as the PNG of its name); null when it is missing or
    // unreadable. The palette reads it once for all its buttons.
    static CDrawImage ReadNoStockIcon();
    void SetNoStockIcon(const CDrawImage& icon) { mNoStockIcon = icon; }
    ~CRSPaletteControl() override;

    void SetItem(std::unique_ptr<CDDItem> item);
    CDDItem* GetItem() const { return mItem.get(); }
    bool HasNoStockIcon() const { return !mNoStockIcon.IsNull(); }

    // A button coming on first tells the radio group (msg_ControlClicked), then broadcasts
    // its value message.
    void SetValue(std::int32_t value) override;

    void MouseEnter(const SPoint32& portPoint, const EventRecord& event) override;
    void MouseWithin(const SPoint32& portPoint, const EventRecord& event) override;
    void MouseLeave() override;

    // The text the information line and the help tag show for the piece.
    std::string InfoText() const;

    // While the stock dialog is up the piece may be dragged onto its list; the button
    // itself stays as it was.
    bool ClickToDragOnly(const SMouseDownEvent& mouseDown) override;

protected:
    void DrawSelf() override;
    void ClickSelf(const SMouseDownEvent& mouseDown) override;

private:
    // The picture is recorded on the first drawing: a library of many pieces shows few of them.
    void CreateButtonPict();
    void DrawElementName(IDrawPort& port, const SRect32& frame) const;
    void AddDecoratorObsoleteFlags(IDrawPort& port, const SRect32& frame) const;
    void AddDecoratorStockCount(IDrawPort& port, const SRect32& frame) const;
    void DrawRemainingElementCount(IDrawPort& port, const SRect32& frame, int remaining) const;
    void DrawNoStockIcon(IDrawPort& port, const SRect32& frame) const;
    // Shows the information (and the help tag when asked for) at the mouse.
    void ShowInfo(const SPoint32& portPoint, const EventRecord& event, bool tagOnly);
    void DragNewElementFromControl(const SMouseDownEvent& mouseDown);

    std::unique_ptr<CDDItem> mItem;
    std::unique_ptr<CRecordingDrawPort> mPicture;
    SRect32 mPictureRect{};
    LPane* mInfoPane;
    CDrawImage mNoStockIcon;
    bool mHorizontalPalette;
};
