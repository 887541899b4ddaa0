// The 3D view on a real X server (Xvfb) with Mesa's software renderer: the pane's drawing
// read back by sampled pixels, its camera, and the View in 3D command scripted from the
// hiding of the windows to their return.
#include "app/ViewWindowFixture.h"
#include "support/DialogScript.h"
#include "support/RealWindows.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "app/QuorvelCommands.h"
#include "output/View3D/COpenGLPane.h"
#include "output/View3D/CTerrainOptionsDialog.h"
#include "output/View3D/StDialogHandler3DView.h"
#include "output/View3D/View3DIds.h"
#include "platform/framework/GLPane.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/UDesktop.h"
#include "platform/qt/CQtGLSurface.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/ElementBuilders.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// OpenGL needs the xcb platform: the offscreen one refuses it, even under Xvfb. (The driver of
// the program's tests, linked in when it is built, says the same.)
__attribute__((weak)) const char* QVTestWindowSystem()
{
    // The weak attribute lets a strong definition elsewhere in the same binary replace this one at
    // link time, where two strong definitions would be an error.
    return "xcb";
}

void QVTestBeforeApplication()
{
    // Mesa reads this variable when it loads its driver, so it must be set before the first OpenGL
    // context exists. The last argument, 1, overwrites a value inherited from the environment.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // Under AddressSanitizer this also keeps Mesa's driver loaded to the end.
    CQtGLSurfaceFactory::SetDefaultFormat();
}

namespace
{
// The pixel expectations rest on this size: the middle of the plate, for instance, is expected at
// pixel (400, 300). OpenView gives the window these bounds.
constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;

// Goes through the desktop's windows in their order and returns the first that holds a pane with
// this ID, shown or hidden. Null means that there is no such window, which the command tests use
// to check that the view has closed.
LWindow* WindowWithPane(PaneIDT pane)
{
    for (LWindow* window : UDesktop::GetWindows()) {
        if (window->FindPaneByID(pane) != nullptr) {
            return window;
        }
    }
    return nullptr;
}

// Null when the window has no host widget or the host has no OpenGL widget among its descendants,
// so callers check the result before use.
QOpenGLWidget* GLWidgetOf(const LWindow& window)
{
    QWidget* host = HostOf(window);
    return host != nullptr ? host->findChild<QOpenGLWidget*>() : nullptr;
}

QRgb Rgb(int r, int g, int b)
{
    return qRgb(r, g, b);
}

// Within one step of each channel (rounding of the renderer).
::testing::AssertionResult NearColor(QRgb actual, QRgb expected)
{
    // The channels are compared one by one and alpha is left out. Against (204, 204, 255), the
    // colour (203, 205, 254) passes and (202, 204, 255) does not. The result carries its own
    // message, so it works in EXPECT_TRUE and EXPECT_FALSE alike.
    if (std::abs(qRed(actual) - qRed(expected)) <= 1 && std::abs(qGreen(actual) - qGreen(expected)) <= 1 &&
        std::abs(qBlue(actual) - qBlue(expected)) <= 1) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << qRed(actual) << ", " << qGreen(actual) << ", " << qBlue(actual)
                                         << ") is not (" << qRed(expected) << ", " << qGreen(expected) << ", "
                                         << qBlue(expected) << ")";
}

// Runs the view with the real OpenGL pane. Tests of the pane itself call OpenView, which keeps the
// window in mView; tests of the command leave mView empty, because the command makes its own
// windows.
class View3DTest : public CViewWindowFixture
{
protected:
    void SetUp() override
    {
        CViewWindowFixture::SetUp();
        // A fatal assertion in the base SetUp leaves that function alone and would not stop this
        // one, so the failure has to be asked for before anything builds on the base fixture.
        if (HasFatalFailure()) {
            return;
        }
        // The real pane in place of its stand-in.
        COpenGLPane::RegisterClass();
        // Fixed starting values, so that the tests do not depend on the defaults of the
        // preferences: a windowed view that begins with the camera stored in the layout. Tests
        // that need something else change them before they run the command.
        App().Prefs().fullScreen3D = false;
        App().Prefs().rememberPOV3D = true;
        EData.edScreenBounds = Rect{0, 0, 768, 1024};
    }

    void TearDown() override
    {
        // The order matters: the window and its pane go first, while the surface factory and the
        // application they were made with are still in place. The base fixture is taken down last.
        mView.reset();
        // Undoes the headless factory that a test may have installed; otherwise the tests after it
        // in this process would find no OpenGL either.
        GLSurfaceFactory::Install(mSurfaces);
        CViewWindowFixture::TearDown();
    }

