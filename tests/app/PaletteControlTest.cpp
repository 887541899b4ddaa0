/*
 * Checks what a palette button draws and what the mouse does with it. The drawing tests load a
 * small library, render the palette window into an image and count pixels of a given colour inside
 * a button's frame. The mouse tests write presses, moves and releases into an event script, play
 * it, and then look at the worksheet, the listener's messages or the stock. A library has to be
 * written and a palette made before anything can be loaded. Points are given in the port of the
 * window that receives the event, so a target in another window is converted through the global
 * bounds.
 */
#include "PaletteFixture.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Layouts/CWorksheet.h"
#include "app/Stock/CStockDialog.h"
#include "support/DialogScript.h"
#include "ui/canvas/Browser/CCIGBrowser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using PaletteControlTest = PaletteFixture;

// The limits leave room for the blended edges of drawn text: (200, 60, 60) passes, while the light
// button background fails on its green of 236.
bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// Dark and nearly neutral: red below 144, with green and blue less than 8 away from it, so (120,
// 125, 118) passes. Black passes too; the background at 236 does not.
bool IsStockGrey(QRgb pixel)
{
    return qRed(pixel) < 0x90 && std::abs(qRed(pixel) - qGreen(pixel)) < 8 && std::abs(qRed(pixel) - qBlue(pixel)) < 8;
}

// How many pixels of the control's port frame, within the part (relative rectangle), pass.
template <class TTest>
int CountPixels(const QImage& image, const CRSPaletteControl& control, const SRect32& part, TTest test)
{
    // The frame is in the palette window's port and the image has that window's size, so frame
    // coordinates index pixels directly. Bottom and right are exclusive: a part of {1, 3, 11, 37}
    // reads rows 1 to 10 and columns 3 to 36, 340 pixels.
    const SRect32 frame = control.CalcPortFrameRect();
    int count = 0;
    for (std::int32_t v = frame.top + part.top; v < frame.top + part.bottom; ++v) {
        for (std::int32_t h = frame.left + part.left; h < frame.left + part.right; ++h) {
            count += test(image.pixel(h, v)) ? 1 : 0;
        }
    }
    return count;
}

TEST_F(PaletteControlTest, AvailabilityMarksShowOnlyForPiecesNotAvailable)
{
    // The third value is the availability: 1 must draw no mark, 2 a narrow one and 3 a wider one.
    MakeLibrary("A.rset", {{"Avail", 100.0, 1}, {"Announced", 100.0, 2}, {"Gone", 100.0, 3}});
    mPrefs->rsPaletteShowAvailability = true;
    MakeHorizontal();
    ASSERT_TRUE(mPalette->LoadRailSetToPalette("A.rset"));
    const QImage image = RenderPalette();
    // The marks' box: the top 11 pixels, the left half.
    const SRect32 marks{1, 3, 11, 37};
    auto red = [&](int index) { return CountPixels(image, *Control(index), marks, IsRed); };
    EXPECT_EQ(red(0), 0);
    EXPECT_GT(red(1), 0);
    // "xx" is wider than "x".
    EXPECT_GT(red(2), red(1));

    // Just the flag changes, with no reload between the two renders, so the buttons have to
    // consult the preference when they draw.
    mPrefs->rsPaletteShowAvailability = false;
    const QImage plain = RenderPalette();
    EXPECT_EQ(CountPixels(plain, *Control(2), marks, IsRed), 0);
}

