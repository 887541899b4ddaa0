#pragma once

// A worksheet shown in a small canvas inside a root view, drawn into a raster port: the
// least of the worksheet window that drives the painters. The canvas draws its own content
// as the worksheet canvas does (grey outside the worksheet, background, grid, right and
// bottom edges); element panes go below the overlay pane, which stays last.
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/framework/CRasterDrawPort.h"
#include "platform/system/Program.h"
#include "support/WorksheetFixture.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Painters/COverlayPane.h"
#include "ui/canvas/Painters/CWSBackgroundPainter.h"
#include "ui/canvas/Painters/UColorScheme.h"

#include <algorithm>
#include <cmath>
#include <memory>

// The worksheet canvas itself: it draws grey outside the worksheet, the background, the grid
// and the right and bottom edges, and keeps the overlay pane last.
using CTestCanvas = CBackgroundView;

class CanvasPaintFixture : public WorksheetFixture
{
protected:
    static constexpr std::int32_t kWidth = 300;
    static constexpr std::int32_t kHeight = 200;

    void SetUp() override
    {
        WorksheetFixture::SetUp();
        SetPreference("QVUnits", 1);
        UColorScheme::ResetForTesting();
        SPaneInfo rootInfo;
        rootInfo.width = kWidth + 100;
        rootInfo.height = kHeight + 100;
        mRoot = std::make_unique<LView>(rootInfo, SViewInfo{{kWidth + 100, kHeight + 100}, {}});
        SPaneInfo canvasInfo;
        canvasInfo.paneID = 1001;
        canvasInfo.width = kWidth;
        canvasInfo.height = kHeight;
        mCanvas = new CTestCanvas(canvasInfo, SViewInfo{});
        mRoot->AdoptSubPane(std::unique_ptr<LPane>(mCanvas));
        SPaneInfo overlayInfo;
        overlayInfo.paneID = 1011;
        overlayInfo.width = 100000;
        overlayInfo.height = 100000;
        mOverlay = new COverlayPane(overlayInfo);
        mCanvas->AdoptSubPane(std::unique_ptr<LPane>(mOverlay));
        EData.edCanvas = mCanvas;
        ShowWorksheet(100, 80, 2.0);
    }

    void TearDown() override
    {
        WorksheetFixture::TearDown();
        EData.edCanvas = nullptr;
        C2DPainterIF::Instance()->Reset();
        SetPreference("QVUnits", UUnits::GetSystemDefaultUnit());
    }

    static void SetPreference(const char* key, int value)
    {
        VKUPrefsValue::WriteValue(key, Program::Identity().identifier, value);
    }

    // The worksheet's size (millimetres) and zoom, its image in the canvas.
    void ShowWorksheet(int width, int height, double zoom)
    {
        Worksheet().SetWidthHeight(width, height);
        Worksheet().SetZoomFactor(zoom);
        mCanvas->ResizeImageTo(std::int32_t(width * zoom), std::int32_t(height * zoom), false);
    }

    // The root view drawn into the port, as the window's paint would draw it.
    void Draw(IDrawPort& port)
    {
        StDrawPortSetter current(&port);
        C2DPainterIF::Instance()->SetTargetView(mCanvas);
        mRoot->Draw(nullptr);
        C2DPainterIF::Instance()->SetTargetView(nullptr);
    }

    std::unique_ptr<CRasterDrawPort> Render()
    {
        auto port = std::make_unique<CRasterDrawPort>(SDimension32{kWidth + 100, kHeight + 100});
        Draw(*port);
        return port;
    }

    static bool Near(const RGBColor& a, const RGBColor& b)
    {
        return std::abs((a.red >> 8) - (b.red >> 8)) <= 1 && std::abs((a.green >> 8) - (b.green >> 8)) <= 1 &&
               std::abs((a.blue >> 8) - (b.blue >> 8)) <= 1;
    }

    std::unique_ptr<LView> mRoot;
    CTestCanvas* mCanvas = nullptr;
    COverlayPane* mOverlay = nullptr;
};