    // Window 6000 on the worksheet, its view 800 x 600, OpenGL set up.
    COpenGLPane* OpenView()
    {
        // The window made here belongs to mView, so the returned pane pointer is good until mView
        // is reset. On failure the test is marked as failed and null comes back, which callers
        // catch with ASSERT_NE.
        mView = LWindow::MakeWindow(View3DIds::kViewWindow, &App());
        if (!mView) {
            ADD_FAILURE() << "no window " << View3DIds::kViewWindow;
            return nullptr;
        }
        auto* pane = dynamic_cast<COpenGLPane*>(mView->FindPaneByID(COpenGLPane::kPaneID));
        if (pane == nullptr) {
            ADD_FAILURE() << "no OpenGL pane";
            return nullptr;
        }
        // The rectangle's order is top, left, bottom, right: the height is added to the
        // second-last value and the width to the last.
        mView->DoSetBounds(SRect32{40, 40, 40 + kViewHeight, 40 + kViewWidth});
        mView->Show();
        // EXPECT and not ASSERT, because googletest's fatal assertions return without a value and
        // cannot stand in a function that returns a pointer.
        EXPECT_TRUE(pane->EnsureContext()) << "no OpenGL context";
        EXPECT_FALSE(pane->HasGLError());
        return pane;
    }

    // Has the widget render its present state into the framebuffer and reads it back, so a test
    // sees a change without waiting for a paint event. RGB32 drops the alpha channel. Without a
    // widget the test fails and a null image is returned.
    QImage Grab()
    {
        QOpenGLWidget* widget = mView ? GLWidgetOf(*mView) : nullptr;
        if (widget == nullptr) {
            ADD_FAILURE() << "no OpenGL widget";
            return QImage();
        }
        return widget->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    // Owns the window of the tests that call OpenView. Stays null in the command tests, except
    // where a test opens the view itself.
    std::unique_ptr<LWindow> mView;
    // Taken when the fixture object is constructed, before a test body can install another
    // factory, so it is the one to put back in TearDown.
    IGLSurfaceFactory* mSurfaces = &GLSurfaceFactory::Get();
};

TEST_F(View3DTest, PaneDrawsThePlateOnTheBackgroundOfItsMode)
{
    COpenGLPane* pane = OpenView();
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->HasContext());
    // From three times the layout's size away the corners show the background.
    pane->SetCameraDistance(3000.0f);
    pane->UpdateCamera();
    QImage image = Grab();
    ASSERT_EQ(image.size(), QSize(kViewWidth, kViewHeight));
    image.save("View3DTest_light.png");
    EXPECT_TRUE(NearColor(image.pixel(2, 2), Rgb(204, 204, 255)));
    // The plate fills the middle: not the background.
    double h = 0.0;
    double v = 0.0;
    // The layout is 1000 x 800 mm, so (500, 400) is its middle. With no pan the camera looks
    // straight at it, and it must land at pixel (400, 300), give or take one.
    ASSERT_TRUE(pane->ProjectToPixel(500.0, 400.0, -2.5, h, v));
    EXPECT_NEAR(h, kViewWidth / 2.0, 1.0);
    EXPECT_NEAR(v, kViewHeight / 2.0, 1.0);
    EXPECT_FALSE(NearColor(image.pixel(int(h), int(v)), Rgb(204, 204, 255)));

    // No list is touched and the camera stays, so the corner pixel read before can be read again:
    // it must now show the dark background.
    pane->SetDarkMode(true);
    image = Grab();
    image.save("View3DTest_dark.png");
    EXPECT_TRUE(NearColor(image.pixel(2, 2), Rgb(77, 77, 102)));
    EXPECT_FALSE(pane->HasGLError());
}

TEST_F(View3DTest, ProjectionPutsTheLayoutCornersWhereTheyAreDrawn)
{
    COpenGLPane* pane = OpenView();
    ASSERT_NE(pane, nullptr);
    // Seen from a distance of twice the layout, the plate is a rectangle in the middle;
    // its corners are the plate's colour just inside and the background just outside.
    pane->SetCameraDistance(2000.0f);
    pane->UpdateCamera();
    const QImage image = Grab();
    const QRgb background = Rgb(204, 204, 255);
    // dh and dv point from each corner towards the inside of the plate, in pixels. Layout (0, 0)
    // is drawn at the upper left, so its inside lies right and down, (1, 1); for (1000, 800) at
    // the lower right it is (-1, -1).
    const struct
    {
        double x, y;
        int dh, dv;
    } corners[] = {{0, 0, 1, 1}, {1000, 0, -1, 1}, {0, 800, 1, -1}, {1000, 800, -1, -1}};
    for (const auto& c : corners) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        double h = 0.0;
        // The position is projected first and the image sampled around it, so the test compares
        // the pane's own arithmetic with what OpenGL really drew.
        double v = 0.0;
        ASSERT_TRUE(pane->ProjectToPixel(c.x, c.y, -2.5, h, v));
        EXPECT_FALSE(NearColor(image.pixel(int(h) + 3 * c.dh, int(v) + 3 * c.dv), background));
        // Beyond the frame (10 mm wide, here about 2.5 pixels) the background shows.
        EXPECT_TRUE(NearColor(image.pixel(int(h) - 8 * c.dh, int(v) - 8 * c.dv), background));
    }
}