TEST_F(PaletteControlTest, StockMarksCountWhatTheWorksheetLeavesAndShowTheIconWhenNoneIsLeft)
{
    MakeLibrary("A.rset", {{"G1"}, {"G2"}, {"G3"}});
    mPrefs->rsPaletteShowStockCount = true;
    MakeHorizontal();
    ASSERT_TRUE(mPalette->LoadRailSetToPalette("A.rset"));
    // The fixture copies the icon file but lets a failed copy pass. Stopping here keeps a missing
    // icon from looking like a drawing error further down.
    ASSERT_TRUE(Control(0)->HasNoStockIcon());
    // G3 gets no entry and stands for a piece the stock does not know. That differs from G2, which
    // is known but ends with 1 - 1 = 0 left.
    for (const auto& [product, count] : {std::pair{"G1", 3}, std::pair{"G2", 1}}) {
        std::unique_ptr<CCountedCIG> entry = CStock::CreateCountedCIG("A.rset", product, count);
        ASSERT_NE(entry, nullptr);
        CStock::Instance()->AddElement(entry);
    }
    // One G2 on the worksheet uses up the one in stock.
    Add(*Control(1)->GetItem()->GetElement(), 500.0, 500.0);

    const QImage image = RenderPalette();
    const SRect32 topRight{2, 40, 20, 73};
    auto grey = [&](int index) { return CountPixels(image, *Control(index), topRight, IsStockGrey); };
    // G1: the count "3" in the stock grey; G3 has no stock entry and shows nothing there.
    EXPECT_GT(grey(0), 0);
    EXPECT_EQ(grey(2), 0);
    // G2: the dimmed icon, which lightens the button's background behind it.
    auto notBackground = [](QRgb pixel) { return qRed(pixel) != 0xEC || qGreen(pixel) != 0xEC; };
    // A square of 16 pixels, 3 in from the top and right edges of the 75 pixel button: rows 3 to
    // 18, columns 56 to 71. More than 40 of its 256 pixels must differ from the background for G2
    // and none for G3.
    const SRect32 icon{3, 75 - 3 - 16, 3 + 16, 75 - 3};
    EXPECT_GT(CountPixels(image, *Control(1), icon, notBackground), 40);
    EXPECT_EQ(CountPixels(image, *Control(2), icon, notBackground), 0);
}

TEST_F(PaletteControlTest, TheButtonThatIsOnIsDarkened)
{
    MakeLibrary("A.rset", Pieces(2));
    MakeHorizontal();
    ASSERT_TRUE(mPalette->LoadRailSetToPalette("A.rset"));
    const QImage image = RenderPalette();
    // Loading turns the first button on, so these two frames give one button in each state without
    // a click.
    const SRect32 on = Control(0)->CalcPortFrameRect();
    const SRect32 off = Control(1)->CalcPortFrameRect();
    // A background pixel inside the bevel, beside the picture.
    const QRgb onPixel = image.pixel(on.left + 3, on.top + 3);
    const QRgb offPixel = image.pixel(off.left + 3, off.top + 3);
    EXPECT_LT(qRed(onPixel), qRed(offPixel));
}

TEST_F(PaletteControlTest, AClickTurnsTheButtonOnAndACommandClickAsksForItsInformation)
{
    MakeLibrary("A.rset", Pieces(3));
    MakeVertical();
    ASSERT_TRUE(mPalette->LoadRailSetToPalette("A.rset"));
    PaletteWindow().Show();
    CEventScript script;
    // The buttons have consecutive pane ids from kFirstControl, so + 2 is the third one:
    // Control(2) with piece P3.
    script.ClickPane(PaletteWindow(), CRSPalette::kFirstControl + 2);
    Play(script);
    EXPECT_EQ(CurrentName(), "P3");
    EXPECT_EQ(Control(0)->GetValue(), 0);
    EXPECT_EQ(Control(2)->GetValue(), 1);
    // The list of heard messages is not cleared between the scripts, so the 0 here and the 1 at
    // the end together pin the message to the command click.
    EXPECT_EQ(std::count(mListener.heard.begin(), mListener.heard.end(), CRSPaletteControl::msg_ShowElementInfo), 0);

    CEventScript command;
    command.ClickPane(PaletteWindow(), CRSPalette::kFirstControl + 1, cmdKey);
    Play(command);
    EXPECT_EQ(CurrentName(), "P2");
    EXPECT_EQ(Control(1)->GetValue(), 1);
    EXPECT_EQ(std::count(mListener.heard.begin(), mListener.heard.end(), CRSPaletteControl::msg_ShowElementInfo), 1);
}

