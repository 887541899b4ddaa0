/*
 * Tests how selections are made, changed and questioned over a list of panes. The selection lives
 * as a flag in each pane, so most cases clear or set the flags, call one function, then compare
 * both the flags and the returned count. Layers and groups cut across this: a pane on a hidden or
 * locked layer resists being selected by the functions under test, and a grouped pane brings its
 * group along. The later tests join track pieces by their joints and look for the ends of a run,
 * or select what is connected.
 */
#include "Source/Layouts/Utilities/UElementSelection.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ElementBuilders;

namespace
{
using UElementSelectionTest = WorksheetFixture;

// Sets the flags as given, each pane alone (its group excepted).
void SetSelection(const std::vector<CDDItem*>& panes, const std::vector<bool>& selected)
{
    // Both vectors go by the same index, so selected needs at least as many entries as panes.
    // Passing the pane's own group keeps the other members from following, which lets a test
    // select half a group.
    for (std::size_t i = 0; i < panes.size(); ++i) {
        if (selected[i]) {
            panes[i]->Select(1, panes[i]->GetGroup());
        } else {
            panes[i]->Deselect(1, panes[i]->GetGroup());
        }
    }
}

TEST_F(UElementSelectionTest, LockedAndHiddenLayersKeepTheirElementsOutOfEverySelection)
{
    // a on the first layer; b (a circle) and c (a text), grouped, on the second.
    CLayerList& layers = *Worksheet().GetLayerList();
    CLayer* first = layers.GetLayerAtIndex(0);
    CLayer* second = layers.AddLayer("Second");
    const std::vector<CDDItem*> e{Add(*Circle(10.0), 100, 100), Add(*Circle(10.0), 200, 100),
                                  Add(*Text("Label"), 300, 100)};
    e[0]->GetElement()->SetLayer(first);
    e[1]->GetElement()->SetLayer(second);
    e[2]->GetElement()->SetLayer(second);
    ASSERT_TRUE(Worksheet().DeserializeGroups({1, -1, 2, 1, 2, 0}));
    using S = UElementSelection;
    const struct
    {
        bool visible, locked;
    } states[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const auto& state : states) {
        SCOPED_TRACE(testing::Message() << "visible " << state.visible << " locked " << state.locked);
        second->SetVisible(state.visible);
        second->SetLocked(state.locked);
        // Only the first of the four states is open; a layer that is visible but locked counts as
        // closed, just like a hidden one.
        const bool open = state.visible && !state.locked;
        const std::vector<bool> onlyFirst{true, false, false};
        const std::vector<bool> all{true, true, true};
        const std::vector<bool> none{false, false, false};
        const std::vector<bool> whenOpen{true, open, open};

        // Clears what the previous step left, since the select functions add to the selection.
        S::UnselectAll(e, false);
        S::SelectAll(e);
        EXPECT_EQ(SelectionOf(e), whenOpen) << "SelectAll";

        S::UnselectAll(e, false);
        EXPECT_EQ(S::SelectAllInLayer(e, second), open ? 2 : 0);
        EXPECT_EQ(SelectionOf(e), (std::vector<bool>{false, open, open})) << "SelectAllInLayer";

        // Selected ones are deselected whatever their layer; unselected ones are selected
        // only where they can be.
        int deselected = 0;
        int selected = 0;
        // Sets the flags of b and c even when their layer is closed. This gives the inversion
        // something to deselect in each state, hence the constant count of 2.
        SetSelection(e, {false, true, true});
        S::InvertSelection(e, deselected, selected);
        EXPECT_EQ(SelectionOf(e), onlyFirst) << "InvertSelection of the group";
        EXPECT_EQ(deselected, 2);
        EXPECT_EQ(selected, 1);
        // The same two counters are passed again without a reset. The 1 left in selected must give
        // way to 2 or 0, so the function overwrites them instead of adding up.
        S::InvertSelection(e, deselected, selected);
        EXPECT_EQ(SelectionOf(e), (std::vector<bool>{false, open, open})) << "InvertSelection back";
        EXPECT_EQ(selected, open ? 2 : 0);

        SetSelection(e, all);
        S::UnselectAllInLayer(e, second, true);
        EXPECT_EQ(SelectionOf(e), onlyFirst) << "UnselectAllInLayer";

        S::UnselectAll(e, true);
        // The circles and the text share a colour here, so an open layer gives 3. Unlike the text
        // count below, this count leaves out elements that cannot be selected.
        EXPECT_EQ(S::SelectSameColor(e[0], e), open ? 3 : 1);
        EXPECT_EQ(SelectionOf(e), whenOpen) << "SelectSameColor";

        S::UnselectAll(e, false);
        // Counted whether they can be selected or not; the group follows its text.
        EXPECT_EQ(S::SelectTextElements(e), 1);
        EXPECT_EQ(SelectionOf(e), (std::vector<bool>{false, open, open})) << "SelectTextElements";
        S::UnselectAll(e, false);
        EXPECT_EQ(SelectionOf(e), none);
    }
}

TEST_F(UElementSelectionTest, GroupAndLayerQuestions)
{
    const std::vector<CDDItem*> e = AddCircles(4);
    // P (0, 1) and Q (2) in R; element 3 alone.
    ASSERT_TRUE(Worksheet().DeserializeGroups({3, 2, 2, 0, 1, 0, 2, 1, 2, 0, -1, 0, 2, 0, 1}));
    // All three grouped elements lead to this one root, whichever subgroup they sit in.
    CGroup* root = e[0]->GetGroup()->GetRootGroup();
    const struct
    {
        std::vector<bool> selected;
        bool singleGroup;
        CGroup* rootGroup;
    } cases[] = {
        {{true, false, false, false}, false, root}, // one grouped element is no group
        {{true, true, false, false}, true, root},
        {{true, false, true, false}, true, root}, // members of the same tree
        {{true, true, true, true}, false, root},  // and the loner
        {{false, false, false, true}, false, nullptr},
        {{false, false, true, true}, false, root},
        {{false, false, false, false}, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.selected));
        SetSelection(e, c.selected);
        EXPECT_EQ(UElementSelection::SelectionConsistsOfSingleGroup(e), c.singleGroup);
        EXPECT_EQ(UElementSelection::GetSelectionRootGroup(e), c.rootGroup);
    }