TEST_F(View3DTest, CameraStaysWithinItsLimits)
{
    COpenGLPane* pane = OpenView();
    ASSERT_NE(pane, nullptr);
    // Values out of range are clamped, not refused: the tilt to 0 to 89 degrees and the distance
    // to 100 to 50000 mm, as the pairs below show.
    pane->SetCameraTilt(120.0f);
    EXPECT_EQ(pane->GetCameraTilt(), 89.0f);
    pane->SetCameraTilt(-5.0f);
    EXPECT_EQ(pane->GetCameraTilt(), 0.0f);
    pane->SetCameraDistance(10.0f);
    EXPECT_EQ(pane->GetCameraDistance(), 100.0f);
    pane->SetCameraDistance(90000.0f);
    EXPECT_EQ(pane->GetCameraDistance(), 50000.0f);
    // Half the 1000 mm width plus 10000, half the 800 mm height plus 10000.
    pane->SetCameraPanX(20000.0f);
    EXPECT_EQ(pane->GetCameraPanX(), 10500.0f);
    pane->SetCameraPanY(-20000.0f);
    EXPECT_EQ(pane->GetCameraPanY(), -10400.0f);
    // fmod keeps the sign.
    pane->SetCameraRotation(-367.2f);
    // -367.2 loses one whole turn and becomes -7.2, not 352.8. The tolerance covers the rounding
    // of the float remainder.
    EXPECT_NEAR(pane->GetCameraRotation(), -7.2f, 1e-3);

    // Zoomed out as far as it goes, the layout is still drawn (the far plane reaches it).
    pane->SetCameraPanX(0.0f);
    // Without pan the plate's middle comes back into the view. The distance is still the 50000 mm
    // left by the clamping above, and the tilt set next is the steepest allowed, so this is the
    // extreme case for the far plane.
    pane->SetCameraPanY(0.0f);
    pane->SetCameraTilt(89.0f);
    pane->UpdateCamera();
    const QImage image = Grab();
    double h = 0.0;
    double v = 0.0;
    ASSERT_TRUE(pane->ProjectToPixel(500.0, 400.0, -2.5, h, v));
    EXPECT_FALSE(NearColor(image.pixel(int(h), int(v)), Rgb(204, 204, 255)));
}

TEST_F(View3DTest, PointOfViewNeedsFiveValues)
{
    COpenGLPane* pane = OpenView();
    ASSERT_NE(pane, nullptr);
    // The order of the five values is pan x, pan y, distance, rotation, tilt. The layout's stored
    // camera uses the same order, as the command tests below show.
    pane->SetPOV({10.0f, 20.0f, 3000.0f, 45.0f, 30.0f});
    // The caller sizes the vector: GetPOV is given room for five values and fills them. With the
    // four further down it raises an alert and writes nothing.
    std::vector<float> pov(5, 0.0f);
    pane->GetPOV(pov);
    EXPECT_EQ(pov, (std::vector<float>{10.0f, 20.0f, 3000.0f, 45.0f, 30.0f}));
    CServiceRecorder::Instance().Clear();
    std::vector<float> four(4, 1.0f);
    pane->SetPOV(four);
    pane->GetPOV(four);
    EXPECT_EQ(four, std::vector<float>(4, 1.0f));
    // One alert from SetPOV and one from GetPOV, counted from the Clear above.
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("alert").size(), 2U);
    // The refused call changed nothing: the camera keeps the distance of the last accepted point
    // of view.
    EXPECT_EQ(pane->GetCameraDistance(), 3000.0f);
}

// Compiling lists is the costly part of a change, so each option may rebuild just the list it
// shows in: the grid the base plate, tracks-only the elements. The camera and the dark background
// need neither. The counts are compared with those taken after opening, so it does not matter how
// often a list was compiled until then.
TEST_F(View3DTest, OptionsRecompileOnlyTheirListAndCameraMovesNone)
{
    COpenGLPane* pane = OpenView();
    ASSERT_NE(pane, nullptr);
    using L = COpenGLPane::EList;
    const int plate = pane->GetCompileCount(L::BasePlate);
    const int elements = pane->GetCompileCount(L::Elements);
    pane->SetCameraTilt(30.0f);
    pane->SetCameraRotation(20.0f);
    pane->UpdateCamera();
    EXPECT_EQ(pane->GetCompileCount(L::BasePlate), plate);
    EXPECT_EQ(pane->GetCompileCount(L::Elements), elements);
    pane->SetGridOption(true);
    EXPECT_EQ(pane->GetCompileCount(L::BasePlate), plate + 1);
    EXPECT_EQ(pane->GetCompileCount(L::Elements), elements);
    pane->SetOnlyTracks(true);
    EXPECT_EQ(pane->GetCompileCount(L::BasePlate), plate + 1);
    EXPECT_EQ(pane->GetCompileCount(L::Elements), elements + 1);
    pane->SetDarkMode(true);
    EXPECT_EQ(pane->GetCompileCount(L::BasePlate), plate + 1);
    EXPECT_EQ(pane->GetCompileCount(L::Elements), elements + 1);
    EXPECT_FALSE(pane->HasGLError());
}

