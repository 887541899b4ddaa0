#pragma once

#include "foundation/CPoint/CPoint.h"
#include "platform/system/MacTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CCompositeItemGeometry;
class CDDItem;
class CLayer;
class CWorksheet;

// What commands, actions, the canvas and drags do with a vector of element panes (usually
// the selection or the worksheet's elements): bounds, drawing order, sums and filters,
// copies, and the clipboard records.
//
// 'RElm' buffer (clipboard and drag flavour of elements; processor byte order): a 32-bit
// unsigned count, then per element its pane's raw record (the 16-byte pane header and the
// element raw block). 'RCig' is the element raw block alone, offered as well when exactly
// one element is copied.
class UItemVecOperations
{
public:
    static constexpr FourCharCode kItemFlavour = MakeFourCharCode("RElm");
    static constexpr FourCharCode kElementFlavour = MakeFourCharCode("RCig");
    // ApplyItemOrder: to the back, to the front.
    static constexpr int kToBack = -2;
    static constexpr int kToFront = -3;

    // --- Clipboard and raw records

    static std::vector<std::uint8_t> ItemVectorToRawMem(const std::vector<CDDItem*>& items);
    // Bytes from outside: one new pane (in no view) per record, appended to out. The count
    // is checked against the bytes there before anything is made, and every record is read
    // within them. A damaged buffer adds nothing and gives one internal-error alert; false
    // then. A count of 0 adds nothing.
    static bool ItemVectorFromRawMem(std::vector<std::unique_ptr<CDDItem>>& out, const std::uint8_t* data,
                                     std::size_t size);
    // 'RElm', and 'RCig' before it for exactly one element; reset empties the clipboard
    // first.
    static void ItemVectorToClipboard(const std::vector<CDDItem*>& items, bool reset);
    // From 'RElm', else from 'RCig' (one pane at (0, 0) whose track-library name becomes
    // "---"); neither adds nothing. Damaged data adds nothing and gives false after the one
    // alert of ShowClipboardUnusable.
    static bool ItemVectorFromClipboard(std::vector<std::unique_ptr<CDDItem>>& out);
    // The clipboard holds nothing usable: the alert for damaged clipboard data.
    static void ShowClipboardUnusable();

    // --- Geometry of a vector (millimetres)

    // The open worksheet's zoom, or the preference QVWSDefaultZoom / 100 without one.
    static double CurrentZoom();
    // Origin and size of the elements' bounds (x and y; z unchanged). Mode 1 takes each
    // pane's frame size, any other mode each element's box. Callers do not ask with an
    // empty vector.
    static void GetElementVectorBounds(const std::vector<CDDItem*>& items, CPoint& origin, CPoint& size, int mode);
    // The centre of the bounds of mode 2 (x and y; z unchanged).
    static void GetElementVectorCenter(const std::vector<CDDItem*>& items, CPoint& out);
    // Every element, moved by (dx, dy), would lie inside the worksheet; true when empty.
    static bool IsMoveWithinWorksheetBounds(const std::vector<CDDItem*>& items, double dx, double dy);
    // The largest height plus height difference of the grade; never below 0.
    static double GetItemVecMaxZPosition(const std::vector<CDDItem*>& items);

    // --- Drawing order (the pane index: among the canvas's subpanes, counted from 1; the
    // element of pane i is element i - 1 of the worksheet)

    static int FindElement(const std::vector<CDDItem*>& items, const CDDItem* item);
    // The element with the lowest (highest) pane index; end() for an empty vector.
    static std::vector<CDDItem*>::const_iterator FindElementWithMinZOrder(const std::vector<CDDItem*>& items);
    static std::vector<CDDItem*>::const_iterator FindElementWithMaxZOrder(const std::vector<CDDItem*>& items);
    // kToBack: the elements go below all others, kToFront above all others, keeping their
    // order among themselves. Another order with elements is a fatal parameter error.
    static void ApplyItemOrder(const std::vector<CDDItem*>& items, int order);
    // Each element's remembered pane index (CDDItem::GetPaneIndex).
    static void StoreElementVectorZOrder(const std::vector<CDDItem*>& items, std::map<CDDItem*, int>& out);
    // Each element's pane index now.
    static void StorePaneOrder(const std::vector<CDDItem*>& items, std::map<CDDItem*, int>& out);
    // Moves every element the map holds back to its index. Indices come from records any
    // program can have written: one outside the worksheet's panes is not followed.
    static void ApplyZOrder(const std::vector<CDDItem*>& items, const std::map<CDDItem*, int>& order);