TEST_F(PaletteControlTest, ADragFromAButtonAddsOneElementAtTheDropPoint)
{
    MakeLibrary("A.rset", {{"G1", 120.0}});
    MakeVertical();
    ASSERT_TRUE(mPalette->LoadRailSetToPalette("A.rset"));
    PaletteWindow().Show();
    const std::size_t before = Worksheet().GetElements().size();

    // The drop point: (600, 400) mm of the canvas at zoom 1, in the palette window's port.
    const SPoint32 target = PortOf(600.0, 400.0);
    const SRect32 canvasWindow = mWindow->GetGlobalBounds();
    const SRect32 paletteWindow = PaletteWindow().GetGlobalBounds();
    // Adding the worksheet window's origin makes the point global, and subtracting the palette's
    // origin brings it into the palette's port. With left edges at 300 and 20, a target h of 100
    // becomes 380.
    const SPoint32 drop{target.h + canvasWindow.left - paletteWindow.left,
                        target.v + canvasWindow.top - paletteWindow.top};
    const SPoint32 start = CEventScript::PanePoint(PaletteWindow(), CRSPalette::kFirstControl);
    CEventScript script;
    script.MouseDown(PaletteWindow(), start);
    // A short move first, to begin the drag. The later events still go to the palette window,
    // where the button went down, even when their points lie outside it.
    script.MouseMove(PaletteWindow(), SPoint32{start.h - 5, start.v});
    script.MouseMove(PaletteWindow(), SPoint32{(start.h + drop.h) / 2, (start.v + drop.v) / 2});
    script.MouseMove(PaletteWindow(), drop);
    script.MouseUp(PaletteWindow(), drop);
    Play(script);

    // Ends the test if nothing was added, because back() would then describe some other element.
    ASSERT_EQ(Worksheet().GetElements().size(), before + 1);
    CDDItem* added = Worksheet().GetElements().back();
    EXPECT_EQ(added->GetElement()->GetName(), "G1");
    DRect box;
    added->GetElement()->CalcBoundingBox(box, 1.0);
    CPoint position;
    added->GetPosition(position);
    // The position is the box's top left corner on the worksheet, while the box has an origin of
    // its own, so the sum comes down to position plus half the width. A box from -60 to 60 at
    // position 540 gives 540 + 0 + 60 = 600.
    const double centreX = position.x + (box.left + box.right) / 2.0 - box.left;
    const double centreY = position.y + (box.top + box.bottom) / 2.0 - box.top;
    EXPECT_NEAR(centreX, 600.0, 3.0);
    EXPECT_NEAR(centreY, 400.0, 3.0);
    // One undoable insertion.
    Undo();
    EXPECT_EQ(Worksheet().GetElements().size(), before);
    EXPECT_EQ(EData.edDragTask, nullptr);
}

TEST_F(PaletteControlTest, ADragLetGoOutsideAnyWindowAddsNothing)
{
    MakeLibrary("A.rset", {{"G1", 120.0}});
    MakeVertical();
    ASSERT_TRUE(mPalette->LoadRailSetToPalette("A.rset"));
    PaletteWindow().Show();
    const std::size_t before = Worksheet().GetElements().size();
    const SPoint32 start = CEventScript::PanePoint(PaletteWindow(), CRSPalette::kFirstControl);
    // The fixture's screen is 1600 wide and 1200 high, so 3000 pixels further right and down is
    // well past it.
    const SPoint32 away{start.h + 3000, start.v + 3000};
    CEventScript script;
    script.MouseDown(PaletteWindow(), start);
    script.MouseMove(PaletteWindow(), SPoint32{start.h + 5, start.v});
    script.MouseMove(PaletteWindow(), away);
    script.MouseUp(PaletteWindow(), away);
    Play(script);
    EXPECT_EQ(Worksheet().GetElements().size(), before);
    EXPECT_EQ(EData.edDragTask, nullptr);
}

// The port point of a window that lies over the port point of another.
SPoint32 PortPointIn(const LWindow& window, const LWindow& from, const SPoint32& point)
{
    // Goes from the port of the second window to global coordinates and from there into the port
    // of the first, which is the one that will receive the events.
    const SRect32 to = window.GetGlobalBounds();
    const SRect32 source = from.GetGlobalBounds();
    return SPoint32{point.h + source.left - to.left, point.v + source.top - to.top};
}

