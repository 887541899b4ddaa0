/*
 * Reads and changes which element panes are selected, working on the pane vector the caller passes
 * in. The selected state lives in the panes themselves, so the queries look at it anew each time.
 * The selecting methods go through one shared helper that skips unselectable elements and, unless
 * told otherwise, redraws the canvas once at the end; deselecting has its own helper with an
 * optional layer filter. The section methods ignore the selected state and treat the given panes
 * as the section, following joint connections between them.
 */
#include "Source/Layouts/Utilities/UElementSelection.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Utilities/UElementJointQueries.h"
#include "Source/Layouts/Utilities/CQueryConnectedItems.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/LView.h"

#include <algorithm>

namespace
{
void RefreshCanvas()
{
    // The canvas pointer may be null; the selection still changes, with nothing to redraw.
    if (LView* canvas = EData.edCanvas) {
        canvas->Refresh();
    }
}

bool IsSelectable(const CDDItem* item)
{
    return UElementInspector::IsSelectable(item->GetElement());
}

// Selects every selectable element that matches; the number that matched. An element that
// is selected already is left alone: selecting it again would walk its group tree again.
template <typename Match> int SelectMatching(const std::vector<CDDItem*>& items, Match match, bool redraw = true)
{
    int matched = 0;
    for (CDDItem* item : items) {
        if (!IsSelectable(item) || !match(item->GetElement())) {
            continue;
        }
        // Counted before looking at the selected state, so elements that were selected already are
        // part of the result.
        ++matched;
        if (!item->IsSelected()) {
            item->Select(1);
        }
    }
    if (redraw) {
        RefreshCanvas();
    }
    return matched;
}

void Deselect(const std::vector<CDDItem*>& items, bool refresh, const CLayer* onlyLayer)
{
    for (CDDItem* item : items) {
        // A null layer means no filter. The selected state is read when the pane's turn comes, so
        // a pane deselected meanwhile is not deselected again.
        if (item->IsSelected() && (!onlyLayer || item->GetElement()->GetLayer() == onlyLayer)) {
            item->Deselect(1);
        }
    }
    if (refresh) {
        RefreshCanvas();
    }
}

// The kinds of generic shapes that SelectSimilarDynTypes compares; 0 for none of them.
int ShapeKind(const CCompositeItemGeometry* e)
{
    // Part list elements are ruled out before the shape tests, so they get 0 even where a later
    // test would accept them.
    if (UElementInspector::IsPartListElement(e)) {
        return 0;
    }
    if (UElementInspector::IsRectElement(e)) {
        return 1;
    }
    if (UElementInspector::IsLineElement(e)) {
        return 2;
    }
    if (UElementInspector::IsPolyElement(e)) {
        return 3;
    }
    if (UElementInspector::IsCircleElement(e)) {
        return 4;
    }
    return UElementInspector::IsTextElement(e) ? 5 : 0;
}
} // namespace

// --- Queries

void UElementSelection::GetSelectedElements(const std::vector<CDDItem*>& items, std::vector<CDDItem*>& out)
{
    // The result must not be the same vector as the source, since it is emptied before the source
    // is read.
    out.clear();
    std::copy_if(items.begin(), items.end(), std::back_inserter(out),
                 [](const CDDItem* item) { return item->IsSelected(); });
}

void UElementSelection::GetUnselectedElements(const std::vector<CDDItem*>& items, std::vector<CDDItem*>& out)
{
    out.clear();
    std::copy_if(items.begin(), items.end(), std::back_inserter(out),
                 [](const CDDItem* item) { return !item->IsSelected(); });
}

int UElementSelection::GetNumberOfSelectedItems(const std::vector<CDDItem*>& items)
{
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [](const CDDItem* item) { return item->IsSelected(); }));
}

CDDItem* UElementSelection::FindFirstSelectedItem(const std::vector<CDDItem*>& items)
{
    auto found = std::find_if(items.begin(), items.end(), [](const CDDItem* item) { return item->IsSelected(); });
    return found == items.end() ? nullptr : *found;
}

