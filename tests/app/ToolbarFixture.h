#pragma once

#include "AppFixture.h"

#include "app/Toolbar/CQVToolbarManager.h"
#include "app/Toolbar/CToolbarSegment.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UIndString.h"
#include "platform/system/CLanguageResources.h"
#include "ui/toolkit/resources/CQVWindows.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

#include <functional>
#include <memory>

// The application fixture with the program's real toolbar (3000) and colour palette (4000)
// made from the layouts in place of the stand-ins, and the application's preferences as the
// editing state's.
class CToolbarFixture : public CAppFixture
{
protected:
    void SetUp() override
    {
        CAppFixture::SetUp();
        mToolbar = Replace(CQVWindows::kToolbar);
        mColorPalette = Replace(CQVWindows::kColorPalette);
        ASSERT_NE(mToolbar, nullptr);
        ASSERT_NE(mColorPalette, nullptr);
        CStatusBar::Instance().Initialize(mToolbar.get());
        CQVToolbarManager::Instance().Reset();
        EData.edPrefs = &App().Prefs();
        // The application writes its preferences when it goes: the next test finds them as
        // they were.
        mSavedPrefs = std::make_unique<CQVPrefs>(App().Prefs());
        // What the program's language resources give the class library (the buttons' labels).
        UIndString::Install([](std::int16_t list, std::int16_t item) {
            const auto texts = CLanguageResources::Current();
            return texts ? texts->GetString(list, item).value_or("") : std::string();
        });
    }

    void TearDown() override
    {
        UIndString::Install(nullptr);
        App().Prefs() = *mSavedPrefs;
        CQVToolbarManager::Instance().Reset();
        CStatusBar::Instance().Reset();
        EData.edPrefs = nullptr;
        mToolbar.reset();
        mColorPalette.reset();
        CAppFixture::TearDown();
    }

    // The toolbar built with the application as listener and host, after the preferences
    // were changed as asked (by default: every segment shown, small icons).
    void Build(const std::function<void(CQVPrefs&)>& change = {})
    {
        CQVPrefs& prefs = App().Prefs();
        for (bool* show : {&prefs.toolbarShowFile, &prefs.toolbarShowView, &prefs.toolbarShowEdit,
                           &prefs.toolbarShowTools, &prefs.toolbarShowElements, &prefs.toolbarShowAttributes}) {
            *show = true;
        }
        prefs.toolbarLargeIcons = false;
        if (change) {
            change(App().Prefs());
        }
        CQVToolbarManager::Instance().CreateToolbar(&App(), &App());
    }

    static CToolbarSegment* Segment(std::int32_t id) { return CQVToolbarManager::Instance().GetSegment(id); }
    SDimension32 ToolbarSize() const { return mToolbar->GetFrameSize(); }
    LPane* Pane(PaneIDT id) const { return mToolbar->FindPaneByID(id); }

    std::unique_ptr<LWindow> mToolbar;
    std::unique_ptr<LWindow> mColorPalette;
    std::unique_ptr<CQVPrefs> mSavedPrefs;

private:
    std::unique_ptr<LWindow> Replace(std::int32_t id)
    {
        CQVWindows::Instance().UnregisterWindow(id);
        std::unique_ptr<LWindow> window = LWindow::MakeWindow(id, &App());
        if (window) {
            CQVWindows::Instance().RegisterWindow(id, window.get());
        }
        return window;
    }
};
