#pragma once

// The application fixture with the real worksheet window (layout 1000) registered as the
// shell's window 1000, a zoom popup 1007 in it, on a worksheet of 1000 x 800 mm at zoom 1.
#include "app/AppFixture.h"
#include "support/LayoutBytes.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/UDesktop.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Canvas/UWorksheetWindow.h"
#include "ui/toolkit/resources/CQVWindows.h"
#include "ui/toolkit/toolbar/CCursorPosDisplay.h"

#include <memory>
#include <string>
#include <vector>

class CViewWindowFixture : public CAppFixture
{
protected:
    static constexpr int kWorksheetWidth = 1000;
    static constexpr int kWorksheetHeight = 800;
    static constexpr PaneIDT kZoomPopup = 1007;

    void SetUp() override
    {
        CAppFixture::SetUp();
        Worksheet().SetWidthHeight(kWorksheetWidth, kWorksheetHeight);
        Worksheet().SetZoomFactor(1.0);
        mWindow = UWorksheetWindow::Make(&App());
        ASSERT_NE(mWindow, nullptr);
        CQVWindows::Instance().RegisterWindow(CQVWindows::kWorksheetWindow, mWindow.get());
        mCanvasView = UWorksheetWindow::GetCanvas(*mWindow);
        ASSERT_NE(mCanvasView, nullptr);
        SPaneInfo pane;
        pane.paneID = kZoomPopup;
        pane.width = 80;
        pane.height = 20;
        SPopupButtonInfo popup;
        for (int item = 1; item <= 19; ++item) {
            popup.items.push_back("item " + std::to_string(item));
        }
        auto button = std::make_unique<LPopupButton>(pane, popup);
        mPopup = button.get();
        mWindow->AdoptSubPane(std::move(button));
        CServiceRecorder::Instance().Clear();
    }

    void TearDown() override
    {
        CDDItem::sActiveItem = nullptr;
        // The elements leave with the worksheet before their canvas goes.
        EData.edWorksheet.reset();
        mWindow.reset();
        UDesktop::DeleteAdoptedWindows();
        CCursorPosDisplay::Instance().Reset();
        C2DPainterIF::Instance()->Reset();
        CAppFixture::TearDown();
    }

    // A copy of the element at (x, y) on the worksheet, shown in the window's canvas.
    CDDItem* Place(const CCompositeItemGeometry& element, double x, double y)
    {
        CDDItem* pane = Add(element, x, y);
        pane->Deselect(1);
        return pane;
    }

    static void SelectOnly(const std::vector<CDDItem*>& panes)
    {
        for (CDDItem* pane : Worksheet().GetElements()) {
            pane->Deselect(1);
        }
        for (CDDItem* pane : panes) {
            pane->Select(1);
        }
    }

    std::vector<std::uint8_t> LayoutBytes() { return WorksheetLayoutBytes(Worksheet()); }
    void Undo() { App().ProcessCommand(cmd_Undo); }
    // Undo toggles the held action: a second one redoes it.
    void Redo() { App().ProcessCommand(cmd_Undo); }

    std::unique_ptr<LWindow> mWindow;
    CBackgroundView* mCanvasView = nullptr;
    LPopupButton* mPopup = nullptr;
};
