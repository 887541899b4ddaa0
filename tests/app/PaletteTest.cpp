/*
 * Checks how the palette fills itself from library files and keeps its popups, count, zoom and
 * current piece in step with them. A typical test writes libraries, makes a palette, loads one and
 * reads the result from the buttons, the panes or the recorded alerts. LoadRailSetToPalette loads
 * one named file, while RestoreRailset also sets the popups and falls back to their first entry
 * when the file is missing. Setting a popup's value sends a message through the fixture's
 * listener, which makes the palette filter or load again. Where files are written after the
 * palette was made, the folder singleton is reset before loading.
 */
#include "PaletteFixture.h"

#include "Source/Layouts/LayoutIds.h"
#include "app/Palette/CRSPaletteActionWindows.h"
#include "platform/framework/CHeadlessContextMenu.h"
#include "platform/framework/LMenu.h"
#include "platform/framework/ResourceFile.h"
#include "platform/qt/CQtEventScript.h"
#include "platform/system/services/IFileChooser.h"
#include "ui/toolkit/controls/CLargeStringPane.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace
{
using PaletteTest = PaletteFixture;

TEST_F(PaletteTest, AnOddCountLeavesTheLastPieceAloneInTheLeftColumn)
{
    MakeLibrary("Five.rset", Pieces(5));
    MakeVertical();
    ASSERT_TRUE(mPalette->LoadRailSetToPalette("Five.rset"));

    const std::int32_t side = CRSPalette::ButtonSide();
    EXPECT_EQ(side, 75);
    ASSERT_EQ(mPalette->GetPlacedCount(), 5);
    // The columns start at 1 and 76 and the rows at 0, 76 and 152. The fifth piece takes the left
    // place of the third row, and the image is 3 * 76 = 228 high although that row is half empty.
    const SPoint32 expected[] = {{1, 0}, {side + 1, 0}, {1, side + 1}, {side + 1, side + 1}, {1, 2 * (side + 1)}};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(Control(i), nullptr) << i;
        EXPECT_EQ(Control(i)->GetLocationInSuperImage().h, expected[i].h) << i;
        EXPECT_EQ(Control(i)->GetLocationInSuperImage().v, expected[i].v) << i;
    }
    EXPECT_EQ(Control(5), nullptr);
    EXPECT_EQ(mPalette->GetScrolledView()->GetImageSize().height, 3 * (side + 1));
    EXPECT_EQ(mPalette->GetScrolledView()->GetImageSize().width, 2 * (side + 1) + 3);
    EXPECT_EQ(VKUPP::GetPaneDesc(&PaletteWindow(), CRSPalette::kCountPane), "5 elements");
    // The first button is on and its piece the current palette element.
    EXPECT_EQ(Control(0)->GetValue(), 1);
    EXPECT_EQ(CurrentName(), "P1");
}

TEST_F(PaletteTest, OnePieceMakesAnImageOneRowHighAndTheWindowStopsAboveTheScreenBottom)
{
    MakeLibrary("One.rset", Pieces(1));
    // Forty pieces in two columns make 20 rows of 76, or 1520 pixels. That is more than the 1200
    // the screen has, so the window has to stop early and leave the rest to scrolling.
    MakeLibrary("Many.rset", Pieces(40));
    MakeVertical();
    ASSERT_TRUE(mPalette->LoadRailSetToPalette("One.rset"));
    const std::int32_t row = CRSPalette::ButtonSide() + 1;
    EXPECT_EQ(mPalette->GetScrolledView()->GetImageSize().height, row);

    ASSERT_TRUE(mPalette->LoadRailSetToPalette("Many.rset"));
    EXPECT_EQ(mPalette->GetScrolledView()->GetImageSize().height, 20 * row);
    const SRect32 bounds = PaletteWindow().GetGlobalBounds();
    // The part of the window's height that is not rows; it is taken off below before the rest is
    // divided by the row height.
    const auto fixed = static_cast<CRSVerticalPalette&>(*mPalette).GetFixedHeight();
    // Whole rows only, the window's bottom on the screen.
    EXPECT_LE(bounds.bottom, EData.edScreenBounds.bottom + 2);
    EXPECT_EQ((bounds.Height() - 2 - fixed) % row, 0);
    // One more row of 76 would pass the bottom of the screen, so the window is as tall as it can
    // be and not merely short enough.
    EXPECT_GT(bounds.bottom + row, EData.edScreenBounds.bottom);
}

