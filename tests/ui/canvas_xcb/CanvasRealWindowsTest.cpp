#include "support/WorksheetWindowFixture.h"

#include "support/DragParts.h"
#include "support/RealWindows.h"

#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "platform/framework/LDragTask.h"
#include "platform/qt/CQtDataBrowser.h"
#include "platform/qt/CQtEventScript.h"
#include "ui/canvas/Drag/CQVDragTask.h"
#include "ui/canvas/Layers/CLayerListControl.h"
#include "ui/canvas/Layers/CLayerPalette.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>

// This binary runs on a real X server (Xvfb): activation between real windows, drags across
// them and screenshots need one.
const char* QVTestWindowSystem()
{
    return "xcb";
}

namespace
{
bool ActivatedByTheServer(const LWindow& window)
{
    HostOf(window)->activateWindow();
    return HandleEventsUntil([&] { return QApplication::activeWindow() == HostOf(window); });
}

// The top-left of the elements' bounds as the canvas places dropped elements by it.
CPoint BoundsOrigin(const std::vector<CDDItem*>& panes)
{
    CPoint origin;
    CPoint size;
    UItemVecOperations::GetElementVectorBounds(panes, origin, size, 2);
    return origin;
}

// A palette's pane, as the railset palette's: a press drags one straight whose bounds
// start at the mouse, carried as the canvas's own drags carry elements.
class CPaletteSource : public LPane
{
public:
    explicit CPaletteSource(const SPaneInfo& info) : LPane(info) {}
    std::optional<std::int16_t> result;

protected:
    void ClickSelf(const SMouseDownEvent& mouseDown) override
    {
        const auto straight = ElementBuilders::StraightElement(100.0);
        CDDItem probe(nullptr, 0.0, 0.0, straight.get());
        const CPoint offset = BoundsOrigin({&probe});
        const SPoint32 at = mouseDown.macEvent.where;
        CDDItem item(nullptr, at.h - offset.x, at.v - offset.y, straight.get());
        CQVDragTask drag(mouseDown.macEvent, {&item}, nullptr, nullptr);
        result = drag.DoDrag();
    }
};

class CanvasRealWindowsTest : public WorksheetWindowFixture
{
protected:
    void SetUp() override
    {
        WorksheetWindowFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Beside the worksheet window (40, 60, 800 x 600), so that none hides another's
        // pixels from the screenshot or its drop point from the drag.
        mLayerWindow = CLayerPalette::MakeWindow(mApp.get());
        ASSERT_NE(mLayerWindow, nullptr);
        mLayerWindow->DoSetPosition(SPoint32{900, 60});
        CQVWindows::Instance().RegisterWindow(CQVWindows::kLayerPalette, mLayerWindow.get());
        CLayerPalette::Instance().RebuildFromLayerList(Worksheet().GetLayerList());
        mInfoWindow = LWindow::MakeWindow(CQVWindows::kInformationWindow, mApp.get());
        ASSERT_NE(mInfoWindow, nullptr);
        mInfoWindow->DoSetPosition(SPoint32{900, 360});

        SWindowInfo source;
        source.kind = EWindowKind::Floating;
        source.title = "Source";
        source.bounds = SRect32{600, 900, 700, 1100};
        mSourceWindow = std::make_unique<LWindow>(source, mApp.get());
        SPaneInfo pane;
        pane.paneID = 1;
        pane.width = 200;
        pane.height = 100;
        mSource = new CPaletteSource(pane);
        mSourceWindow->AdoptSubPane(std::unique_ptr<LPane>(mSource));

        mWindow->Select();
        for (LWindow* window : {mLayerWindow.get(), mInfoWindow.get(), mSourceWindow.get()}) {
            window->Show();
        }
        ASSERT_TRUE(ActivatedByTheServer(*mWindow));
    }

    void TearDown() override
    {
        CLayerPalette::DeleteInstance();
        CQVWindows::Instance().UnregisterWindow(CQVWindows::kLayerPalette);
        mSourceWindow.reset();
        mInfoWindow.reset();
        mLayerWindow.reset();
        WorksheetWindowFixture::TearDown();
    }

    // The worksheet window as the X server has it on the screen.
    QImage Screenshot() const
    {
        QWidget* host = HostOf(*mWindow);
        return host->screen()->grabWindow(host->winId()).toImage();
    }

