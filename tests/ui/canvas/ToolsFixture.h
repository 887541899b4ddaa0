/*
 * Gives the tool tests an open worksheet and a program around it made of plain windows.
 * CPaletteStandIns builds the palettes and the information window, with panes under the IDs by
 * which they are looked up, and registers them; TToolsFixture adds the application and resets the
 * shared tool mode, joint selector and locker. Setting up goes from the application to the windows
 * to the locker, and tearing down runs the other way, because the later ones depend on the
 * earlier. The static helpers read results from the status line, the windows and the service
 * recorder.
 */
#pragma once

#include "support/CEnglishTexts.h"
#include "support/WorksheetFixture.h"

#include "platform/framework/LApplication.h"
#include "platform/framework/LCheckBox.h"
#include "platform/framework/LStaticText.h"
#include "platform/framework/LWindow.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/services/CServiceRecorder.h"
#include "ui/canvas/Info/CInfoWindow.h"
#include "ui/canvas/Tools/CJointSelector.h"
#include "ui/canvas/Tools/CQVAppLocker.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/resources/CQVWindows.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Stand-ins for the program's palettes and information window (2000, 3000 with the tool
// buttons and the status line, 4000, 5000, 20000), registered with the window registry.
class CPaletteStandIns
{
public:
    static constexpr std::int32_t kIDs[] = {CQVWindows::kRailsetPalette, CQVWindows::kToolbar,
                                            CQVWindows::kColorPalette, CQVWindows::kLayerPalette,
                                            CQVWindows::kInformationWindow};

    void Make(LCommander* application, bool withLayerPalette)
    {
        CQVWindows::Instance().Reset();
        for (std::int32_t id : kIDs) {
            if (id == CQVWindows::kLayerPalette && !withLayerPalette) {
                continue;
            }
            SWindowInfo info;
            info.windowID = id;
            info.kind = EWindowKind::Floating;
            info.bounds = SRect32{0, 0, 600, 200};
            // The vector owns the windows; the registry gets only a bare pointer, which stays good
            // when the vector grows because the windows themselves do not move.
            mWindows.push_back(std::make_unique<LWindow>(info, application));
            CQVWindows::Instance().RegisterWindow(id, mWindows.back().get());
        }
        LWindow* toolbar = Window(CQVWindows::kToolbar);
        for (int mode = 0; mode <= CToolMode::kLastUserTool; ++mode) {
            SPaneInfo pane;
            // The button's ID is the first ID plus the mode, which is how a test finds the button
            // of a tool: mode 3 has the first ID + 3 and stands at 60.
            pane.paneID = CToolMode::kFirstToolButtonID + mode;
            pane.left = 20 * mode;
            pane.width = 20;
            pane.height = 20;
            toolbar->AdoptSubPane(std::make_unique<LCheckBox>(pane, SCheckBoxInfo{}));
        }
        SPaneInfo status;
        status.paneID = CStatusBar::kStatusViewID;
        status.top = 40;
        status.width = 500;
        status.height = 20;
        toolbar->AdoptSubPane(std::make_unique<LStaticText>(status, SStaticTextInfo{}));
        // Comes after the status pane is in the toolbar, so that the status bar has its view
        // there.
        CStatusBar::Instance().Initialize(toolbar);
        // The information window's values and rows, which it fills after every command.
        LWindow* info = Window(CQVWindows::kInformationWindow);
        for (PaneIDT id :
             {CInfoWindow::kXPane, CInfoWindow::kYPane, CInfoWindow::kWidthPane, CInfoWindow::kHeightPane,
              CInfoWindow::kAnglePane, CInfoWindow::kRailLengthPane, CInfoWindow::kZPane, CInfoWindow::kGradePane,
              CInfoWindow::kAngleRow, CInfoWindow::kNamePane, CInfoWindow::kZRow, CInfoWindow::kGradeRow}) {
            SPaneInfo pane;
            pane.paneID = id;
            pane.width = 100;
            pane.height = 16;
            info->AdoptSubPane(std::make_unique<LStaticText>(pane, SStaticTextInfo{}));
        }
    }