TEST_F(PaletteTest, ALibraryLoadedOverAnotherReplacesItsButtonsAndTheyStayOneOfAKind)
{
    MakeLibrary("Five.rset", Pieces(5));
    MakeLibrary("Three.rset", Pieces(3));
    MakeHorizontal();
    ASSERT_TRUE(mPalette->LoadRailSetToPalette("Five.rset"));
    // Turns on the fourth button, which a library of three does not have, so a selection carried
    // over from the old library would show.
    Control(3)->SetValue(1);
    ASSERT_TRUE(mPalette->LoadRailSetToPalette("Three.rset"));

    // Three and not eight: the old buttons have to leave the scrolled view when the new ones come
    // in.
    EXPECT_EQ(mPalette->GetScrolledView()->CountSubPanes(), 3);
    EXPECT_EQ(Control(3), nullptr);
    ASSERT_NE(Control(2), nullptr);
    EXPECT_EQ(Control(2)->GetSuperView(), mPalette->GetScrolledView());
    EXPECT_EQ(Control(0)->GetValue(), 1);
    Control(2)->SetValue(1);
    EXPECT_EQ(Control(0)->GetValue(), 0) << "the new buttons form one radio group";
    EXPECT_EQ(Control(2)->GetValue(), 1);
}

TEST_F(PaletteTest, TheHorizontalPalettePlacesOneRow)
{
    MakeLibrary("Three.rset", Pieces(3));
    MakeHorizontal();
    ASSERT_TRUE(mPalette->LoadRailSetToPalette("Three.rset"));
    // With a side of 75 the pitch is 78, so the buttons start at 3, 81 and 159 and the image is 3
    // * 78 + 3 = 237 wide.
    const std::int32_t pitch = CRSPalette::ButtonSide() + 3;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Control(i)->GetLocationInSuperImage().h, pitch * i + 3);
        EXPECT_EQ(Control(i)->GetLocationInSuperImage().v, 3);
    }
    EXPECT_EQ(mPalette->GetScrolledView()->GetImageSize().width, pitch * 3 + 3);
    EXPECT_EQ(mPalette->GetScrolledView()->GetImageSize().height, pitch);
    EXPECT_EQ(CQVWindows::Instance().GetWindow(CQVWindows::kRailsetPalette), &PaletteWindow());
}

TEST_F(PaletteTest, AFilterWithoutLibrariesShowsTheLargeTextAndADisabledPopup)
{
    MakeLibrary("H0.rset", Pieces(2));
    MakeVertical();
    mPalette->RestoreRailset("H0.rset");
    ASSERT_EQ(mPalette->GetPlacedCount(), 2);

    // The user picks scale Z (item 1): no library there.
    Popup(CRSPalette::kScalePopup).SetValue(1);
    // SetValue sends the popup's message to the listener, which calls FilterChanged, so the
    // palette has already switched by this line.
    EXPECT_EQ(mPalette->GetScale(), kModelScaleZ);
    LPopupButton& libraries = Popup(CRSPalette::kRSPalFilePop);
    EXPECT_FALSE(libraries.IsEnabled());
    ASSERT_EQ(libraries.CountMenuItems(), 1);
    EXPECT_FALSE(libraries.IsMenuItemEnabled(1));
    // The popup is not left empty: its one entry is a disabled placeholder, and the text read back
    // keeps the opening parenthesis.
    EXPECT_EQ(libraries.GetMenuItemText(1), "(" + CEnglishTexts::Text(300, 188));
    ASSERT_NE(mPalette->GetNoLibrariesPane(), nullptr);
    EXPECT_EQ(mPalette->GetNoLibrariesPane()->GetText(), CEnglishTexts::Text(300, 189));
    EXPECT_EQ(mPalette->GetPlacedCount(), 0);
    // The one pane left in the scrolled view is the large text; both buttons are gone.
    EXPECT_EQ(mPalette->GetScrolledView()->CountSubPanes(), 1);
    EXPECT_EQ(mPalette->GetRailset(), nullptr);
    EXPECT_EQ(EData.edPaletteItem, nullptr);

    // Back to H0: the library is there again and the large text gone.
    Popup(CRSPalette::kScalePopup).SetValue(kModelScaleH0 - 10);
    // The reference taken before the switch is still in use: the popup button is refilled in
    // place, not replaced.
    EXPECT_TRUE(libraries.IsEnabled());
    EXPECT_EQ(mPalette->GetNoLibrariesPane(), nullptr);
    EXPECT_EQ(mPalette->GetPlacedCount(), 2);
}