TEST_F(View3DTest, GridSpacingOfNothingDrawsNoGrid)
{
    COpenGLPane* pane = OpenView();
    ASSERT_NE(pane, nullptr);
    // Lines placed by stepping 0 or -10 mm at a time would never reach the far edge of the plate.
    // The ordinary 10 comes last, to show that the pane still draws after the odd values.
    for (int spacing : {0, -10, 10}) {
        Worksheet().Settings().gridSpacing = spacing;
        pane->SetGridOption(true);
        Grab();
        EXPECT_FALSE(pane->HasGLError()) << spacing;
    }
}

TEST_F(View3DTest, PlateTexturesAndTheirFailures)
{
    // The texture list with a missing file and an empty item.
    auto texts = std::make_shared<CLanguageResources>();
    // List 2003 holds the names of the plate textures, numbered from 1, and list 300 the title and
    // text of the alert. Item 2 is present but empty, and item 3 names a file that does not exist.
    ASSERT_TRUE(texts->LoadData(R"(<?xml version="1.0" encoding="UTF-8"?>
<qvresources language="en">
  <strings id="300"><item n="207">Texture Not Found</item><item n="208">Cannot read %s</item></strings>
  <strings id="2003"><item n="1">lawn</item><item n="2"></item><item n="3">no_such_texture</item></strings>
</qvresources>)"));
    const auto saved = CLanguageResources::Current();
    CLanguageResources::SetCurrent(texts);
    // With texture 0 the plate starts plain, which gives the colour that the later steps are
    // compared with.
    Worksheet().Settings().texture = 0;
    CServiceRecorder::Instance().Clear();
    COpenGLPane* pane = OpenView();
    ASSERT_NE(pane, nullptr);
    // The frame's texture was found; the plate has none.
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("alert").empty());
    EXPECT_FALSE(pane->GetTexturesOn());
    double h = 0.0;
    double v = 0.0;
    ASSERT_TRUE(pane->ProjectToPixel(500.0, 400.0, -2.5, h, v));
    // The camera does not move in this test, so h and v stay valid and the same pixel is sampled
    // after each change of texture.
    const QRgb plain = Grab().pixel(int(h), int(v));

    pane->SelectBasePlateTexture(1);
    EXPECT_TRUE(pane->GetTexturesOn());
    const QRgb lawn = Grab().pixel(int(h), int(v));
    EXPECT_GT(qGreen(lawn), qRed(lawn));
    EXPECT_GT(qGreen(lawn), qBlue(lawn));
    EXPECT_FALSE(NearColor(lawn, plain));

    // A file that is not there: the alert, and the lawn stays.
    pane->SelectBasePlateTexture(3);
    auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts[0].title, "Texture Not Found");
    EXPECT_NE(alerts[0].text.find("no_such_texture"), std::string::npos);
    EXPECT_TRUE(NearColor(Grab().pixel(int(h), int(v)), lawn));

    // An empty item: the internal-error alert, and the plate plain again.
    pane->SelectBasePlateTexture(2);
    alerts = CServiceRecorder::Instance().EntriesOf("alert");
    // The recorder is not cleared between the two failures, so this is the alert of the missing
    // file and one more.
    ASSERT_EQ(alerts.size(), 2U);
    EXPECT_FALSE(pane->GetTexturesOn());
    EXPECT_TRUE(NearColor(Grab().pixel(int(h), int(v)), plain));
    EXPECT_FALSE(pane->HasGLError());
    // The view is closed before the program's own texts return, so it never runs with texts other
    // than those it was opened with.
    mView.reset();
    CLanguageResources::SetCurrent(saved);
}

TEST_F(View3DTest, ElementsStandOnThePlateInTheirColours)
{
    // A straight and a red filled circle, seen from straight above.
    CDDItem* straight = Place(*ElementBuilders::StraightElement(300.0), 150.0, 300.0);
    const auto circleElement = ElementBuilders::Circle(100.0);
    CDDItem* circle = Place(*circleElement, 600.0, 250.0);
    circle->SetColor(RGBColor{0xFFFF, 0, 0});
    circle->GetElement()->SetFillMode(true);
    circle->SetColor(RGBColor{0xFFFF, 0, 0});
    // A plain plate: with a texture, two pixels could differ without a track being there, and the
    // comparison of onTrack with beside would prove nothing.
    Worksheet().Settings().texture = 0;
    COpenGLPane* pane = OpenView();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->HasList(COpenGLPane::EList::Elements));
    const QImage image = Grab();
    image.save("View3DTest_elements.png");

    // The middle is taken from the bounds of the placed item and not from the position given to
    // Place, so the test does not depend on which point of an element that position refers to.
    const auto centreOf = [](CDDItem* item) {
        CPoint origin;
        CPoint size;
        UItemVecOperations::GetElementVectorBounds({item}, origin, size, 2);
        return CPoint(origin.x + size.x / 2.0, origin.y + size.y / 2.0, 0.0);
    };
    double h = 0.0;
    double v = 0.0;
    const CPoint track = centreOf(straight);
    ASSERT_TRUE(pane->ProjectToPixel(track.x, track.y, 0.0, h, v));
    const QRgb onTrack = image.pixel(int(h), int(v));
    // The same x but 80 mm across from the track, at the height of the plate, so this pixel shows
    // the plate alone.
    ASSERT_TRUE(pane->ProjectToPixel(track.x, track.y + 80.0, -2.5, h, v));
    const QRgb beside = image.pixel(int(h), int(v));
    EXPECT_FALSE(NearColor(onTrack, beside)) << "no track drawn";

    const CPoint disk = centreOf(circle);
    ASSERT_TRUE(pane->ProjectToPixel(disk.x, disk.y, 0.0, h, v));
    const QRgb red = image.pixel(int(h), int(v));
    // Lighting changes the brightness of the colour, so the test asks for clearly red and not for
    // an exact value.
    EXPECT_GT(qRed(red), 2 * qGreen(red));
    EXPECT_GT(qRed(red), 2 * qBlue(red));
    EXPECT_FALSE(pane->HasGLError());
}

