#pragma once

#include "platform/framework/DrawTypes.h"
#include "platform/framework/LBroadcaster.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LView.h"

#include <cstdint>
#include <string>

class CBasicItemGeometry;
class IDrawPort;
class CCompositeItemGeometry;

// What the element list and the component list share: square tiles as wide as the pane,
// one per row, selected by mouse and keys; the selection is reported by broadcasting.
class CTileList : public LView, public LCommander, public LBroadcaster
{
public:
    static constexpr RGBColor kTileColor{0xE800, 0xE800, 0xE800};
    static constexpr RGBColor kBandColor{0xCC00, 0xCC00, 0xCC00};
    static constexpr std::int32_t kBandHeight = 12;

    CTileList(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander);

    // The selection highlight of the program's windows; the program sets it from its theme.
    static RGBColor GetHighlightColor();
    static void SetHighlightColor(const RGBColor& color);

    std::int32_t GetSelectedRow() const { return mSelectedRow; }
    // The tile side: the frame's width.
    std::int32_t TileSide() const { return GetFrameSize().width; }
    // Scrolls the image, pinned to its bounds, so that the selected row shows at the top.
    void ScrollToSelection();

    bool HandleKeyPress(const EventRecord& keyEvent) override;
    bool ObeyCommand(CommandT command, void* ioParam) override;

protected:
    virtual std::int32_t CountRows() const = 0;
    // Whether the list has something to show (it then takes keys and tabbing).
    virtual bool HasContent() const = 0;
    virtual void SelectPrevious() = 0;
    virtual void SelectNext() = 0;
    virtual MessageT DeleteMessage() const = 0;
    virtual PaneIDT LeftNeighbour() const = 0;
    // 0: the right arrow is passed on.
    virtual PaneIDT RightNeighbour() const = 0;

    // Image: a tile per row, or 1 pixel high with no rows.
    void AdjustImageHeight(bool hasContent);
    // Highlights the row (-1: none) and shows it; false when it was highlighted already.
    bool Highlight(std::int32_t row);
    // The rows whose tiles meet the frame (and one more each side), clipped to the rows.
    void VisibleRows(std::int32_t& first, std::int32_t& last) const;
    void DrawBand(IDrawPort& port, const SRect32& tile, const RGBColor& top, const RGBColor& bottom) const;
    void SwitchTargetTo(PaneIDT paneID);
    void ActivateSelf() override { Refresh(); }
    void DeactivateSelf() override { Refresh(); }

    std::int32_t mSelectedRow = -1;
    std::string mLabelFont = "Geneva";
};

// The element list ('ILst', pane 1002): every element of the open library in a tile, drawn
// at the list zoom, its name on a band below.
class CItemList : public CTileList
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("ILst");

    using CTileList::CTileList;

    static void RegisterClass();

    // After the elements changed: the image follows their number; with reset, nothing is
    // selected and 1000 is broadcast.
    void ItemHasChanged(bool resetSelection);
    CCompositeItemGeometry* GetSelectedElement() const;
    void SelectElement(const CCompositeItemGeometry* element);
    void SelectElementAtIndex(std::int32_t index);
    void SelectFirstElement();
    void SelectPrevious() override;
    void SelectNext() override;
    // The highlight on the active element's tile (none without one), after the library or
    // the active element changed by other ways than the list; broadcasts nothing.
    void FollowActiveElement();

protected:
    void DrawSelf() override;
    void ClickSelf(const SMouseDownEvent& mouseDown) override;
    std::int32_t CountRows() const override;
    bool HasContent() const override;
    MessageT DeleteMessage() const override;
    PaneIDT LeftNeighbour() const override;
    PaneIDT RightNeighbour() const override { return 0; }

private:
    RGBColor mHighlightColor{};
};

// The component list ('CLst', pane 1004): each component of the active element alone in a
// tile, where it lies in the element, with its number, angle and centre on a band below.
class CCompList : public CTileList
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("CLst");

    using CTileList::CTileList;

    static void RegisterClass();

    // After the active element changed: the image follows its components; nothing selected.
    void ItemHasChanged();
    void SelectComponent(const CBasicItemGeometry* component);
    void SelectComponentAtIndex(std::int32_t index);
    void ClearSelection();
    void SelectPrevious() override;
    void SelectNext() override;
    // The highlight on the active component's tile (none without one), and the image as
    // tall as the active element's components, after they changed by other ways than the
    // list (pasted, merged, deleted); broadcasts nothing.
    void FollowActiveComponent();

protected:
    void DrawSelf() override;
    void ClickSelf(const SMouseDownEvent& mouseDown) override;
    std::int32_t CountRows() const override;
    bool HasContent() const override;
    MessageT DeleteMessage() const override;
    PaneIDT LeftNeighbour() const override;
    PaneIDT RightNeighbour() const override;
};
