#pragma once

// The worksheet window (layout 1000 of the bundle) open offscreen on a worksheet of
// 1000 x 800 mm at zoom 1 with a few elements, an application commander with the undo
// attachment above it, and the arrow tool. Tests drive it through CEventScript.
//
//   mElements[0] straight 100 mm at (100, 100)
//   mElements[1] circle r 10     at (300, 100)
//   mElements[2] rectangle 40x20 at (100, 300)
#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "platform/framework/CEventScript.h"
#include "platform/framework/CRasterDrawPort.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/framework/UTickCount.h"
#include "platform/system/CLayoutResources.h"
#include "support/LayoutBytes.h"
#include "support/PlannerClassStandIns.h"
#include "support/WorksheetFixture.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Canvas/CMarqueeSelection.h"
#include "ui/canvas/Canvas/UWorksheetWindow.h"
#include "ui/canvas/Painters/UColorScheme.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/canvas/UCanvasClasses.h"
#include "ui/toolkit/toolbar/CCursorPosDisplay.h"

#include <memory>
#include <vector>

class WorksheetWindowFixture : public WorksheetFixture
{
protected:
    static constexpr int kWorksheetWidth = 1000;
    static constexpr int kWorksheetHeight = 800;

    void SetUp() override
    {
        WorksheetFixture::SetUp();
        UTickCount::SetTestTicks(1000);
        EventLoop::DefaultInstance().Reset();
        LCommander::SwitchTarget(nullptr);
        LPane::SetLastPaneClicked(nullptr);
        CToolMode::Instance().Reset();
        CMarqueeSelection::Instance()->ResetForTesting();
        UColorScheme::ResetForTesting();
        CDDItem::sActiveItem = nullptr;
        URegistrar::Reset();
        URegistrar::RegisterStandardClasses();
        UCanvasClasses::RegisterClasses();
        RegisterPlannerDialogStandIns();
        CLanguageResources english;
        ASSERT_TRUE(english.Load(Program::BundleDir() / "Language Support" / "en.qv"));
        CLayoutResources::SError error;
        auto file =
            CLayoutResources::ReadFile(Program::BundleDir() / "Language Support" / "layouts.qv", english, &error);
        ASSERT_TRUE(file) << CLayoutResources::Describe("layouts.qv", error);
        UReanimator::SetResources(file);

        Worksheet().SetWidthHeight(kWorksheetWidth, kWorksheetHeight);
        Worksheet().SetZoomFactor(1.0);
        mApp = std::make_unique<LCommander>(nullptr);
        mApp->AddAttachment(CQVUndoAttachment::Instance());
        LCommander::SetDefaultCommander(mApp.get());
        mWindow = UWorksheetWindow::Make(mApp.get());
        ASSERT_NE(mWindow, nullptr);
        mWindow->Show();
        mCanvas = UWorksheetWindow::GetCanvas(*mWindow);
        ASSERT_NE(mCanvas, nullptr);
        using namespace ElementBuilders;
        mElements = {Add(*StraightElement(100.0), 100.0, 100.0), Add(*Circle(10.0), 300.0, 100.0),
                     Add(*Rectangle(40.0, 20.0), 100.0, 300.0)};
        for (CDDItem* pane : mElements) {
            pane->Deselect(1);
        }
        CServiceRecorder::Instance().Clear();
    }

    void TearDown() override
    {
        EventLoop::Get().PlayScript(nullptr);
        CDDItem::sActiveItem = nullptr;
        EData.edPaletteItem = nullptr;
        // The elements leave with the worksheet before their canvas goes.
        EData.edWorksheet.reset();
        mWindow.reset();
        UDesktop::DeleteAdoptedWindows();
        CCursorPosDisplay::Instance().Reset();
        LCommander::SwitchTarget(nullptr);
        LCommander::SetDefaultCommander(nullptr);
        mApp.reset();
        CQVUndoAttachment::DeleteInstance();
        CToolMode::Instance().Reset();
        C2DPainterIF::Instance()->Reset();
        UReanimator::SetResources(nullptr);
        URegistrar::Reset();
        UTickCount::UseSystemClock();
        WorksheetFixture::TearDown();
    }

    // Plays the script to its end in turns of the event loop.
    static void Play(CEventScript& script)
    {
        EventLoop::Get().PlayScript(&script);
        while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
        }
        EventLoop::Get().PlayScript(nullptr);
    }

    // The port point of a model point (millimetres) at the canvas's zoom and scroll.
    SPoint32 PortOf(double x, double y) const
    {
        const double zoom = Worksheet().GetZoomFactor();
        SPoint32 point{static_cast<std::int32_t>(x * zoom), static_cast<std::int32_t>(y * zoom)};
        mCanvas->LocalToPortPoint(point);
        return point;
    }

    // The window (or the part of it in the port rectangle) drawn into a raster port, as its
    // paint event draws it.
    std::unique_ptr<CRasterDrawPort> Render(const SRect32* update = nullptr)
    {
        const SDimension32 size = mWindow->GetFrameSize();
        auto port = std::make_unique<CRasterDrawPort>(size);
        StDrawPortSetter current(port.get());
        mWindow->Draw(update);
        return port;
    }

    // The layout file written from the live worksheet.
    static std::vector<std::uint8_t> LayoutBytes() { return WorksheetLayoutBytes(Worksheet()); }

    void Undo() { mApp->ProcessCommand(cmd_Undo); }

    static std::vector<CServiceRecorder::Entry> Statuses() { return CServiceRecorder::Instance().EntriesOf("status"); }

    std::unique_ptr<LCommander> mApp;
    std::unique_ptr<LWindow> mWindow;
    CBackgroundView* mCanvas = nullptr;
    std::vector<CDDItem*> mElements;
};