// The count below the buttons belongs to the library shown: without one it says nothing,
// never the number of the library shown before.
TEST_F(PaletteTest, NoCountIsShownWhileNoLibraryIs)
{
    struct SCase
    {
        const char* what;
        bool horizontal;
        // Called later, from the loop, and so works on the palette made for that case. The three
        // cases leave by the scale filter, the content filter and a direct load that fails.
        std::function<void()> leaveTheLibrary;
    };
    const SCase cases[] = {
        {"a scale without libraries", false, [this] { Popup(CRSPalette::kScalePopup).SetValue(kModelScaleZ - 10); }},
        {"a content type without libraries", true,
         [this] { Popup(CRSPalette::kContentTypePopup).SetValue(kRSContentAccessories); }},
        {"a library that fails to load", false,
         [this] { EXPECT_FALSE(mPalette->LoadRailSetToPalette("Future.rset")); }},
    };
    MakeLibrary("H0.rset", Pieces(23));
    {
        // A library of a version to come.
        std::ofstream file(mBundle / "Railsets" / "Future.rset", std::ios::binary);
        // The length is passed because the text contains zero bytes, where a plain string write
        // would stop. The last four bytes are the version, high byte first, and 0x63 makes it 99.
        file.write("RSet\0\0\0\x63", 8);
    }
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The listener lets go of the palette before it is destroyed, as in TearDown. Each case
        // then gets a new palette, since the second one needs the horizontal kind.
        mListener.palette = nullptr;
        mPalette.reset();
        c.horizontal ? MakeHorizontal() : MakeVertical();
        mPalette->RestoreRailset("H0.rset");
        ASSERT_EQ(VKUPP::GetPaneDesc(&PaletteWindow(), CRSPalette::kCountPane), "23 elements");

        c.leaveTheLibrary();
        EXPECT_EQ(mPalette->GetRailset(), nullptr);
        EXPECT_EQ(VKUPP::GetPaneDesc(&PaletteWindow(), CRSPalette::kCountPane), "");

        // The cleared text must not stick: showing the library again has to bring its count back.
        mPalette->RestoreRailset("H0.rset");
        EXPECT_EQ(VKUPP::GetPaneDesc(&PaletteWindow(), CRSPalette::kCountPane), "23 elements");
    }
}

TEST_F(PaletteTest, TabWrapsFromTheLastToTheFirstAndShiftTabBack)
{
    MakeLibrary("Three.rset", Pieces(3));
    MakeVertical();
    ASSERT_TRUE(mPalette->LoadRailSetToPalette("Three.rset"));
    std::vector<std::string> seen;
    // Loading has turned P1 on, so three steps forward go to P2, P3 and round to P1. The single
    // step back after the loop then wraps the other way, to P3.
    for (int i = 0; i < 3; ++i) {
        mPalette->SelectAdjacentElement(true);
        seen.push_back(CurrentName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"P2", "P3", "P1"}));
    mPalette->SelectAdjacentElement(false);
    EXPECT_EQ(CurrentName(), "P3");
    // Only the button of the current piece is on.
    EXPECT_EQ(Control(0)->GetValue(), 0);
    EXPECT_EQ(Control(1)->GetValue(), 0);
    EXPECT_EQ(Control(2)->GetValue(), 1);
}