TEST_F(PaletteControlTest, WhileTheStockIsShownPiecesAreDraggedOntoItsListFromThePaletteAndTheWorksheet)
{
    MakeLibrary("A.rset", {{"G1", 120.0}, {"G2", 120.0}});
    MakeVertical();
    ASSERT_TRUE(mPalette->LoadRailSetToPalette("A.rset"));
    PaletteWindow().Show();
    // The fixture puts no Stock.xml into the bundle, and the first check below expects a single
    // row, so the stock has to start out empty.
    CStock::Instance()->Load((mBundle / "Stock.xml").string());
    const std::size_t elements = Worksheet().GetElements().size();
    // One string holds name and count, as in "G2 x1", so a single comparison covers both. The rows
    // are fetched again at each call.
    const auto stocked = [] {
        std::vector<std::string> names;
        std::vector<CCountedCIG*> rows;
        CStock::Instance()->GetElements(rows);
        for (const CCountedCIG* row : rows) {
            names.push_back(row->GetName() + " x" + std::to_string(row->GetCount()));
        }
        return names;
    };
    // Down on the source, a move past the slop, then over the list and let go there.
    const auto drag = [](CEventScript& script, LWindow& source, const SPoint32& start, LWindow& dialog) {
        // The list's point belongs to the dialog but the events are sent to the source window,
        // hence the conversion.
        const SPoint32 list = PortPointIn(source, dialog, CEventScript::PanePoint(dialog, CStockDialog::kList));
        script.MouseDown(source, start);
        script.MouseMove(source, SPoint32{start.h + 6, start.v});
        script.MouseMove(source, list);
        script.MouseUp(source, list);
    };
    CPoint centre;
    mElements[0]->GetCenter(centre, false);
    const SPoint32 straight = PortOf(centre.x, centre.y);
    const std::string current = CurrentName();
    {
        // The dialog is looked up through a function when it is needed. The steps below are queued
        // first and played in order once Execute opens it.
        CPlayedDialogScript script([] { return CStockDialog::Instance().GetDialog(); });
        script.Do([&](LWindow& dialog) {
            const SPoint32 secondPiece = CEventScript::PanePoint(PaletteWindow(), CRSPalette::kFirstControl + 1);
            drag(script.Script(), PaletteWindow(), secondPiece, dialog);
        });
        // The drag helper only appends events to the script, so their effect is checked in a step
        // of its own.
        script.Do([&](LWindow&) {
            EXPECT_EQ(stocked(), std::vector<std::string>{"G2 x1"});
            EXPECT_EQ(CurrentName(), current) << "the palette's buttons stay as they were";
            CStockDialog::Instance().GetBrowser()->CloseEditSession();
        });
        script.Do([&](LWindow& dialog) { drag(script.Script(), *mWindow, straight, dialog); });
        script.Do([&](LWindow&) {
            const std::vector<std::string> rows = stocked();
            // The worksheet's piece brings a second row, while G2 must still count 1.
            EXPECT_EQ(rows.size(), 2u);
            EXPECT_EQ(std::count(rows.begin(), rows.end(), "G2 x1"), 1);
            CStockDialog::Instance().GetBrowser()->CloseEditSession();
        });
        // Only drags leave the windows behind the dialog: clicks select or place nothing.
        script.Do([&](LWindow&) {
            script.Script().Click(*mWindow, straight);
            script.Script().Click(*mWindow, PortOf(600.0, 600.0));
        });
        script.Do([&](LWindow&) {
            EXPECT_EQ(Worksheet().GetElements().size(), elements);
            EXPECT_FALSE(mElements[0]->IsSelected());
        });
        script.ClickOn(901);
        // Has to follow the queued steps, since it is what runs them; the checks after the block
        // then see the final layout.
        CStockDialog::Instance().Execute(mApp.get());
    }
    // The worksheet's piece was offered as a copy: the layout is as it was.
    EXPECT_EQ(Worksheet().GetElements().size(), elements);
    // Compares pointers, so the very same item must still be first; a copy put in its place would
    // not pass.
    EXPECT_EQ(Worksheet().GetElements()[0], mElements[0]);
    EXPECT_EQ(EData.edDragTask, nullptr);
}
} // namespace
