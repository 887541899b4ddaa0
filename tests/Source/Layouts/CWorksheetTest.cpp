/*
 * Exercises the worksheet in memory: what a new one takes from the preferences, and how resizing,
 * adding, removing, reordering, grouping and restoring change its elements. Elements go in and
 * come out as unique_ptr, while raw pointers from Add or AddCircles are kept to identify them.
 * Several tests offer items or groups the worksheet does not hold, which have to be turned down
 * without changing it. Groups are compared as the ints of SerializeGroups, which number elements
 * by their current place, so a reordering shows in them. The last test follows the size of the
 * canvas image.
 */
#include "Source/Layouts/CWorksheet.h"

#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Groups/UGroups.h"
#include "Source/Stock/CWorksheetStatistics.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "support/ElementBuilders.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace ElementBuilders;

namespace
{
using CWorksheetTest = WorksheetFixture;

TEST_F(CWorksheetTest, NewWorksheetTakesThePreferences)
{
    const std::string& domain = Program::Identity().identifier;
    VKUPrefsValue::WriteValue("QVWSDefaultZoom", domain, 3);
    VKUPrefsValue::WriteValue("QVDefaultWSShowElmNames", domain, true);
    VKUPrefsValue::WriteValue("QVDefaultWSWidth", domain, 1234);
    // The preferences are read during construction, so they have to be written before it and can
    // be set back before the checks. ShrinkingDeletesWhatNoLongerFits expects a width of 3000.
    CWorksheet ws;
    VKUPrefsValue::WriteValue("QVWSDefaultZoom", domain, 50);
    VKUPrefsValue::WriteValue("QVDefaultWSShowElmNames", domain, false);
    VKUPrefsValue::WriteValue("QVDefaultWSWidth", domain, 3000);

    // The 3 written above is raised to 5 percent, and the factor is 5 / 100 = 0.05.
    EXPECT_EQ(ws.Settings().zoomPercent, 5);
    EXPECT_DOUBLE_EQ(ws.GetZoomFactor(), 0.05);
    EXPECT_EQ(ws.Settings().displayFlags, 1 + 2 + 4 + 32 + 64);
    EXPECT_EQ(ws.GetExtent().right, 1234.0);
    EXPECT_EQ(ws.Settings().saveDate, "-");
    EXPECT_EQ(ws.Settings().texture, -1);
    EXPECT_EQ(ws.GetLayerList()->GetNumberOfLayers(), 1);
    EXPECT_STREQ(ws.GetLayerList()->GetActiveLayer()->GetName(), "Layer 1");
    EXPECT_EQ(ws.GetFSSpec(), nullptr);
}

TEST_F(CWorksheetTest, NameTextSize)
{
    // The size is not simply proportional to the zoom: index 0 gives 48 at 2.0, but at 0.05 it
    // gives 9, not 48 / 40 = 1.2.
    const struct
    {
        double zoom;
        int index, size;
    } cases[] = {{1.0, 4, 9}, {2.0, 0, 48}, {1.0, 2, 12}, {0.05, 0, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(CWorksheet::CalcNameTextSize(c.zoom, c.index), c.size) << c.zoom << " " << c.index;
    }
    Worksheet().SetZoomFactor(2.0);
    Worksheet().SetTextZoomIndex(0);
    EXPECT_EQ(EData.edNameTextSize, 48);
}

TEST_F(CWorksheetTest, ShrinkingDeletesWhatNoLongerFits)
{
    Add(*Circle(10.0), 100.0, 100.0);
    Add(*Circle(10.0), 1500.0, 100.0);
    Add(*Circle(10.0), 100.0, 1500.0);
    // This only counts: the elements at x = 1500 and y = 1500 would go, but all three are still
    // there. SetWidthHeight returns the same 2 and does delete them.
    EXPECT_EQ(Worksheet().CountItemsLostByResize(1000, 1000), 2);
    EXPECT_EQ(Worksheet().GetElements().size(), 3u);
    EXPECT_EQ(Worksheet().GetExtent().right, 3000.0);
    EXPECT_EQ(Worksheet().SetWidthHeight(1000, 1000), 2);
    EXPECT_EQ(Worksheet().GetElements().size(), 1u);
    // The border itself is inside.
    EXPECT_TRUE(Worksheet().PointIsWithinWSBounds({1000.0, 1000.0, 0.0}));
    EXPECT_FALSE(Worksheet().PointIsWithinWSBounds({1000.5, 0.0, 0.0}));
}

TEST_F(CWorksheetTest, ElementsComeAndGoWithTheirStatisticsAndJoints)
{
    CDDItem* straight = Add(*StraightElement(188.0, "G1"), 100.0, 100.0);
    // Starts at 100 + 188 = 288, where the first one ends. Each straight still counts its own two
    // joints, which makes 4, and the circle adds none.
    Add(*StraightElement(188.0, "G1"), 288.0, 100.0);
    Add(*Circle(10.0), 100.0, 500.0);
    CWorksheetStatistics& stats = *Worksheet().GetStatistics();
    EXPECT_EQ(stats.GetItemUsage("", "G1"), 2);
    EXPECT_EQ(CWSJointsManager::Instance()->GetNumberOfJoints(), 4);

    // Never added, so RemoveItem has nothing to give back, and the usage of G1 stays at 2 although
    // the stranger has that name.
    CDDItem stranger(nullptr, 0.0, 0.0, StraightElement(10.0, "G1").get());
    EXPECT_EQ(Worksheet().RemoveItem(&stranger), nullptr);
    EXPECT_EQ(stats.GetItemUsage("", "G1"), 2);

    std::unique_ptr<CDDItem> removed = straight->RemoveFromWorksheet(1);
    ASSERT_EQ(removed.get(), straight);
    EXPECT_EQ(stats.GetItemUsage("", "G1"), 1);
    EXPECT_EQ(CWSJointsManager::Instance()->GetNumberOfJoints(), 2);
    EXPECT_EQ(Worksheet().GetElements().size(), 2u);
}

TEST_F(CWorksheetTest, ReorderingRefusesStrangers)
{
    CDDItem* a = Add(*Circle(10.0), 100.0, 100.0);
    CDDItem* b = Add(*Circle(10.0), 200.0, 100.0);
    Worksheet().MoveItemToBegin(b);
    EXPECT_EQ(Worksheet().GetElements().front(), b);
    Worksheet().MoveItemToEnd(b);
    EXPECT_EQ(Worksheet().GetElements().back(), b);
    Worksheet().MoveItemToIndex(b, 0);
    EXPECT_EQ(Worksheet().GetIndexOfItem(a), 1);
    CDDItem stranger(nullptr, 0.0, 0.0, Circle(5.0).get());
    Worksheet().MoveItemToEnd(&stranger);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].text.find("MoveItemToEnd"), std::string::npos);
    EXPECT_EQ(Worksheet().GetElements().size(), 2u);
}