    CLayer* other = Worksheet().GetLayerList()->AddLayer("Other");
    // An empty selection counts as having a single layer, so callers must not take true as a sign
    // that an element exists.
    EXPECT_TRUE(UElementSelection::SelectionHasSingleLayer({}));
    EXPECT_TRUE(UElementSelection::SelectionHasSingleLayer({e[0], e[1]}));
    // From here on elements 0 and 1 lie on different layers: each alone still passes, both
    // together do not.
    e[1]->GetElement()->SetLayer(other);
    EXPECT_TRUE(UElementSelection::SelectionHasSingleLayer({e[1]}));
    EXPECT_FALSE(UElementSelection::SelectionHasSingleLayer({e[0], e[1]}));
}

TEST_F(UElementSelectionTest, SimilarElements)
{
    // Takes the geometry over, labels it and hands it back, so a labelled element can be written
    // in one expression. The temporary lives until the Add call is done.
    auto maker = [](std::unique_ptr<CCompositeItemGeometry> e, const char* manufacturer) {
        e->SetManufacturer(manufacturer);
        return e;
    };
    auto nScale = StraightElement(100.0);
    nScale->SetModelScale(kModelScaleN);
    nScale->SetRailsetName("N Test");
    auto red = Circle(10.0);
    red->SetFillColor({0xFFFF, 0, 0});
    // The position in this list is the number used as reference and as expected result in the
    // cases below; inserting an element shifts them all.
    const std::vector<CDDItem*> e{
        Add(*maker(Turnout(), "Maker A"), 100, 100),                        // 0
        Add(*maker(Turnout(), "Maker A"), 100, 300),                        // 1
        Add(*maker(StraightElement(188.0), "Maker B"), 100, 500),           // 2
        Add(*nScale, 100, 700),                                             // 3
        Add(*red, 500, 100),                                                // 4
        Add(*Circle(20.0), 500, 300),                                       // 5
        Add(*Rectangle(50.0, 30.0), 500, 500),                              // 6
        Add(*Text("Label"), 500, 700),                                      // 7
        Add(*Flex({{0, 16.5, 0}, {150, 40, 0}, {300, 16.5, 0}}), 900, 100), // 8
    };
    using S = UElementSelection;
    using Select = std::function<int(const CDDItem*, const std::vector<CDDItem*>&)>;
    const struct
    {
        const char* what;
        Select select;
        int reference;
        // The reference is part of the result where the criterion applies to it. Where it does
        // not, as with the railset of a circle, the result is empty and even the reference stays
        // unselected.
        std::vector<int> selected;
    } cases[] = {
        {"names", S::SelectSimilarNames, 0, {0, 1}},
        {"manufacturer", S::SelectSimilarManufacturer, 2, {2}},
        {"railset", S::SelectSimilarRailset, 2, {0, 1, 2}},
        {"railset of a generic element", S::SelectSimilarRailset, 4, {}},
        {"scale N", S::SelectSimilarScale, 3, {3}},
        {"scale of a shape", S::SelectSimilarScale, 5, {}},
        {"circles", S::SelectSimilarDynTypes, 5, {4, 5}},
        {"rectangles", S::SelectSimilarDynTypes, 6, {6}},
        {"a flex track is no shape", S::SelectSimilarDynTypes, 8, {}},
        {"similar to a circle", S::SelectSimilar, 4, {4, 5}},
        {"similar to a piece", S::SelectSimilar, 1, {0, 1}},
        {"same colour", S::SelectSameColor, 4, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        S::UnselectAll(e, false);
        // The selection was cleared just before, so the count must equal the number of flags found
        // set by the loop below.
        EXPECT_EQ(c.select(e[c.reference], e), static_cast<int>(c.selected.size()));
        std::vector<int> selected;
        for (std::size_t i = 0; i < e.size(); ++i) {
            if (e[i]->IsSelected()) {
                selected.push_back(static_cast<int>(i));
            }
        }
        EXPECT_EQ(selected, c.selected);
    }
    S::UnselectAll(e, false);
    // The two turnouts, both straights and the flex track: 0, 1, 2, 3 and 8. Here the flex track
    // does count, although it is no shape.
    EXPECT_EQ(S::SelectTrackElements(e), 5);
}

TEST_F(UElementSelectionTest, EndsOfARunOfTrack)
{
    const std::vector<CDDItem*> e{Add(*StraightElement(188.0), 100, 100), Add(*StraightElement(188.0), 300, 100),
                                  Add(*StraightElement(188.0), 500, 100)};
    std::vector<std::vector<CJoint*>> joints(3);
    for (int i = 0; i < 3; ++i) {
        e[i]->GetJoints(joints[i], true);
        ASSERT_EQ(joints[i].size(), 2u);
    }
    // After these two connections only the first joint of piece 0 and the second joint of piece 2
    // are still free; they are the outer ends of the run.
    joints[0][1]->ConnectToJoint(joints[1][0]);
    joints[1][1]->ConnectToJoint(joints[2][0]);

    CDDItem* a = nullptr;
    CDDItem* b = nullptr;
    CJoint* ja = nullptr;
    CJoint* jb = nullptr;
    const struct
    {
        std::vector<CDDItem*> run;
        CDDItem *a, *b;
        CJoint *ja, *jb;
    } runs[] = {
        {{e[0], e[1], e[2]}, e[0], e[2], joints[0][0], joints[2][1]},
        {{e[2], e[1], e[0]}, e[2], e[0], joints[2][1], joints[0][0]},
        // The middle piece alone with one neighbour: its far joint leads out of the run.
        {{e[1], e[2]}, e[1], e[2], joints[1][0], joints[2][1]},
    };
    for (const auto& r : runs) {
        EXPECT_TRUE(UElementSelection::GetFirstLastTrackFromSection(r.run, &a, &b, &ja, &jb));
        EXPECT_EQ(a, r.a);
        EXPECT_EQ(b, r.b);
        EXPECT_EQ(ja, r.ja);
        EXPECT_EQ(jb, r.jb);
    }

    // Closed into a loop: no end.
    joints[2][1]->ConnectToJoint(joints[0][0]);
    // The last run above left a at e[1], so the null found next shows that the function resets it
    // on failure. The joint outputs may be null when they are not wanted.
    EXPECT_FALSE(UElementSelection::GetFirstLastTrackFromSection(e, &a, &b, nullptr, nullptr));
    EXPECT_EQ(a, nullptr);
    // A set rather than the vector, so that each neighbour can be looked up without a search
    // through the run.
    const std::unordered_set<const CDDItem*> within(e.begin(), e.end());
    // Both neighbours of the middle piece belong to the set, so no connection leads outside.
    EXPECT_TRUE(UElementSelection::ConnectedOnlyWithinSelection(e[1], nullptr, within));

    // Fewer than two: true, nothing touched; no output for a track: refused.
    a = e[1];
    EXPECT_TRUE(UElementSelection::GetFirstLastTrackFromSection({e[0]}, &a, &b, nullptr, nullptr));
    EXPECT_EQ(a, e[1]);
    EXPECT_FALSE(UElementSelection::GetFirstLastTrackFromSection(e, nullptr, &b, nullptr, nullptr));
    // Nothing was cleared since the start of the test, so the single alert also shows that neither
    // the closed loop nor the short run raised one.
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].text, "Invalid handle to track A detected, aborting calculation.");
}
} // namespace