TEST_F(PaletteTest, NamesWithMenuAndFormatCharactersAreShownAsTheyAre)
{
    // In Qt an & marks a shortcut, a % starts a printf directive, and ( and ; have meanings in
    // classic Mac menu strings. Text that went through any of these would come out changed.
    const std::string odd = "Tracks &%(;%s";
    MakeLibrary(odd + ".rset", {{"A&%(;", 100.0, 1, "Curve &%(; %d%n"}});
    MakeHorizontal();
    mPalette->RestoreRailset(odd + ".rset");
    LPopupButton& libraries = Popup(CRSPalette::kRSPalFilePop);
    ASSERT_EQ(libraries.CountMenuItems(), 1);
    EXPECT_EQ(libraries.GetMenuItemText(1), odd + ".rset");
    EXPECT_TRUE(libraries.IsMenuItemEnabled(1));
    ASSERT_EQ(mPalette->GetPlacedCount(), 1);
    // The name, then a colon with one space before it and two after, then the description.
    EXPECT_EQ(Control(0)->InfoText(), "A&%(; :  Curve &%(; %d%n");

    // The information line under the mouse shows the same text.
    CEventScript script;
    script.MouseMove(PaletteWindow(), CEventScript::PanePoint(PaletteWindow(), CRSPalette::kFirstControl));
    Play(script);
    EXPECT_EQ(VKUPP::GetPaneDesc(&PaletteWindow(), CRSPalette::kRSPalInfoPane), "A&%(; :  Curve &%(; %d%n");
}

TEST_F(PaletteTest, SortOrdersReorderTheButtons)
{
    struct SCase
    {
        int mode;
        std::vector<std::string> names;
    };
    // Mode 0 keeps the order of the file. Mode 1 goes by number: as text, 100 would come before 20
    // and 3.
    const SCase cases[] = {
        {0, {"20", "100", "3"}}, {1, {"3", "20", "100"}}, {2, {"100", "20", "3"}}, {3, {"100", "20", "3"}}};
    MakeLibrary("Numbers.rset", {{"20"}, {"100"}, {"3"}});
    MakeLibrary("Lengths.rset", {{"S64", 64.0}, {"S128", 128.0}, {"S32", 32.0}});
    MakeVertical();
    for (const SCase& c : cases) {
        // The mode takes effect when a library is loaded, so it is set before each load.
        mPrefs->rsPalSortMode = c.mode;
        ASSERT_TRUE(mPalette->LoadRailSetToPalette("Numbers.rset"));
        EXPECT_EQ(ButtonNames(), c.names) << "mode " << c.mode;
        // The action menu checks the mode.
        for (std::int16_t item = CRSPalette::kActionFirstSort; item <= CRSPalette::kActionLastSort; ++item) {
            EXPECT_EQ(mPalette->GetActionMenu().GetItem(item)->mark,
                      item - CRSPalette::kActionFirstSort == c.mode ? kMenuCheckMark : kMenuNoMark);
        }
    }
    // Mode 4 goes by length, longest first. Ordered by name, S32 would come before S64, so the
    // expected list tells the two apart.
    mPrefs->rsPalSortMode = 4;
    ASSERT_TRUE(mPalette->LoadRailSetToPalette("Lengths.rset"));
    EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"S128", "S64", "S32"}));
}