TEST_F(CWorksheetTest, InsertedElementsGoOnTheActiveLayerUnlessKept)
{
    CLayerList& layers = *Worksheet().GetLayerList();
    CLayer* first = layers.GetLayerAtIndex(0);
    // The added layer becomes the active one, so elements move from first to it unless keep is
    // true.
    CLayer* active = layers.AddLayer("Second");
    for (bool keep : {false, true}) {
        std::vector<std::unique_ptr<CDDItem>> items;
        for (int i = 0; i < 2; ++i) {
            auto e = Circle(10.0);
            e->SetLayer(first);
            items.push_back(std::make_unique<CDDItem>(nullptr, 100.0 * (i + 1), 100.0, e.get()));
        }
        const std::size_t before = Worksheet().GetElements().size();
        // Takes the items over and leaves the vector empty. The second round appends to the items
        // of the first, so the checks start at before.
        Worksheet().InsertItemVec(items, false, keep);
        EXPECT_TRUE(items.empty());
        ASSERT_EQ(Worksheet().GetElements().size(), before + 2);
        for (std::size_t i = before; i < before + 2; ++i) {
            EXPECT_EQ(Worksheet().GetElements()[i]->GetElement()->GetLayer(), keep ? first : active);
        }
        // Only the last inserted is selected.
        EXPECT_FALSE(Worksheet().GetElements()[before]->IsSelected());
        EXPECT_TRUE(Worksheet().GetElements()[before + 1]->IsSelected());
    }
}

