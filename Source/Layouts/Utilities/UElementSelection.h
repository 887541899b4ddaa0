#pragma once

#include <unordered_set>
#include <vector>

class CDDItem;
class CGroup;
class CJoint;
class CLayer;

// The selection of the worksheet: the panes whose selected flag is set. These read it and
// change it over a vector of panes (normally the worksheet's elements). Selecting goes
// through CDDItem::Select, which takes the element's whole group tree along; every function
// that selects skips elements that are not selectable (no layer, or a hidden or locked one);
// deselecting does not ask. Functions that change several panes redraw the canvas once at
// the end unless stated otherwise.
//
// The selecting functions return the number of selectable elements that met their
// criterion, selected before or not, unless stated otherwise.
class UElementSelection
{
public:
    // --- Queries

    static void GetSelectedElements(const std::vector<CDDItem*>& items, std::vector<CDDItem*>& out);
    static void GetUnselectedElements(const std::vector<CDDItem*>& items, std::vector<CDDItem*>& out);
    static int GetNumberOfSelectedItems(const std::vector<CDDItem*>& items);
    static CDDItem* FindFirstSelectedItem(const std::vector<CDDItem*>& items);
    // True for fewer than 2 elements, else whether all lie on the first one's layer.
    static bool SelectionHasSingleLayer(const std::vector<CDDItem*>& selected);
    // At least 2 selected, and all of them in the tree of the first selected one's group.
    static bool SelectionConsistsOfSingleGroup(const std::vector<CDDItem*>& items);
    // The top-level group of the first selected element, or null.
    static CGroup* GetSelectionRootGroup(const std::vector<CDDItem*>& items);
    // Every joint of the element is connected to a joint of an element of the set (true
    // also without joints); otherwise false with out (when given) at the first joint that is
    // open or leads out of the set.
    static bool ConnectedOnlyWithinSelection(CDDItem* item, CJoint** out,
                                             const std::unordered_set<const CDDItem*>& selection);
    // The two ends of a selected run of track: the first and the last element with a joint
    // open or leading out of the run, and those joints. True, outputs unchanged, for fewer
    // than 2 elements; false after an internal-error alert for a null track output, and
    // false when not both ends were found (a closed loop).
    static bool GetFirstLastTrackFromSection(const std::vector<CDDItem*>& items, CDDItem** trackA, CDDItem** trackB,
                                             CJoint** jointA, CJoint** jointB);
    // The elements form one chain of connected tracks, walked from the first end through
    // each component's opposite joint and its peer (fewer than 2 elements: true).
    static bool IsContinuousSection(const std::vector<CDDItem*>& items);

    // --- Changes

    static void SelectAll(const std::vector<CDDItem*>& items);
    static void UnselectAll(const std::vector<CDDItem*>& items, bool refresh);
    // 0 for an invisible or locked layer; else selects the elements on it that are not
    // selected and returns how many were not.
    static int SelectAllInLayer(const std::vector<CDDItem*>& items, const CLayer* layer);
    static void UnselectAllInLayer(const std::vector<CDDItem*>& items, const CLayer* layer, bool refresh);
    // Deselects all formerly selected elements, then selects all formerly unselected
    // selectable ones; the numbers of each.
    static void InvertSelection(const std::vector<CDDItem*>& items, int& deselected, int& selected);
    // Track elements; no redraw.
    static int SelectTrackElements(const std::vector<CDDItem*>& items);
    // Returns the number of text elements, selectable or not.
    static int SelectTextElements(const std::vector<CDDItem*>& items);
    // The same fill colour (RGB) as the reference, which is included.
    static int SelectSameColor(const CDDItem* reference, const std::vector<CDDItem*>& items);
    static int SelectSimilarManufacturer(const CDDItem* reference, const std::vector<CDDItem*>& items);
    static int SelectSimilarNames(const CDDItem* reference, const std::vector<CDDItem*>& items);
    // Nothing for a generic reference (a library name of fewer than 2 characters).
    static int SelectSimilarRailset(const CDDItem* reference, const std::vector<CDDItem*>& items);
    // Track elements of the reference's model scale; nothing unless the reference is track.
    static int SelectSimilarScale(const CDDItem* reference, const std::vector<CDDItem*>& items);
    // Generic elements, not flex tracks, of the reference's kind: polygons, rectangles,
    // lines, circles or texts.
    static int SelectSimilarDynTypes(const CDDItem* reference, const std::vector<CDDItem*>& items);
    // SelectSimilarDynTypes for a generic element that is not a flex track, else
    // SelectSimilarNames.
    static int SelectSimilar(const CDDItem* reference, const std::vector<CDDItem*>& items);
    // Only the elements reachable from the start through connected joints (the start among
    // them) stay selected, the selectable ones of them; the start defaults to the first
    // selected element. Returns the number reached, selectable or not; 0 without a start.
    static int SelectAllConnected(const std::vector<CDDItem*>& items, CDDItem* start);
};