TEST_F(PaletteTest, ALibraryThatFailsToLoadLeavesThePaletteWithoutOne)
{
    MakeLibrary("Good.rset", Pieces(2));
    {
        // A library of a version to come.
        std::ofstream file(mBundle / "Railsets" / "Future.rset", std::ios::binary);
        file.write("RSet\0\0\0\x63", 8);
    }
    MakeVertical();
    ASSERT_TRUE(mPalette->LoadRailSetToPalette("Good.rset"));
    // Forgets earlier alerts, so that the single one counted below belongs to the failed load.
    CServiceRecorder::Instance().Clear();

    EXPECT_FALSE(mPalette->LoadRailSetToPalette("Future.rset"));
    // A failed load does not fall back to Good.rset: its buttons and the current piece go as well.
    EXPECT_EQ(mPalette->GetRailset(), nullptr);
    EXPECT_EQ(mPalette->GetPlacedCount(), 0);
    EXPECT_EQ(mPalette->GetScrolledView()->CountSubPanes(), 0);
    EXPECT_EQ(EData.edPaletteItem, nullptr);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].title, CEnglishTexts::Text(300, 276));
    EXPECT_EQ(Alerts()[0].text, "The railset \"Future.rset\" was written by a newer version of the program.");

    // A name the folder does not list changes nothing.
    ASSERT_TRUE(mPalette->LoadRailSetToPalette("Good.rset"));
    // Unlike a file that cannot be read, a name that is not listed is turned down before the
    // palette gives up what it shows.
    EXPECT_FALSE(mPalette->LoadRailSetToPalette("Missing.rset"));
    EXPECT_EQ(mPalette->GetPlacedCount(), 2);
}

// A damaged library says how much of it could be read, and the palette offers that much:
// whether its count says fewer pieces than follow (0 even) or more.
TEST_F(PaletteTest, ADamagedLibraryOffersThePiecesThatCouldBeRead)
{
    MakeVertical();
    // Each file really holds five pieces, so 0 and 2 claim too few and 9 too many.
    for (const std::int32_t count : {0, 2, 9}) {
        SCOPED_TRACE(count);
        const std::string name = "Count" + std::to_string(count) + ".rset";
        MakeLibrary(name, Pieces(5));
        std::fstream file(mBundle / "Railsets" / name, std::ios::in | std::ios::out | std::ios::binary);
        // The count is the first header record, right after the magic and the version.
        file.seekp(12);
        // High byte first, so the count sits in the last of the four bytes. They replace offsets
        // 12 to 15, and bytes 8 to 11 stay as they were saved.
        const char bigEndian[4] = {0, 0, 0, char(count)};
        file.write(bigEndian, 4);
        // Closing writes out the stream's buffer; without it the load below could still read the
        // old count.
        file.close();
        // The file was written after the palette was made, so the folder's list is dropped to be
        // read again.
        CRailsetFolder::ResetInstance();
        CServiceRecorder::Instance().Clear();

        // Damage shows in the alert and not in the result: the load still returns true, and all
        // five pieces are placed whatever the count claims.
        ASSERT_TRUE(mPalette->LoadRailSetToPalette(name));
        EXPECT_EQ(mPalette->GetPlacedCount(), 5);
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0].title, CEnglishTexts::Text(kLibraryDamagedTitle));
    }
}

TEST_F(PaletteTest, RestoringAMissingLibraryTellsAndShowsThePopupsFirst)
{
    MakeLibrary("A.rset", Pieces(1));
    MakeLibrary("B.rset", Pieces(2));
    MakeVertical();
    CServiceRecorder::Instance().Clear();
    mPalette->RestoreRailset("Gone.rset");
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].title, CEnglishTexts::Text(300, 86));
    // After the alert the palette is not left empty: A.rset, the first entry of the popup, takes
    // the place of the missing library.
    ASSERT_NE(mPalette->GetRailset(), nullptr);
    EXPECT_EQ(mPalette->GetRailset()->GetName(), "A.rset");

    mPalette->RestoreRailset("B.rset");
    EXPECT_EQ(Popup(CRSPalette::kRSPalFilePop).GetCurrentMenuItemText(), "B.rset");
    EXPECT_EQ(mPalette->GetPlacedCount(), 2);
}