bool UElementSelection::SelectionHasSingleLayer(const std::vector<CDDItem*>& selected)
{
    // An empty or one-element selection counts as a single layer without its layer being fetched
    // or checked.
    if (selected.size() < 2) {
        return true;
    }
    const CLayer* first = nullptr;
    for (const CDDItem* item : selected) {
        const CLayer* layer = item->GetElement()->GetLayer();
        CErr::CheckNull(layer, __PRETTY_FUNCTION__, "Failed to retrieve layer from element");
        if (!first) {
            first = layer;
        } else if (layer != first) {
            return false;
        }
    }
    return true;
}

// Only selected panes count. Groups are compared by their root, so panes in different subgroups of
// one outer group still pass; one selected pane without a group makes the answer false.
bool UElementSelection::SelectionConsistsOfSingleGroup(const std::vector<CDDItem*>& items)
{
    const CGroup* root = nullptr;
    int selected = 0;
    for (const CDDItem* item : items) {
        if (!item->IsSelected()) {
            continue;
        }
        const CGroup* group = item->GetGroup();
        if (!group) {
            return false;
        }
        if (!root) {
            root = group->GetRootGroup();
        } else if (group->GetRootGroup() != root) {
            return false;
        }
        ++selected;
    }
    // A single selected pane is not enough, and with nothing selected the answer is false too.
    return selected >= 2;
}

CGroup* UElementSelection::GetSelectionRootGroup(const std::vector<CDDItem*>& items)
{
    // Only the first selected pane is asked. Whether the other selected panes share its root group
    // is for SelectionConsistsOfSingleGroup to tell.
    const CDDItem* first = FindFirstSelectedItem(items);
    CGroup* group = first ? first->GetGroup() : nullptr;
    return group ? group->GetRootGroup() : nullptr;
}

// Stops at the first joint, in list order, that is open or leads to a pane outside the set, and
// hands it out if the caller wants it. When the result is true, the output is left untouched.
bool UElementSelection::ConnectedOnlyWithinSelection(CDDItem* item, CJoint** out,
                                                     const std::unordered_set<const CDDItem*>& selection)
{
    std::vector<CJoint*> joints;
    item->GetElement()->GetJoints(joints, true, false);
    for (CJoint* joint : joints) {
        const CJoint* peer = joint->GetConnection();
        // A joint that is not active must have a peer; one without is reported as an error rather
        // than taken for an open end.
        if (!peer && !joint->IsActive()) {
            CErr::CheckNull(peer, __PRETTY_FUNCTION__, "Joint not connected");
        }
        if (!peer || !selection.contains(peer->GetOwner())) {
            if (out) {
                *out = joint;
            }
            return false;
        }
    }
    return true;
}

// An end is a pane with a joint that is open or leads out of the given panes. For a chain T1-T2-T3
// with open outer ends, T1 becomes A, T2 is skipped and T3 becomes B, following the order of the
// vector and not the direction of the track.
bool UElementSelection::GetFirstLastTrackFromSection(const std::vector<CDDItem*>& items, CDDItem** trackA,
                                                     CDDItem** trackB, CJoint** jointA, CJoint** jointB)
{
    // With fewer than two panes the result is true, but the outputs are not written, so callers
    // must not read them in that case.
    if (items.size() < 2) {
        return true;
    }
    if (!trackA) {
        VKUAlerts::ShowInternalError("Invalid handle to track A detected, aborting calculation.");
        return false;
    }
    if (!trackB) {
        VKUAlerts::ShowInternalError("Invalid handle to track B detected, aborting calculation.");
        return false;
    }
    *trackA = nullptr;
    *trackB = nullptr;
    if (jointA) {
        *jointA = nullptr;
    }
    if (jointB) {
        *jointB = nullptr;
    }
    // A hash set keeps the test for each joint's neighbour cheap, however long the section is.
    const std::unordered_set<const CDDItem*> selection(items.begin(), items.end());
    for (CDDItem* item : items) {
        CJoint* end = nullptr;
        if (ConnectedOnlyWithinSelection(item, &end, selection)) {
            continue;
        }
        // The first end found is A; of the later ones the last wins.
        const bool first = *trackA == nullptr;
        *(first ? trackA : trackB) = item;
        // The joint handles are optional, unlike the track handles, and are filled together with
        // the track they belong to.
        if (CJoint** joint = first ? jointA : jointB) {
            *joint = end;
        }
    }
    // Fails when fewer than two ends were found, as with a closed ring, where each pane is
    // connected only within the section.
    return *trackA && *trackB;
}

