/*
 * Sends control-clicks to windows that carry a CQVCMAttachment and checks which commands the
 * contextual menu offers and what choosing one does. A headless menu stands in for the real one:
 * it keeps the items it was last given, and a scripted step can choose among them while it is
 * open. The results are then read from the worksheet, the clipboard, the joint selector or the
 * preferences. Menu, clipboard, EData and click state are global, so the fixture sets them up
 * before a test and puts them back after it.
 */
#include "app/AppFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "platform/framework/CEventScript.h"
#include "platform/framework/CHeadlessContextMenu.h"
#include "platform/framework/IContextMenu.h"
#include "platform/framework/LMenu.h"
#include "platform/system/services/IClipboard.h"
#include "ui/canvas/Menus/CQVCMAttachment.h"
#include "ui/canvas/Menus/ContextCommands.h"

#include <algorithm>
#include <functional>

namespace
{
// The worksheet window 1000 with the canvas 1001 filling it and the contextual menu.
class QVContextMenuTest : public CAppFixture
{
protected:
    void SetUp() override
    {
        CAppFixture::SetUp();
        // Remembered before the headless menu replaces it, so that TearDown can install it again
        // for the tests that follow.
        mQtMenu = &ContextMenu::Get();
        ContextMenu::Install(&ContextMenu::DefaultInstance());
        ContextMenu::DefaultInstance().Reset();
        Clipboard::Get().Clear();
        SWindowInfo info;
        info.windowID = CQVWindows::kWorksheetWindow;
        info.bounds = SRect32{0, 0, 1200, 900};
        mWorksheetWindow = std::make_unique<LWindow>(info, mApplication.get());
        SPaneInfo pane;
        pane.paneID = 1001;
        pane.width = 1200;
        pane.height = 900;
        auto canvas = std::make_unique<LView>(pane, SViewInfo{{4000, 4000}});
        // Taken before the move below, which leaves the local pointer empty. The window owns the
        // canvas; EData only points to it.
        EData.edCanvas = canvas.get();
        mWorksheetWindow->AdoptSubPane(std::move(canvas));
        auto commands = std::make_unique<LMenu>(0, "");
        // The one command from outside the attachment's own entries; the expected lists below end
        // with it as 2606.
        commands->AppendCommand("Arrange Windows", 2606);
        mWorksheetWindow->AdoptAttachment(std::make_unique<CQVCMAttachment>(std::move(commands)));
        mWorksheetWindow->Show();
        mWorksheetWindow->Select();
        LCommander::SwitchTarget(mApplication.get());
    }

    void TearDown() override
    {
        CDDItem::sActiveItem = nullptr;
        EData.edWorksheet.reset();
        // Cleared before the window goes, because the window owns the canvas and the global
        // pointer would be left dangling.
        EData.edCanvas = nullptr;
        mWorksheetWindow.reset();
        Clipboard::Get().Clear();
        ContextMenu::DefaultInstance().Reset();
        ContextMenu::Install(mQtMenu);
        CQVCMAttachment::ResetClickState();
        CAppFixture::TearDown();
    }

    static CHeadlessContextMenu& Menu() { return ContextMenu::DefaultInstance(); }

    // A contextual click at the port point while the user does what is given (nothing:
    // the menu is cancelled); the commands the menu offered.
    std::vector<CommandT> ContextClick(const SPoint32& point, std::function<void()> user = {})
    {
        CEventScript script;
        if (user) {
            script.Then(user);
        }
        // The script has to be in place before the click, as its step runs while HandleClick has
        // the menu open. It is a local, so the event loop must let go of it before this method
        // returns.
        EventLoop::Get().PlayScript(&script);
        mWorksheetWindow->HandleClick(CEventScript::MakeMouseEvent(*mWorksheetWindow, mouseDown, point, controlKey),
                                      point);
        EventLoop::Get().PlayScript(nullptr);
        std::vector<CommandT> commands;
        for (const SMenuCommandItem& item : Menu().GetLastItems()) {
            // Separators become 0, so one list shows both entries and grouping: {0, 2606} is a
            // separator followed by Arrange Windows.
            commands.push_back(item.separator ? 0 : item.command);
        }
        return commands;
    }