TEST_F(View3DTest, ANewContextGetsTheListsAndTexturesAgain)
{
    COpenGLPane* pane = OpenView();
    ASSERT_NE(pane, nullptr);
    pane->SetCameraDistance(3000.0f);
    pane->UpdateCamera();
    using L = COpenGLPane::EList;
    const int plate = pane->GetCompileCount(L::BasePlate);
    QOpenGLWidget* widget = GLWidgetOf(*mView);
    ASSERT_NE(widget, nullptr);
    // Kept for comparing addresses and never dereferenced, since the old context may be gone once
    // it is replaced.
    const QOpenGLContext* before = widget->context();
    {
        // A menu bar frames the window anew: Qt replaces the widget's context.
        St3DViewMenuBar menuBar(*mView);
        const QImage image = Grab();
        EXPECT_NE(widget->context(), before);
        // Display lists belong to the context they were compiled in, so the new one must get them
        // again, and just once: a higher count would mean needless compiling.
        EXPECT_EQ(pane->GetCompileCount(L::BasePlate), plate + 1);
        EXPECT_TRUE(NearColor(image.pixel(2, 2), Rgb(204, 204, 255)));
        double h = 0.0;
        double v = 0.0;
        ASSERT_TRUE(pane->ProjectToPixel(500.0, 400.0, -2.5, h, v));
        EXPECT_FALSE(NearColor(image.pixel(int(h), int(v)), Rgb(204, 204, 255)));
    }
    EXPECT_FALSE(pane->HasGLError());
}

// --- The command

class View3DCommandTest : public View3DTest
{
protected:
    // Looked up anew on each call, because the command creates its windows and destroys them when
    // it ends. A pointer kept from one step could be stale in a later one.
    LWindow* ViewWindow() { return WindowWithPane(COpenGLPane::kPaneID); }
    // The control window is recognised by its reset button, so it is found even while it is
    // hidden.
    LWindow* Controls() { return WindowWithPane(View3DIds::kResetCamera); }
    COpenGLPane* Pane()
    {
        LWindow* window = ViewWindow();
        return window != nullptr ? dynamic_cast<COpenGLPane*>(window->FindPaneByID(COpenGLPane::kPaneID)) : nullptr;
    }
};