    std::unique_ptr<LWindow> mLayerWindow;
    std::unique_ptr<LWindow> mInfoWindow;
    std::unique_ptr<LWindow> mSourceWindow;
    CPaletteSource* mSource = nullptr;
};

TEST_F(CanvasRealWindowsTest, ThePalettesAndTheInformationWindowNeverTakeTheTargetFromTheWorksheetWindow)
{
    LCommander* target = LCommander::GetTarget();
    ASSERT_EQ(target, static_cast<LCommander*>(mWindow.get()));
    EXPECT_TRUE(mWindow->IsWindowActive());

    struct SCase
    {
        LWindow* window;
        SPoint32 click;
    };
    // A button of the palette, a row of its list, and a label of the information window.
    const SPoint32 addButton = CEventScript::PanePoint(*mLayerWindow, CLayerPalette::kAddButtonID);
    QTreeView* list = dynamic_cast<CQtDataBrowser&>(CLayerPalette::Instance().GetList()->GetControlImp()).GetView();
    ASSERT_NE(list, nullptr);
    const QPoint row =
        list->viewport()->mapTo(HostOf(*mLayerWindow), list->visualRect(list->model()->index(0, 2)).center());
    for (const SCase& c : {SCase{mLayerWindow.get(), addButton}, SCase{mLayerWindow.get(), SPoint32{row.x(), row.y()}},
                           SCase{mInfoWindow.get(), SPoint32{40, 12}}}) {
        SCOPED_TRACE(c.window->GetDescriptor());
        ASSERT_TRUE(ActivatedByTheServer(*c.window));
        CQtEventScript script;
        script.QtClick(*c.window, c.click);
        Play(script);
        EXPECT_EQ(LCommander::GetTarget(), target);
        EXPECT_TRUE(mWindow->IsWindowActive());
        EXPECT_TRUE(c.window->IsWindowActive());
        // Nor do the palette's controls keep the keys from the target.
        EXPECT_NE(QApplication::focusWidget(), list);
    }

    ASSERT_TRUE(ActivatedByTheServer(*mWindow));
    EXPECT_EQ(LCommander::GetTarget(), target);
    EXPECT_TRUE(mWindow->IsWindowActive());
}

TEST_F(CanvasRealWindowsTest, ADragFromAPaletteOntoTheCanvasAddsOneElementAtTheDropPoint)
{
    // Far from the worksheet's elements, so that nothing snaps.
    const SPoint32 drop{450, 400};
    CQtEventScript script;
    script.QtMousePress(*mSourceWindow, SPoint32{100, 50});
    for (int step = 1; step <= 4; ++step) {
        script.QtMouseMove(*mSourceWindow, PortPointIn(*mSourceWindow, *mCanvas, drop.h * step / 4, drop.v * step / 4));
    }
    script.QtMouseRelease(*mSourceWindow, PortPointIn(*mSourceWindow, *mCanvas, drop.h, drop.v));
    Play(script);

    ASSERT_TRUE(mSource->result.has_value());
    EXPECT_EQ(*mSource->result, kDragNoErr);
    const std::vector<CDDItem*> elements = Worksheet().GetElements();
    ASSERT_EQ(elements.size(), mElements.size() + 1);
    std::vector<CDDItem*> added;
    std::copy_if(elements.begin(), elements.end(), std::back_inserter(added),
                 [&](CDDItem* pane) { return std::find(mElements.begin(), mElements.end(), pane) == mElements.end(); });
    ASSERT_EQ(added.size(), 1u);
    SPoint32 image;
    mCanvas->LocalToImagePoint(drop, image);
    const CPoint origin = BoundsOrigin(added);
    EXPECT_NEAR(origin.x, image.h, 1.0);
    EXPECT_NEAR(origin.y, image.v, 1.0);

    Undo();
    EXPECT_EQ(Worksheet().GetElements(), mElements);
}

TEST_F(CanvasRealWindowsTest, TheScreenShowsTheCanvasBackgroundAndTheTrackAsDrawn)
{
    // The straight's pixels and the canvas's background as the paint event draws them: a
    // track pixel is one inside a patch of its colour, so that a pixel's edge cannot tip it.
    const std::unique_ptr<CRasterDrawPort> drawn = Render();
    const SPoint32 background = PortOf(600.0, 450.0);
    const RGBColor paper = drawn->GetPixel(background.h, background.v);
    std::optional<SPoint32> track;
    const SPoint32 from = PortOf(100.0, 90.0);
    const SPoint32 to = PortOf(200.0, 110.0);
    for (std::int32_t v = from.v; v <= to.v && !track; ++v) {
        for (std::int32_t h = from.h + 10; h <= to.h - 10 && !track; ++h) {
            bool patch = true;
            for (std::int32_t dv = -1; dv <= 1; ++dv) {
                for (std::int32_t dh = -1; dh <= 1; ++dh) {
                    const RGBColor c = drawn->GetPixel(h + dh, v + dv);
                    patch = patch && !(c == paper) && c == drawn->GetPixel(h, v);
                }
            }
            if (patch) {
                track = SPoint32{h, v};
            }
        }
    }
    ASSERT_TRUE(track.has_value()) << "the straight drew no patch of one colour";
    const RGBColor rail = drawn->GetPixel(track->h, track->v);
    auto colourOf = [](const RGBColor& c) { return QColor(c.red >> 8, c.green >> 8, c.blue >> 8); };

    QImage shot;
    EXPECT_TRUE(HandleEventsUntil([&] {
        shot = Screenshot();
        return !shot.isNull() && shot.pixelColor(track->h, track->v) == colourOf(rail);
    })) << shot.pixelColor(track->h, track->v).name().toStdString()
        << " instead of " << colourOf(rail).name().toStdString();
    EXPECT_EQ(shot.pixelColor(background.h, background.v), colourOf(paper));
    EXPECT_NE(colourOf(rail), colourOf(paper));
}
} // namespace