    // The port point of the element's polygon point.
    static SPoint32 PolyPoint(CDDItem* pane, int index)
    {
        // Works only for elements whose first geometry is a CPolyBIG, as with the polygons and
        // flex tracks here; for others the cast gives null.
        auto* polygon = dynamic_cast<CPolyBIG*>(pane->GetElement()->GetBIGAtIndex(0));
        std::vector<CPoint> rotated;
        polygon->CalculateRotatedPointPositions(rotated, 1.0, 0.0);
        CPoint origin;
        pane->GetScaledPosition(origin);
        // Adding 0.5 before the cast rounds to the nearest pixel, 349.6 to 350, which holds for
        // coordinates that are not negative.
        return SPoint32{std::int32_t(origin.x + rotated[index].x + 0.5),
                        std::int32_t(origin.y + rotated[index].y + 0.5)};
    }

    static bool Has(const std::vector<CommandT>& commands, CommandT command)
    {
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    }

    std::unique_ptr<LWindow> mWorksheetWindow;
    IContextMenu* mQtMenu = nullptr;
};
} // namespace

TEST_F(QVContextMenuTest, TheEmptyWorksheetOffersPasteOnlyWithElementsOnTheClipboard)
{
    EXPECT_EQ(ContextClick({600, 600}), (std::vector<CommandT>{0, 2606}));
    // Far from the click at 600, 600, which therefore still meets empty worksheet; only the
    // clipboard differs from the first click.
    Add(*ElementBuilders::Circle(5.0), 100, 100);
    UItemVecOperations::ItemVectorToClipboard({Worksheet().GetElements()[0]}, true);
    EXPECT_EQ(ContextClick({600, 600}), (std::vector<CommandT>{cmd_CMPaste, 0, 2606}));
    EXPECT_EQ(CQVCMAttachment::GetClickedPane(), nullptr) << "forgotten when the menu closed";
}