TEST_F(View3DCommandTest, ViewHidesTheWindowsMovesTheCameraAndStoresItAtTheClose)
{
    ASSERT_TRUE(Enabled(cmd_View3D));
    mWindow->Show();
    Worksheet().Settings().texture = 0;
    // Pan x, pan y, distance, rotation and tilt. The first record below must show 1500 and 18,
    // which proves that the view starts from the layout's camera.
    Worksheet().SetOGLParms({0.0f, 0.0f, 1500.0f, 10.0f, 18.0f});
    App().Prefs().darkMode3D = true;
    App().Prefs().showAllLayers3D = false;
    EData.edModified = false;

    // The steps are queued here and played while ProcessCommand runs the view further down. That
    // call returns after the last step has closed the view, so what the steps capture by reference
    // is still alive.
    CPlayedDialogScript script([this] { return Controls(); });
    struct SCamera
    {
        float panX, panY, distance, rotation, tilt;
    };
    std::vector<SCamera> seen;
    // Each step records the camera first and then sends the next input, so seen[i] holds the
    // result of the input sent by step i - 1. If the pane is missing nothing is added, and the
    // count of records checked at the end gives it away.
    const auto record = [&] {
        if (COpenGLPane* pane = Pane()) {
            seen.push_back({pane->GetCameraPanX(), pane->GetCameraPanY(), pane->GetCameraDistance(),
                            pane->GetCameraRotation(), pane->GetCameraTilt()});
        }
    };
    script.Do([&](LWindow& controls) {
        // The other windows are hidden; the view and its controls show, as set up.
        EXPECT_FALSE(mWindow->IsShown());
        ASSERT_NE(ViewWindow(), nullptr);
        EXPECT_TRUE(ViewWindow()->IsShown());
        EXPECT_TRUE(controls.IsShown());
        EXPECT_EQ(ViewWindow()->GetDescriptor(), "3D View: Untitled Layout");
        EXPECT_EQ(VKUPP::GetCtrlValue(&controls, View3DIds::kDarkModeBox), 1);
        EXPECT_EQ(VKUPP::GetCtrlValue(&controls, View3DIds::kAllLayersBox), 0);
        // The plain plate, texture 0 in the settings, is the second item of the popup.
        EXPECT_EQ(VKUPP::GetPopupItem(&controls, View3DIds::kTexturePopup), 2);
        record();
        script.Script().QtClickPane(controls, View3DIds::kTiltMore);
    });
    script.Do([&](LWindow& controls) {
        record();
        script.Script().QtClickPane(controls, View3DIds::kPanRight);
    });
    script.Do([&](LWindow& controls) {
        record();
        script.Script().QtClickPane(controls, View3DIds::kCloser);
    });
    script.Do([&](LWindow& controls) {
        record();
        // Keys in the 3D window.
        script.Script().QtKey(*ViewWindow(), Qt::Key_2);
    });
    script.Do([&](LWindow& controls) {
        record();
        script.Script().QtKey(*ViewWindow(), Qt::Key_Left, Qt::ShiftModifier);
    });
    script.Do([&](LWindow& controls) {
        record();
        // A drag with Alt (option) turns and tilts: 10 pixels right and 4 down.
        const SRect32 frame = Pane()->CalcPortFrameRect();
        // The drag starts in the middle of the pane, so the press and the release both fall inside
        // it.
        const SPoint32 middle{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
        script.Script()
            .QtMousePress(*ViewWindow(), middle, Qt::AltModifier)
            .QtMouseMove(*ViewWindow(), SPoint32{middle.h + 10, middle.v + 4})
            .QtMouseRelease(*ViewWindow(), SPoint32{middle.h + 10, middle.v + 4}, Qt::AltModifier);
    });
    script.Do([&](LWindow& controls) {
        record();
        // The close box acts as OK.
        ViewWindow()->ProcessCommand(cmd_Close, nullptr);
    });
    // Plays the whole script before it returns; the checks below see the state after the view has
    // closed.
    App().ProcessCommand(cmd_View3D);

    // One record for each step. Fewer would mean that a step did not run or found no pane, and the
    // indices below would be wrong.
    ASSERT_EQ(seen.size(), 7U);
    // Remembered camera, then tilt + 9, pan x + 25, distance - 10, key 2 tilt + 9, shift-left
    // pan x - 25, and the drag: rotation + 10 x 2.5 x 0.05, tilt + 4 x 2.5 x 0.05.
    EXPECT_EQ(seen[0].distance, 1500.0f);
    EXPECT_EQ(seen[0].tilt, 18.0f);
    EXPECT_EQ(seen[1].tilt, 27.0f);
    EXPECT_EQ(seen[2].panX, 25.0f);
    EXPECT_EQ(seen[3].distance, 1490.0f);
    EXPECT_EQ(seen[4].tilt, 36.0f);
    EXPECT_EQ(seen[5].panX, 0.0f);
    // From 10 degrees the 10 pixels to the right add 1.25 and give 11.25; the 4 pixels down add
    // 0.5 to the tilt of 36. The tolerance is there because 0.05 has no exact binary value.
    EXPECT_NEAR(seen[6].rotation, 11.25f, 1e-4);
    EXPECT_NEAR(seen[6].tilt, 36.5f, 1e-4);

    // The layout holds the camera, the windows are back.
    std::vector<float> stored(5, 0.0f);
    Worksheet().GetOGLParms(stored);
    EXPECT_EQ(stored[2], 1490.0f);
    EXPECT_NEAR(stored[3], 11.25f, 1e-4);
    EXPECT_NEAR(stored[4], 36.5f, 1e-4);
    EXPECT_TRUE(mWindow->IsShown());
    EXPECT_EQ(ViewWindow(), nullptr);
    EXPECT_EQ(Controls(), nullptr);
    // The camera alone does not make the layout modified.
    EXPECT_FALSE(EData.edModified);
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("alert").empty());
}