// --- Changes

void UElementSelection::SelectAll(const std::vector<CDDItem*>& items)
{
    SelectMatching(items, [](const CCompositeItemGeometry*) { return true; });
}

void UElementSelection::UnselectAll(const std::vector<CDDItem*>& items, bool refresh)
{
    Deselect(items, refresh, nullptr);
}

int UElementSelection::SelectAllInLayer(const std::vector<CDDItem*>& items, const CLayer* layer)
{
    // Nothing is selected on a hidden or locked layer, and the canvas is not redrawn.
    if (!layer || !layer->GetIsVisible() || layer->GetLocked()) {
        return 0;
    }
    const auto onLayer = [layer](const CCompositeItemGeometry* e) { return e->GetLayer() == layer; };
    // Counted before selecting, because afterwards the newly selected panes can no longer be told
    // from those selected earlier.
    const int unselected = static_cast<int>(std::count_if(items.begin(), items.end(), [&](const CDDItem* item) {
        return !item->IsSelected() && onLayer(item->GetElement());
    }));
    SelectMatching(items, onLayer);
    return unselected;
}

void UElementSelection::UnselectAllInLayer(const std::vector<CDDItem*>& items, const CLayer* layer, bool refresh)
{
    Deselect(items, refresh, layer);
}

void UElementSelection::InvertSelection(const std::vector<CDDItem*>& items, int& deselected, int& selected)
{
    std::vector<CDDItem*> wasSelected;
    std::vector<CDDItem*> wasNot;
    // Both lists are complete before anything changes. Deciding pane by pane while selecting would
    // let a change made for one pane alter the answer for a later one.
    for (CDDItem* item : items) {
        if (item->IsSelected()) {
            wasSelected.push_back(item);
        } else if (IsSelectable(item)) {
            wasNot.push_back(item);
        }
    }
    Deselect(wasSelected, false, nullptr);
    // Drawing is suppressed in both steps so that the canvas is redrawn once, when the inversion
    // is complete.
    SelectMatching(
        wasNot, [](const CCompositeItemGeometry*) { return true; }, false);
    // The counts describe the state before the inversion: the panes that were selected, and the
    // selectable ones that were not.
    deselected = static_cast<int>(wasSelected.size());
    selected = static_cast<int>(wasNot.size());
    RefreshCanvas();
}

// The canvas is not redrawn here; the caller has to refresh it for the change to show.
int UElementSelection::SelectTrackElements(const std::vector<CDDItem*>& items)
{
    return SelectMatching(items, UElementInspector::IsTrackElement, false);
}

int UElementSelection::SelectTextElements(const std::vector<CDDItem*>& items)
{
    SelectMatching(items, UElementInspector::IsTextElement);
    // The result is the number of text elements among the panes, whether or not they could be
    // selected, so it can be larger than the number that SelectMatching reports.
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const CDDItem* item) {
        return UElementInspector::IsTextElement(item->GetElement());
    }));
}

int UElementSelection::SelectSameColor(const CDDItem* reference, const std::vector<CDDItem*>& items)
{
    // The reference pane's colour is compared with the fill colour of each element.
    const RGBColor colour = reference->GetColor();
    return SelectMatching(items, [&colour](const CCompositeItemGeometry* e) { return e->GetFillColor() == colour; });
}

int UElementSelection::SelectSimilarManufacturer(const CDDItem* reference, const std::vector<CDDItem*>& items)
{
    const std::string maker = reference->GetElement()->GetManufacturer();
    return SelectMatching(items, [&maker](const CCompositeItemGeometry* e) { return e->GetManufacturer() == maker; });
}

int UElementSelection::SelectSimilarNames(const CDDItem* reference, const std::vector<CDDItem*>& items)
{
    const std::string name = reference->GetElement()->GetName();
    return SelectMatching(items, [&name](const CCompositeItemGeometry* e) { return e->GetName() == name; });
}