TEST_F(CWorksheetTest, GroupBookkeepingRefusesStrangersAndDuplicates)
{
    const std::vector<CDDItem*> e = AddCircles(2);
    CGroup* group = UGroups::CreateGroupFromItemVec(&Worksheet(), e);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(Worksheet().ContainsGroup(group));
    // A second unique_ptr to a group the worksheet already owns: AddGroup has to give the pointer
    // back without deleting the group, which is still used below.
    EXPECT_EQ(Worksheet().AddGroup(std::unique_ptr<CGroup>(group)), group);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].text, "Attempt to add group twice in CWorksheet::AddGroup()");
    EXPECT_EQ(Worksheet().GetNumberOfGroups(), 1);

    CGroup stranger;
    EXPECT_EQ(Worksheet().RemoveGroup(&stranger), nullptr);
    ASSERT_EQ(Alerts().size(), 2u);
    EXPECT_EQ(Alerts()[1].text, "Group not found in CWorksheet::RemoveGroup()");

    // Also cuts the elements' links, or e[0] would keep a pointer to a group that is gone.
    Worksheet().ClearGroupVec();
    EXPECT_EQ(Worksheet().GetNumberOfGroups(), 0);
    EXPECT_EQ(e[0]->GetGroup(), nullptr);
}

TEST_F(CWorksheetTest, GroupsFollowTheirElementsWhereverTheyMove)
{
    const std::vector<CDDItem*> e = AddCircles(4);
    // P (0, 1) in R; Q (2, 3).
    ASSERT_TRUE(Worksheet().DeserializeGroups({3, 2, 2, 0, 1, 0, -1, 2, 2, 3, 0, -1, 0, 1, 0}));
    // Each step works on the result of the one before. Moving e[3] to the front gives the order
    // e3, e0, e1, e2, so P's 0, 1 become 1, 2 and Q's 2, 3 become 3, 0. The removed step releases
    // e[2], which keeps it alive until the next step hands it back. Deleting e[1] leaves e3, e0,
    // e2, so P lists 1 and Q lists 2, 0.
    const struct
    {
        const char* what;
        std::function<void()> change;
        std::vector<int> groups;
    } steps[] = {
        {"reordered", [&] { Worksheet().MoveItemToBegin(e[3]); }, {3, 2, 2, 1, 2, 0, -1, 2, 3, 0, 0, -1, 0, 1, 0}},
        // Taken out (a drag, an undoable delete): left out of the vector, still grouped.
        {"removed",
         [&] { (void)Worksheet().RemoveItemVec({e[2]}).front().release(); },
         {3, 2, 2, 1, 2, 0, -1, 1, 0, 0, -1, 0, 1, 0}},
        {"back",
         [&] { Worksheet().AddItem(std::unique_ptr<CDDItem>(e[2])); },
         {3, 2, 2, 1, 2, 0, -1, 2, 3, 0, 0, -1, 0, 1, 0}},
        {"deleted",
         [&] {
             std::vector<CDDItem*> gone{e[1]};
             Worksheet().DeleteItemVec(gone);
         },
         {3, 2, 1, 1, 0, -1, 2, 2, 0, 0, -1, 0, 1, 0}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        std::vector<int> ints;
        Worksheet().SerializeGroups(ints);
        EXPECT_EQ(ints, step.groups);
    }
    EXPECT_EQ(e[2]->GetGroup(), e[3]->GetGroup());
}

TEST_F(CWorksheetTest, RemovedElementsComeBackInTheirPlaces)
{
    const std::vector<CDDItem*> e = AddCircles(4);
    CDDItem stranger(nullptr, 0.0, 0.0, Circle(5.0).get());
    // The result has a slot for each request, in the same order. The stranger's stays null, and
    // e[2], asked for twice, is handed over once, in its last slot, so that no two unique_ptrs own
    // it.
    std::vector<std::unique_ptr<CDDItem>> removed = Worksheet().RemoveItemVec({e[2], &stranger, e[0], e[2]});
    ASSERT_EQ(removed.size(), 4u);
    EXPECT_EQ(removed[0], nullptr);
    EXPECT_EQ(removed[1], nullptr);
    EXPECT_EQ(removed[2].get(), e[0]);
    EXPECT_EQ(removed[3].get(), e[2]);
    EXPECT_EQ(Worksheet().GetElements(), (std::vector<CDDItem*>{e[1], e[3]}));
    EXPECT_EQ(CWSJointsManager::Instance()->GetNumberOfJoints(), 0);
}

TEST_F(CWorksheetTest, ABackupRestoresElementsAndNestedGroups)
{
    CLayer* second = Worksheet().GetLayerList()->AddLayer("Second");
    const std::vector<CDDItem*> e = AddCircles(4);
    e[3]->GetElement()->SetLayer(second);
    const std::vector<int> nested{3, 2, 2, 0, 1, 0, 2, 1, 2, 0, -1, 0, 2, 0, 1};
    ASSERT_TRUE(Worksheet().DeserializeGroups(nested));
    std::vector<std::unique_ptr<CDDItem>> backup;
    std::vector<int> groups;
    // The backup holds elements without groups or registered joints; the ints alone carry the
    // grouping, by place in the vector.
    Worksheet().BackupGroupAndItemVec(backup, groups);
    EXPECT_EQ(groups, nested);
    ASSERT_EQ(backup.size(), 4u);
    EXPECT_EQ(backup[0]->GetGroup(), nullptr);
    EXPECT_FALSE(backup[0]->HasRegisteredJoints());

    // The whole-layout edit, then its undo.
    Worksheet().ClearItemVec();
    Worksheet().ClearGroupVec();
    AddCircles(1)[0]->Select(1);
    CServiceRecorder::Instance().Clear();
    // The ints name elements 0 to 2, which an empty vector can't supply: that raises one alert and
    // leaves the circle in place.
    Worksheet().RestoreGroupAndItemVec({}, groups);
    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Worksheet().GetElements().size(), 1u);

    Worksheet().RestoreGroupAndItemVec(backup, groups);
    const std::vector<CDDItem*>& back = Worksheet().GetElements();
    ASSERT_EQ(back.size(), 4u);
    std::vector<int> again;
    Worksheet().SerializeGroups(again);
    EXPECT_EQ(again, nested);
    for (std::size_t i = 0; i < back.size(); ++i) {
        // The worksheet holds objects of its own, not the ones in the backup.
        EXPECT_NE(back[i], backup[i].get());
        EXPECT_FALSE(back[i]->IsSelected());
        EXPECT_TRUE(back[i]->HasRegisteredJoints());
        EXPECT_EQ(back[i]->GetElement()->GetPosition().x, 100.0 + 100.0 * static_cast<double>(i));
    }
    EXPECT_EQ(back[3]->GetElement()->GetLayer(), second);
    EXPECT_EQ(back[0]->GetGroup()->GetRootGroup(), back[2]->GetGroup()->GetParentGroup());
}