TEST_F(PaletteTest, TheZoomFollowsTheGauge)
{
    struct SCase
    {
        double gauge;
        int percent;
        int extent;
    };
    // Percent times extent is 7500 in every row, for example 30 * 250 and 50 * 150, and a
    // hundredth of that is the 75 pixels of the button side. This is why the side stays the same
    // while the zoom changes.
    const SCase cases[] = {{45.0, 5, 1500}, {32.0, 10, 750}, {16.5, 30, 250}, {12.0, 30, 250}, {9.0, 50, 150}};
    MakeVertical();
    int n = 0;
    for (const SCase& c : cases) {
        const std::string name = "G" + std::to_string(n++) + ".rset";
        MakeLibrary(name, Pieces(1), kModelScaleH0, c.gauge);
        // Each round adds a file after the palette was made, so the folder has to be listed again
        // to find it.
        CRailsetFolder::ResetInstance();
        ASSERT_TRUE(mPalette->LoadRailSetToPalette(name));
        EXPECT_EQ(EData.edPaletteZoom, c.percent) << c.gauge;
        EXPECT_EQ(EData.edPaletteSpan, c.extent) << c.gauge;
        EXPECT_EQ(CRSPalette::ButtonSide(), 75);
    }
}

TEST_F(PaletteTest, TheActionMenuHandsTheChosenItemToTheListener)
{
    MakeLibrary("A.rset", Pieces(1));
    MakeHorizontal();
    ASSERT_TRUE(mPalette->LoadRailSetToPalette("A.rset"));
    PaletteWindow().Show();
    CHeadlessContextMenu& menu = ContextMenu::DefaultInstance();
    // The action button is a widget of the window system.
    CQtEventScript script;
    script.QtClickPane(PaletteWindow(), CRSPalette::kActionMenuButton);
    // Queued behind the click, so that the choice comes once the click has opened the menu.
    script.Then([&menu] { menu.ChooseItem(CRSPalette::kActionReload); });
    Play(script);
    EXPECT_EQ(mListener.actions, (std::vector<std::int32_t>{CRSPalette::kActionReload}));
    ASSERT_GE(menu.GetLastItems().size(), 4u);
    // Menu items count from 1 and the vector from 0, hence the - 1. The mark has to be on the kind
    // of palette made above.
    EXPECT_EQ(menu.GetLastItems()[CRSPalette::kActionHorizontal - 1].mark, kMenuCheckMark);
    EXPECT_EQ(menu.GetLastItems()[CRSPalette::kActionVertical - 1].mark, kMenuNoMark);
    // The 30 % follows from MakeLibrary's default gauge of 16.5.
    EXPECT_EQ(menu.GetLastTexts()[0], "Preview zoom: 30 %");
}
} // namespace

namespace
{
TEST_F(PaletteTest, AWorksheetElementBringsItsLibraryIntoThePaletteAndTurnsItsButtonOn)
{
    MakeLibrary("H0.rset", Pieces(2));
    // A scale other than H0, so the scale popup has to change before this library can appear in
    // the file popup.
    MakeLibrary("N.rset", {{"N1"}, {"N2"}, {"N3"}}, kModelScaleN, 9.0);
    MakeVertical();
    mPalette->RestoreRailset("H0.rset");
    auto element = ElementBuilders::StraightElement(50.0, "N3");
    element->SetRailsetName("N.rset");
    CDDItem* pane = Add(*element, 200.0, 200.0);

    mPalette->ShowElementInPalette(pane);
    ASSERT_NE(mPalette->GetRailset(), nullptr);
    EXPECT_EQ(mPalette->GetRailset()->GetName(), "N.rset");
    EXPECT_EQ(mPalette->GetScale(), kModelScaleN);
    // The popup's item number is the scale code less 10, the same rule by which Z is item 1.
    EXPECT_EQ(Popup(CRSPalette::kScalePopup).GetValue(), kModelScaleN - 10);
    EXPECT_EQ(Popup(CRSPalette::kRSPalFilePop).GetCurrentMenuItemText(), "N.rset");
    EXPECT_EQ(Control(2)->GetValue(), 1);
    EXPECT_EQ(CurrentName(), "N3");

    // A library the folder does not hold: one alert, and the palette keeps what it shows.
    element->SetRailsetName("Elsewhere.rset");
    CDDItem* stranger = Add(*element, 400.0, 200.0);
    CServiceRecorder::Instance().Clear();
    // Called directly to get the result: false, and N.rset stays because the element's library is
    // looked for before anything is replaced.
    EXPECT_FALSE(mPalette->LoadLibraryOfElement(stranger));
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].title, CEnglishTexts::Text(300, 187));
    EXPECT_EQ(mPalette->GetRailset()->GetName(), "N.rset");
}