TEST_F(QVContextMenuTest, PolygonPointsOfferTheEntriesTheirShapeAllows)
{
    struct SCase
    {
        const char* name;
        // A function, so that each pass of the loop builds its own geometry.
        std::function<std::unique_ptr<CCompositeItemGeometry>()> make;
        int point;
        bool del;
        bool insert;
    };
    const std::vector<CPoint> three{{0, 0, 0}, {100, 60, 0}, {200, 0, 0}};
    const std::vector<CPoint> five{{0, 0, 0}, {50, 60, 0}, {100, 0, 0}, {150, 60, 0}, {200, 0, 0}};
    // The last two columns are delete and insert. Points that may not become fewer (the 3-point
    // flex track, the line) offer no delete, the 5-point flex track offers no insert, and its end
    // offers neither.
    const SCase cases[] = {
        {"middle of a 3-point flex track", [&] { return ElementBuilders::Flex(three); }, 1, false, true},
        {"end of a 5-point flex track", [&] { return ElementBuilders::Flex(five); }, 0, false, false},
        {"inner point of a 5-point flex track", [&] { return ElementBuilders::Flex(five); }, 2, true, false},
        {"point of a 2-point line",
         [] {
             return ElementBuilders::Polygon({{0, 0, 0}, {100, 50, 0}}, kPolySubTypeLine);
         },
         1, false, true},
        {"point of a triangle", [&] { return ElementBuilders::Polygon(three); }, 2, true, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case puts its element at 300, 300, so a fresh worksheet keeps the previous one from
        // lying under the click.
        EData.edWorksheet = std::make_unique<CWorksheet>();
        // PolyPoint applies no zoom to the points, so they are where it says only at a factor of
        // 1.
        Worksheet().SetZoomFactor(1.0);
        CDDItem* pane = Add(*c.make(), 300, 300);
        const auto commands = ContextClick(PolyPoint(pane, c.point));
        // Shows that the click met the element; without it, a missing polygon entry could just
        // mean a missed click.
        EXPECT_TRUE(Has(commands, cmd_CMMoveDialog)) << "an element menu";
        EXPECT_EQ(Has(commands, cmd_CMDeletePolyPoint), c.del);
        EXPECT_EQ(Has(commands, cmd_CMInsertPolyPointBefore), c.insert);
        EXPECT_EQ(Has(commands, cmd_CMInsertPolyPointAfter), c.insert);
    }
}

TEST_F(QVContextMenuTest, InsertingAndDeletingAPolygonPointIsOneAction)
{
    CDDItem* pane = Add(*ElementBuilders::Polygon({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}), 300, 300);
    auto* polygon = dynamic_cast<CPolyBIG*>(pane->GetElement()->GetBIGAtIndex(0));
    ContextClick(PolyPoint(pane, 1), [] { Menu().ChooseCommand(cmd_CMInsertPolyPointAfter); });
    EXPECT_EQ(polygon->GetNumberOfPoints(), 4);
    ContextClick(PolyPoint(pane, 0), [] { Menu().ChooseCommand(cmd_CMDeletePolyPoint); });
    EXPECT_EQ(polygon->GetNumberOfPoints(), 3);
    // One Undo takes back the deletion alone: the points went 3, 4, 3 and return to 4, not to the
    // first 3.
    App().ProcessCommand(cmd_Undo);
    EXPECT_EQ(polygon->GetNumberOfPoints(), 4);
}

TEST_F(QVContextMenuTest, AJointEntryStartsTheSelectionWithTheJointPicked)
{
    CDDItem* pane = Add(*ElementBuilders::StraightElement(200.0), 300, 300);
    CJoint* joint = JointsOf(pane)[1];
    const SPoint32 at{std::int32_t(joint->GetAbsolutePos().x), std::int32_t(joint->GetAbsolutePos().y)};
    // The joint clicked on is already the first one picked when the command starts the selection,
    // so the user need not click it again.
    const auto commands = ContextClick(at, [] { Menu().ChooseCommand(cmd_CMJoinWithFlexTrack); });
    EXPECT_TRUE(Has(commands, cmd_CMJoinWithTracks));
    EXPECT_TRUE(Has(commands, cmd_CMConnectByMoving));
    EXPECT_EQ(CJointSelector::Instance().GetMode(), CJointSelector::kJoinWithFlexTrack);
    ASSERT_EQ(CJointSelector::Instance().GetNumberOfJoints(), 1u);
    EXPECT_EQ(CJointSelector::Instance().GetJoint(0), joint);
    EXPECT_EQ(StatusText(), Text300(39));
    // Away from the joints: no joint entries.
    CJointSelector::Instance().SelectJoint(nullptr);
    // 100 is half the element's length of 200, well away from the joint clicked before.
    EXPECT_FALSE(Has(ContextClick({at.h - 100, at.v}), cmd_CMJoinWithFlexTrack));
}

TEST_F(QVContextMenuTest, CopyAndDeleteTheClickedElement)
{
    CDDItem* pane = Add(*ElementBuilders::StraightElement(200.0), 300, 300);
    const auto joints = JointsOf(pane);
    // Halfway between the two joints, so that the click meets the element and not a joint.
    const SPoint32 edge{std::int32_t((joints[0]->GetAbsolutePos().x + joints[1]->GetAbsolutePos().x) / 2),
                        std::int32_t((joints[0]->GetAbsolutePos().y + joints[1]->GetAbsolutePos().y) / 2)};
    ContextClick(edge, [] { Menu().ChooseCommand(cmd_CMCopyElement); });
    EXPECT_TRUE(Clipboard::Get().HasData(UItemVecOperations::kItemFlavour));
    EXPECT_EQ(Worksheet().GetElements().size(), 1u);
    ContextClick(edge, [] { Menu().ChooseCommand(cmd_CMDeleteElement); });
    EXPECT_TRUE(Worksheet().GetElements().empty());
    App().ProcessCommand(cmd_Undo);
    EXPECT_EQ(Worksheet().GetElements().size(), 1u);
    (void)pane;
}

TEST_F(QVContextMenuTest, NoMenuWhileAShapeIsDrawnOrATemporaryToolIsOn)
{
    CDDItem* pane = Add(*ElementBuilders::Circle(20.0), 300, 300);
    CDDItem::sActiveItem = pane;
    ContextClick({600, 600});
    EXPECT_EQ(Menu().GetPopUpCount(), 0);
    // Lifted before the tool is tried, so that each of the two conditions is seen to hold back the
    // menu by itself.
    CDDItem::sActiveItem = nullptr;
    CToolMode::Instance().SetTemporaryMode(kToolHand);
    ContextClick({600, 600});
    EXPECT_EQ(Menu().GetPopUpCount(), 0);
    CToolMode::Instance().RestoreMode();
    ContextClick({600, 600});
    // The same click now opens the menu, so the zeros above did not come from clicks that went
    // astray.
    EXPECT_EQ(Menu().GetPopUpCount(), 1);
}

TEST_F(QVContextMenuTest, EachWindowOffersItsOwnEntries)
{
    struct SCase
    {
        PaneIDT window;
        std::vector<CommandT> commands;
    };
    // The windows differ only in their ID, which therefore decides the entries. An ID the
    // attachment does not know, 7000, gets no menu items, not even Arrange Windows.
    const SCase cases[] = {
        {CQVWindows::kRailsetPalette, {cmd_CMRailsetInfo, 0, cmd_CMOpenInEditor, 0, 2606}},
        {CQVWindows::kToolbar, {cmd_CMLargeIconsOn, 0, 3503, 3504, 3505, 3506, 3507, 3508, 0, 2606}},
        {CQVWindows::kColorPalette, {2606}},
        {CQVWindows::kLayerPalette, {2606}},
        {CQVWindows::kInformationWindow, {2606}},
        {7000, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.window);
        // Forgets the previous window's items, which would otherwise be read again for the window
        // that offers none.
        Menu().Reset();
        SWindowInfo info;
        info.windowID = c.window;
        info.bounds = SRect32{0, 0, 300, 200};
        LWindow window(info, mApplication.get());
        auto commands = std::make_unique<LMenu>(0, "");
        commands->AppendCommand("Arrange Windows", 2606);
        window.AdoptAttachment(std::make_unique<CQVCMAttachment>(std::move(commands)));
        window.Show();
        // An empty script: nothing is chosen and the menu is cancelled. ContextClick cannot be
        // used here, as it clicks the worksheet window.
        CEventScript script;
        EventLoop::Get().PlayScript(&script);
        const SPoint32 point{10, 10};
        window.HandleClick(CEventScript::MakeMouseEvent(window, mouseDown, point, controlKey), point);
        EventLoop::Get().PlayScript(nullptr);
        std::vector<CommandT> offered;
        for (const SMenuCommandItem& item : Menu().GetLastItems()) {
            offered.push_back(item.separator ? 0 : item.command);
            // The toolbar's groups are all shown unless the preferences say otherwise.
            if (item.command >= 3503 && item.command <= 3508) {
                EXPECT_EQ(item.mark, kMenuCheckMark) << item.command;
            }
        }
        EXPECT_EQ(offered, c.commands);
    }
}

TEST_F(QVContextMenuTest, TheToolbarEntriesSwitchTheirPreferences)
{
    EXPECT_FALSE(CQVCMAttachment::ReadPreference(kToolbarLargeIconsKey, false));
    App().ProcessCommand(cmd_CMLargeIconsOn);
    EXPECT_TRUE(CQVCMAttachment::ReadPreference(kToolbarLargeIconsKey, false));
    App().ProcessCommand(cmd_CMLargeIconsOff);
    // The second argument is what an unset preference reads as. Passing the opposite of the
    // expected value proves that the command stored it.
    EXPECT_FALSE(CQVCMAttachment::ReadPreference(kToolbarLargeIconsKey, true));

    // The show commands are consecutive, and the one at offset 2 switches the Edit group. View,
    // not touched, still reads as its default.
    App().ProcessCommand(cmd_CMToolbarShowFile + 2);
    EXPECT_FALSE(CQVCMAttachment::ReadPreference("QVToolbarShowEdit", true));
    EXPECT_TRUE(CQVCMAttachment::ReadPreference("QVToolbarShowView", true));
    // The same command switches back; the default false shows that true is now stored, not merely
    // unset.
    App().ProcessCommand(cmd_CMToolbarShowFile + 2);
    EXPECT_TRUE(CQVCMAttachment::ReadPreference("QVToolbarShowEdit", false));
}