namespace
{
TEST_F(UElementSelectionTest, SelectAllConnectedKeepsOnlyTheSelectableRunSelected)
{
    // 0-1-2 a run of track, 2 on a locked layer; 3 alone.
    const std::vector<CDDItem*> e{Add(*StraightElement(188.0), 100, 100), Add(*StraightElement(188.0), 300, 100),
                                  Add(*StraightElement(188.0), 500, 100), Add(*StraightElement(188.0), 100, 500)};
    // The layer is locked only further down, after piece 2 has been moved onto it.
    CLayer* locked = Worksheet().GetLayerList()->AddLayer("Locked");
    std::vector<std::vector<CJoint*>> joints(3);
    for (int i = 0; i < 3; ++i) {
        e[i]->GetJoints(joints[i], true);
        ASSERT_EQ(joints[i].size(), 2u);
    }
    joints[0][1]->ConnectToJoint(joints[1][0]);
    joints[1][1]->ConnectToJoint(joints[2][0]);
    e[2]->GetElement()->SetLayer(locked);
    locked->SetLocked(true);
    // Gives a known empty selection, which the next call relies on: without a start element and
    // without a selected one there is nothing to begin from, and the result is 0.
    for (CDDItem* pane : e) {
        pane->Deselect(1);
    }

    EXPECT_EQ(UElementSelection::SelectAllConnected(e, nullptr), 0);
    EXPECT_EQ(SelectionOf(e), (std::vector<bool>{false, false, false, false}));

    const struct
    {
        CDDItem* start;
        std::vector<bool> selectedBefore;
        int found;
        std::vector<bool> selectedAfter;
    } cases[] = {
        {e[0], {false, false, false, true}, 3, {true, true, false, false}},
        // Without a start: from the first selected element.
        {nullptr, {false, true, false, true}, 3, {true, true, false, false}},
        {nullptr, {false, false, false, true}, 1, {false, false, false, true}},
    };
    for (const auto& c : cases) {
        SetSelection(e, c.selectedBefore);
        EXPECT_EQ(UElementSelection::SelectAllConnected(e, c.start), c.found);
        EXPECT_EQ(SelectionOf(e), c.selectedAfter);
    }
}
} // namespace