TEST_F(PaletteTest, TheActionsReloadThePaletteWhenTheTrackStyleChanges)
{
    MakeLibrary("Numbers.rset", {{"20"}, {"100"}, {"3"}});
    MakeVertical();
    mPalette->RestoreRailset("Numbers.rset");
    // Takes a function instead of a pointer, so the palette is looked up when an action needs it.
    CRSPaletteActionWindows windows([this] { return mPalette.get(); });
    ActionWindows::Install(&windows);
    // Changed after the library was loaded, so the order 3, 20, 100 can come about only if the
    // call below loads it again.
    mPrefs->rsPalSortMode = 1;
    ActionWindows::Get().ReloadRailsetPalette();
    // Taken out before the local object goes out of scope, so that no pointer to it stays
    // installed.
    ActionWindows::Install(nullptr);
    EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"3", "20", "100"}));
}
} // namespace

namespace
{
TEST_F(PaletteTest, ALibraryFileFromElsewhereSwitchesTheFiltersAndLoads)
{
    MakeLibrary("H0.rset", Pieces(2));
    // A folder outside the bundle, so the palette's own list does not have the file. MakeLibrary
    // writes into the bundle only, which is why the library is built by hand here.
    CTempFolder elsewhere;
    {
        CRailSet library(elsewhere / "Z Tracks.rset");
        library.SetModelScale(kModelScaleZ);
        library.SetContentType(kRSContentTracks);
        library.SetTrackGauge(6.5);
        library.GetElements().push_back(ElementBuilders::StraightElement(50.0, "Z1"));
        ASSERT_TRUE(library.Save());
    }
    auto chooser = std::make_unique<CHeadlessFileChooser>();
    IFileChooser* installed = &FileChooser::Get();
    FileChooser::Install(chooser.get());
    MakeVertical();
    mPalette->RestoreRailset("H0.rset");

    // Cancelled: nothing changes.
    mPalette->OpenRailsetFile();
    // No file has been queued so far, and the headless chooser answers that as a cancel.
    EXPECT_EQ(mPalette->GetRailset()->GetName(), "H0.rset");

    CServiceRecorder::Instance().QueueChosenFile(elsewhere / "Z Tracks.rset");
    mPalette->OpenRailsetFile();
    // Put back before the ASSERT below, which could otherwise leave the test while the local
    // chooser is still installed.
    FileChooser::Install(installed);
    ASSERT_NE(mPalette->GetRailset(), nullptr);
    EXPECT_EQ(mPalette->GetRailset()->GetName(), "Z Tracks.rset");
    // The palette was showing H0, where a Z library would be filtered out, so the scale has to
    // follow the file for it to be listed and selected.
    EXPECT_EQ(mPalette->GetScale(), kModelScaleZ);
    EXPECT_EQ(Popup(CRSPalette::kScalePopup).GetValue(), kModelScaleZ - 10);
    EXPECT_EQ(Popup(CRSPalette::kRSPalFilePop).GetCurrentMenuItemText(), "Z Tracks.rset");
    EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"Z1"}));
}

TEST_F(PaletteTest, TheAllScalesCodeIsRefusedAndTheFirstScaleTaken)
{
    MakeLibrary("Z.rset", Pieces(1), kModelScaleZ);
    CServiceRecorder::Instance().Clear();
    // MakeVertical passes kModelScaleH0, so the palette is built by hand here and then given to
    // the listener in the same way.
    mPalette = std::make_unique<CRSVerticalPalette>(CRSPalette::kAllScales, &mListener, mApp.get());
    mListener.palette = mPalette.get();
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].text.find("\"All Scales\" mode no longer supported"), std::string::npos);
    // The refused code is replaced by Z, item 1 of the scale popup.
    EXPECT_EQ(mPalette->GetScale(), kModelScaleZ);
    EXPECT_EQ(Popup(CRSPalette::kScalePopup).GetValue(), 1);
}
} // namespace