    void Clear()
    {
        // The status bar and the registry refer to the windows, so both forget them before the
        // windows are destroyed.
        CStatusBar::Instance().Reset();
        CQVWindows::Instance().Reset();
        mWindows.clear();
    }

    static LWindow* Window(std::int32_t id) { return CQVWindows::Instance().GetWindow(id); }

    // Whether every palette and the information window are enabled (1), all disabled (0)
    // or mixed (-1).
    static int PalettesEnabled()
    {
        // Needs all five windows registered. Five enabled give 1, five disabled give 0, and three
        // against two give -1.
        int enabled = 0;
        int disabled = 0;
        for (std::int32_t id : kIDs) {
            (Window(id)->IsEnabled() ? enabled : disabled) += 1;
        }
        return disabled == 0 ? 1 : enabled == 0 ? 0 : -1;
    }

    std::vector<std::unique_ptr<LWindow>> mWindows;
};

// An open worksheet with stand-ins for the program's palettes and information window
// (2000, 3000 with the tool buttons and the status line, 4000, 5000, 20000) registered, an
// application the locker locks, and the tool mode, joint selector and locker afresh.
template <class TApplication = LApplication> class TToolsFixture : public CanvasWorksheetFixture
{
protected:
    void SetUp() override
    {
        CanvasWorksheetFixture::SetUp();
        LCommander::SwitchTarget(nullptr);
        LCommander::SetDefaultCommander(nullptr);
        mApplication = std::make_unique<TApplication>();
        // The virtual question is asked here and not in a constructor, where a derived fixture's
        // answer would not be reached yet.
        mPalettes.Make(mApplication.get(), WantsLayerPaletteStandIn());
        CToolMode::Instance().Reset();
        CJointSelector::Instance().Clear();
        CQVAppLocker::Instance().Reset();
        CQVAppLocker::Instance().SetApplication(mApplication.get());
        // Last, so that beeps and alerts are counted from zero in each test.
        CServiceRecorder::Instance().Clear();
    }

    void TearDown() override
    {
        // The locker hangs attachments on the application, so it is reset while the application is
        // still there.
        CQVAppLocker::Instance().Reset();
        CJointSelector::Instance().Clear();
        CToolMode::Instance().Reset();
        // The windows were made with the application as their commander and so go before it.
        mPalettes.Clear();
        mApplication.reset();
        LCommander::SwitchTarget(nullptr);
        LCommander::SetDefaultCommander(nullptr);
        CanvasWorksheetFixture::TearDown();
    }

    // The layer palette's tests make the real window 5000.
    virtual bool WantsLayerPaletteStandIn() const { return true; }

    static LWindow* Window(std::int32_t id) { return CPaletteStandIns::Window(id); }
    static std::string StatusText() { return CStatusBar::Instance().GetText(); }
    // Item of string list 300 of the loaded texts.
    static std::string Text300(int item) { return CEnglishTexts::Text(300, item); }
    static std::string Text300(STextKey key) { return CEnglishTexts::Text(key); }

    static int Beeps()
    {
        int beeps = 0;
        for (const auto& entry : CServiceRecorder::Instance().EntriesOf("sound")) {
            // Only a recorded beep with the text 50 counts; other sounds share the same list.
            beeps += entry.kind == "beep" && entry.text == "50" ? 1 : 0;
        }
        return beeps;
    }

    static std::vector<std::string> AlertTexts()
    {
        std::vector<std::string> texts;
        for (const auto& entry : Alerts()) {
            texts.push_back(entry.text);
        }
        return texts;
    }

    static int PalettesEnabled() { return CPaletteStandIns::PalettesEnabled(); }

    // Declared before the palettes, so that even without TearDown the windows are destroyed first
    // and do not outlive their application.
    std::unique_ptr<TApplication> mApplication;
    CPaletteStandIns mPalettes;
};

using CToolsFixture = TToolsFixture<>;