    // --- Properties and filters

    // The smallest model scale among the elements, 22 (00) when none is smaller.
    static SInt32 GetElementVectorSmallestScale(const std::vector<CDDItem*>& items);
    static double GetElementVectorRailLength(const std::vector<CDDItem*>& items, int mode);
    // The sum of the prices; the currency of the track element nearest the start, else 129.
    static void GetElementVectorCostsCurrency(const std::vector<CDDItem*>& items, int& cents, int& currency);
    static bool IsAdjustableLineWidth(const std::vector<CDDItem*>& items);
    // Clears the operation flag of every joint.
    static void ResetJointFlags(const std::vector<CDDItem*>& items);
    // Every component narrower in gauge than the width gets it as its trackbed width; the
    // number of elements changed.
    static int ApplyTrackbedWidth(const std::vector<CDDItem*>& items, double width);
    static void GetAllGenericFlextracks(const std::vector<CDDItem*>& items, std::vector<CDDItem*>& out);
    static void GetAllTextElements(const std::vector<CDDItem*>& items, std::vector<CDDItem*>& out);
    static void GetAllElementsForLayer(const std::vector<CDDItem*>& items, const CLayer* layer,
                                       std::vector<CDDItem*>& out);
    static void GetGeometryVector(const std::vector<CDDItem*>& items, std::vector<CCompositeItemGeometry*>& out);
    // Every generic flex track gets the name (31 characters at most) and description (63)
    // of its maximum length in the user's length unit (QVUnits); its pane's name follows.
    static void UpdateGenericFlexNameDescription(const std::vector<CDDItem*>& items);

    // Only the first selected element stays selected (with its group); it, or null.
    static CDDItem* KeepFirstSelectedItem(CWorksheet* worksheet);

    // --- Moves, turns, colours and line widths (undoable actions)

    // Every element by (dx, dy) millimetres, then the close joints connected (quiet).
    static void MoveItemVec(const std::vector<CDDItem*>& items, double dx, double dy);
    // Every element turned by the angle (degrees) about the centre, then all moved so that
    // the centre of their bounds lies on the centre again; frames fitted, close joints
    // connected (quiet).
    static void RotateItemVectorBy(const std::vector<CDDItem*>& items, const CPoint& centre, double angle);
    // A trial of RotateItemVectorBy: true when every element would still lie inside the
    // worksheet. Either way every element is left where and as it was.
    static bool TryRotateItemVec(const std::vector<CDDItem*>& items, double angle, const CPoint& centre);
    // Where an element lies and how it is turned.
    struct SItemPlace
    {
        CPoint position;
        double angle;
    };
    static void GetItemPlaces(std::vector<SItemPlace>& out, const std::vector<CDDItem*>& items);
    // Every element put back at its place (one record per element, in order); frames fitted,
    // close joints connected (quiet).
    static void SetItemPlaces(const std::vector<CDDItem*>& items, const std::vector<SItemPlace>& places);
    struct SItemColor
    {
        RGBColor colour;
        UInt8 fill;
    };
    // One record per pane: its colour and its element's fill flag.
    static void GetItemColors(std::vector<SItemColor>& out, const std::vector<CDDItem*>& items);
    static void ColorizeItems(const RGBColor& colour, bool fill, const std::vector<CDDItem*>& items);
    static void GetItemLineWidths(std::vector<int>& out, const std::vector<CDDItem*>& items);

    // --- Copies

    // Appends a new pane in no view for every element, at its position, with its own copy.
    static void CloneItemVector(const std::vector<CDDItem*>& items, std::vector<std::unique_ptr<CDDItem>>& out);
};