int UElementSelection::SelectSimilarRailset(const CDDItem* reference, const std::vector<CDDItem*>& items)
{
    const std::string railset = reference->GetElement()->GetRailsetName();
    // A railset name of fewer than two characters is treated as no railset; otherwise elements
    // without one would match each other.
    if (railset.size() < 2) {
        return 0;
    }
    return SelectMatching(items,
                          [&railset](const CCompositeItemGeometry* e) { return e->GetRailsetName() == railset; });
}

int UElementSelection::SelectSimilarScale(const CDDItem* reference, const std::vector<CDDItem*>& items)
{
    // Scales are compared between track elements only, so a reference that is not track selects
    // nothing.
    if (!UElementInspector::IsTrackElement(reference->GetElement())) {
        return 0;
    }
    const SInt32 scale = reference->GetElement()->GetModelScale();
    return SelectMatching(items, [scale](const CCompositeItemGeometry* e) {
        return UElementInspector::IsTrackElement(e) && e->GetModelScale() == scale;
    });
}

int UElementSelection::SelectSimilarDynTypes(const CDDItem* reference, const std::vector<CDDItem*>& items)
{
    const int kind = ShapeKind(reference->GetElement());
    // Kind 0 means no comparable shape. Without the test for it, a reference of no known kind
    // would match all the other elements that have none.
    return SelectMatching(items, [kind](const CCompositeItemGeometry* e) { return kind != 0 && ShapeKind(e) == kind; });
}

int UElementSelection::SelectSimilar(const CDDItem* reference, const std::vector<CDDItem*>& items)
{
    const CCompositeItemGeometry* e = reference->GetElement();
    // Generic shapes are compared by kind, but a generic flex element is compared by name like
    // library elements.
    if (UElementInspector::IsGenericElement(e) && !UElementInspector::IsFlexElement(e)) {
        return SelectSimilarDynTypes(reference, items);
    }
    return SelectSimilarNames(reference, items);
}

// Walks from one end through the section and succeeds if the walk meets each pane once. For
// T1-T2-T3 the set of remaining panes starts as T2 and T3, loses T2 at the first step and T3 at
// the second, and is then empty.
bool UElementSelection::IsContinuousSection(const std::vector<CDDItem*>& items)
{
    if (items.size() < 2) {
        return true;
    }
    CDDItem* first = nullptr;
    CDDItem* last = nullptr;
    CJoint* joint = nullptr;
    CJoint* lastJoint = nullptr;
    // The walk needs only the first end and its joint; the second end matters just by existing.
    // With two or more panes, success guarantees that both are set.
    if (!GetFirstLastTrackFromSection(items, &first, &last, &joint, &lastJoint)) {
        return false;
    }
    std::unordered_set<const CDDItem*> rest(items.begin(), items.end());
    rest.erase(first);
    while (!rest.empty()) {
        // The joint is where the walk entered the current track, or the outer end for the first
        // one. Its opposite leads onwards, and the peer there is the entry into the next track.
        const CJoint* opposite = UElementJointQueries::GetOppositeJoint(joint);
        CJoint* peer = opposite != nullptr ? opposite->GetConnection() : nullptr;
        CDDItem* owner = peer != nullptr ? peer->GetOwner() : nullptr;
        // Erasing fails for a pane outside the section or one already visited, so the walk cannot
        // circle: each further step shrinks the set. Branches the walk does not take leave panes
        // in the set, and it then ends here as well.
        if (owner == nullptr || rest.erase(owner) == 0) {
            return false;
        }
        joint = peer;
    }
    return true;
}

int UElementSelection::SelectAllConnected(const std::vector<CDDItem*>& items, CDDItem* start)
{
    if (!start) {
        // Has to come before the deselection below, which would leave no selected pane to start
        // from.
        start = FindFirstSelectedItem(items);
    }
    if (!start) {
        return 0;
    }
    // Not redrawn here, since SelectMatching refreshes the canvas once the new selection is in
    // place.
    Deselect(items, false, nullptr);
    std::vector<CDDItem*> connected;
    CQueryConnectedItems(start).GetConnectedItems(connected);
    SelectMatching(connected, [](const CCompositeItemGeometry*) { return true; });
    // The size of the connected set, including any elements in it that could not be selected.
    return static_cast<int>(connected.size());
}