TEST_F(View3DCommandTest, MenuTogglesTheGridAndTheControlsAndClosesTheView)
{
    mWindow->Show();
    // Off at the start, so that the one toggle in the script turns the grid on and the preference
    // can be seen to follow after the close.
    App().Prefs().gridOpt3D = false;
    App().Prefs().fullScreen3D = true;
    // Without remembering, the view starts from its reset camera, yet stores it at the close.
    App().Prefs().rememberPOV3D = false;
    // Values that differ from the reset camera in all five places, so that using them at the start
    // or failing to replace them at the close would show.
    Worksheet().SetOGLParms({1.0f, 2.0f, 3000.0f, 4.0f, 5.0f});
    CPlayedDialogScript script([this] { return Controls(); });
    script.Do([&](LWindow&) {
        QWidget* frame = HostOf(*ViewWindow())->window();
        EXPECT_TRUE(frame->isFullScreen());
        // The menu bar above the view stays on the screen, within reach.
        EXPECT_TRUE(frame->screen()->geometry().contains(frame->frameGeometry()))
            << frame->frameGeometry().x() << "," << frame->frameGeometry().y();
        EXPECT_EQ(Pane()->GetCameraDistance(), 1000.0f);
        EXPECT_EQ(Pane()->GetCameraRotation(), 0.0f);
        LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->FetchMenu(View3DIds::kMenu3D), nullptr);
        // Only the 3D view's commands are enabled.
        bool enabled = true;
        bool usesMark = false;
        std::uint16_t mark = 0;
        std::string name;
        LCommander* target = LMenuBar::GetCommandTarget();
        ASSERT_NE(target, nullptr);
        target->ProcessCommandStatus(cmd_Save, enabled, usesMark, mark, name);
        EXPECT_FALSE(enabled);
        // Emptied so that the name compared next can only come from the call that follows and not
        // from an earlier one.
        name.clear();
        target->ProcessCommandStatus(View3DIds::cmd_ToggleControls, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled);
        EXPECT_EQ(name, "Hide Controls");
        target->ProcessCommandStatus(View3DIds::cmd_ToggleGrid, enabled, usesMark, mark, name);
        EXPECT_EQ(mark, kMenuNoMark);
        target->ProcessCommand(View3DIds::cmd_ToggleGrid, nullptr);
        target->ProcessCommandStatus(View3DIds::cmd_ToggleGrid, enabled, usesMark, mark, name);
        EXPECT_EQ(mark, kMenuCheckMark);
        target->ProcessCommand(View3DIds::cmd_ToggleControls, nullptr);
        // A hidden control window still exists and is still found by its pane, which is why it can
        // be asked whether it shows.
        EXPECT_FALSE(Controls()->IsShown());
        name.clear();
        target->ProcessCommandStatus(View3DIds::cmd_ToggleControls, enabled, usesMark, mark, name);
        EXPECT_EQ(name, "Show Controls");
        target->ProcessCommand(View3DIds::cmd_Close3DView, nullptr);
    });
    // The view puts up a menu bar of its own. The program's bar is noted here to check that it is
    // current again afterwards.
    LMenuBar* before = LMenuBar::GetCurrentMenuBar();
    App().ProcessCommand(cmd_View3D);
    EXPECT_EQ(LMenuBar::GetCurrentMenuBar(), before);
    EXPECT_TRUE(App().Prefs().gridOpt3D);
    std::vector<float> stored(5, 0.0f);
    Worksheet().GetOGLParms(stored);
    EXPECT_EQ(stored, (std::vector<float>{0.0f, 0.0f, 1000.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(mWindow->IsShown());
}

TEST_F(View3DCommandTest, OptionsChangedInTheViewGoIntoTheLayout)
{
    mWindow->Show();
    Worksheet().Settings().texture = -1;
    Worksheet().Settings().onlyTracks3D = false;
    EData.edModified = false;
    CPlayedDialogScript script([this] { return Controls(); });
    // The click is the last thing this step does. Its effect is checked in the next step, after
    // the program has handled it.
    script.Do([&](LWindow& controls) { script.Script().QtClickPane(controls, View3DIds::kOnlyTracksBox); });
    script.Do([&](LWindow& controls) {
        EXPECT_TRUE(Pane()->GetOnlyTracks());
        ViewWindow()->ProcessCommand(cmd_Close, nullptr);
    });
    App().ProcessCommand(cmd_View3D);
    EXPECT_TRUE(Worksheet().Settings().onlyTracks3D);
    // Unlike a moved camera, a changed option counts as a change to the layout.
    EXPECT_TRUE(EData.edModified);
    // Quitting would ask to save: the title says so.
    EXPECT_TRUE(HostOf(*mWindow)->window()->isWindowModified());
}

TEST_F(View3DCommandTest, EachTerrainOptionRebuildsTheTerrainAtOnce)
{
    mWindow->Show();
    Worksheet().Settings().showTerrain = false;
    Worksheet().Settings().terrainCode = 2;
    EData.edModified = false;
    using L = COpenGLPane::EList;
    // The terrain dialog takes precedence: the control window still exists while the dialog is
    // open, and would otherwise receive the steps meant for the dialog.
    CPlayedDialogScript script([this]() -> LWindow* {
        LWindow* dialog = CTerrainOptionsDialog::Instance()->GetDialog();
        return dialog != nullptr ? dialog : Controls();
    });
    int built = 0;
    script.Do([&](LWindow& controls) {
        EXPECT_FALSE(Pane()->HasList(L::Terrain));
        script.Script().QtClickPane(controls, View3DIds::kTerrainBox);
    });
    script.Do([&](LWindow& controls) {
        EXPECT_TRUE(Pane()->GetTerrainOn());
        EXPECT_TRUE(Pane()->HasList(L::Terrain));
        // Counted after the terrain box has built the first terrain. The later checks are relative
        // to this: one more for the slope, two for the finer grid.
        built = Pane()->GetCompileCount(L::Terrain);
        script.Script().QtClickPane(controls, View3DIds::kTerrainOptions);
    });
    script.Do([&](LWindow& dialog) {
        // A modal dialog off the screen would leave the view looking frozen.
        const QWidget* shown = HostOf(dialog)->window();
        EXPECT_TRUE(shown->screen()->geometry().contains(shown->frameGeometry()))
            << shown->frameGeometry().x() << "," << shown->frameGeometry().y();
        // The popup counts from 1 and the code from 0: code 2 shows as item 3, and choosing item 5
        // below must store code 4.
        EXPECT_EQ(VKUPP::GetPopupItem(&dialog, View3DIds::kSlopePopup), 3);
        VKUPP::SetPopupItem(&dialog, View3DIds::kSlopePopup, 5, false);
    });
    script.Do([&](LWindow& dialog) {
        // Checked while the dialog is still open, since a choice takes effect at once and does not
        // wait for OK.
        EXPECT_EQ(Worksheet().Settings().terrainCode, 4);
        EXPECT_EQ(Pane()->GetCompileCount(L::Terrain), built + 1);
        script.Script().QtClickPane(dialog, View3DIds::kFineTerrainBox);
    });
    script.Do([&](LWindow& dialog) {
        EXPECT_TRUE(Worksheet().Settings().halfSizeTerrainGrid);
        EXPECT_EQ(Pane()->GetCompileCount(L::Terrain), built + 2);
        script.Script().QtClickPane(dialog, msg_OK);
    });
    script.Do([&](LWindow&) {
        // Closing the dialog builds no terrain again.
        EXPECT_EQ(Pane()->GetCompileCount(L::Terrain), built + 2);
        EXPECT_FALSE(Pane()->HasGLError());
        ViewWindow()->ProcessCommand(cmd_Close, nullptr);
    });
    App().ProcessCommand(cmd_View3D);
    EXPECT_TRUE(Worksheet().Settings().showTerrain);
    EXPECT_TRUE(EData.edModified);
}

// Closer and farther take the same steps with the same keys, on the main keys and the keypad:
// ten millimetres, a hundred with Shift. A US keyboard types "+" with Shift and "=" without.
TEST_F(View3DCommandTest, CloserAndFartherTakeTheSameStepsWithTheSameKeys)
{
    mWindow->Show();
    App().Prefs().rememberPOV3D = false;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // The step is the expected change of the distance in millimetres, so closer is negative and
    // farther positive.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        float step;
    } cases[] = {
        {Qt::Key_Plus, {}, -10.0f},
        {Qt::Key_Plus, shift, -100.0f},
        {Qt::Key_Equal, {}, -10.0f},
        {Qt::Key_Plus, keypad, -10.0f},
        {Qt::Key_Plus, keypad | shift, -100.0f},
        {Qt::Key_Minus, {}, 10.0f},
        {Qt::Key_Underscore, shift, 100.0f},
        {Qt::Key_Minus, keypad, 10.0f},
        {Qt::Key_Minus, keypad | shift, 100.0f},
    };
    CPlayedDialogScript script([this] { return Controls(); });
    std::vector<float> distances;
    for (const auto& c : cases) {
        // The case is copied into the step, which runs long after this loop has ended. The
        // distance is noted before the key is sent, so the effect of a key appears in the
        // following entry.
        script.Do([&, c](LWindow&) {
            distances.push_back(Pane()->GetCameraDistance());
            script.Script().QtKey(*ViewWindow(), c.key, c.modifiers);
        });
    }
    // One more entry for the effect of the last key. From the reset distance of 1000 the list
    // reads 1000, 990, 890, 880, 870, 770, 780, 880, 890, 990, well inside the limits, so no step
    // is cut short by clamping.
    script.Do([&](LWindow&) {
        distances.push_back(Pane()->GetCameraDistance());
        ViewWindow()->ProcessCommand(cmd_Close, nullptr);
    });
    App().ProcessCommand(cmd_View3D);
    ASSERT_EQ(distances.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(distances[i + 1] - distances[i], cases[i].step)
            << "key " << cases[i].key << " modifiers " << cases[i].modifiers.toInt();
    }
}

TEST_F(View3DCommandTest, WithoutOpenGLAnAlertAndTheWindowsComeBack)
{
    mWindow->Show();
    // The headless surfaces have no context at all.
    GLSurfaceFactory::Install(&GLSurfaceFactory::DefaultInstance());
    // Cleared just before the command, so that the single alert expected below is the command's
    // own.
    CServiceRecorder::Instance().Clear();
    App().ProcessCommand(cmd_View3D);
    const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts[0].title, "3D View Not Available");
    EXPECT_TRUE(mWindow->IsShown());
    // Neither window may be left behind, hidden or shown, when the view is refused.
    EXPECT_EQ(ViewWindow(), nullptr);
    EXPECT_EQ(Controls(), nullptr);
}
} // namespace