TEST_F(CWorksheetTest, ThreeDParameters)
{
    std::vector<float> parms(5);
    Worksheet().GetOGLParms(parms);
    EXPECT_EQ(parms, (std::vector<float>{0, 0, 3000, 0, 0}));
    parms[2] = 1500.0f;
    Worksheet().SetOGLParms(parms);
    EXPECT_EQ(Worksheet().Settings().oglParms[2], 1500.0f);
}
} // namespace

namespace
{
using CWorksheetCanvasTest = CanvasWorksheetFixture;

TEST_F(CWorksheetCanvasTest, TheCanvasImageFollowsTheSizeWithoutWrappingRound)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The image is the worksheet size times the zoom, cut to whole pixels: 1001 * 2.5 = 2502.5
    // gives 2502, and 3 * 2.5 = 7.5 gives 7. 2,000,000 * 2000 = 4,000,000,000 exceeds
    // 2,147,483,647, so that width stops at the limit, while its height is still 1000 * 2000.
    const struct
    {
        double zoom;
        int width, height;
        std::int32_t imageWidth, imageHeight;
    } cases[] = {
        {1.0, 3000, 2000, 3000, 2000},
        {2.5, 1001, 3, 2502, 7},
        // 2,000,000 mm at 2,000 pixels a millimetre is beyond 32 bits: the largest image.
        {2000.0, 2000000, 1000, kMax, 2000000},
        {20.0, kMax, kMax, kMax, kMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        Worksheet().SetZoomFactor(c.zoom);
        Worksheet().SetWidthHeight(c.width, c.height);
        EXPECT_EQ(mCanvas.GetImageSize(), (SDimension32{c.imageWidth, c.imageHeight}));
        // Only the image is limited; the worksheet keeps its full width.
        EXPECT_EQ(Worksheet().GetExtent().right, static_cast<double>(c.width));
    }
}
} // namespace
