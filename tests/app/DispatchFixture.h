#pragma once

#include "app/AppFixture.h"

#include "platform/framework/LWindow.h"
#include "ui/canvas/Info/CInfoWindow.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <memory>

// The application fixture with the program's own information window 20000 in place of its
// stand-in, so that commands may update it.
class CDispatchFixture : public CAppFixture
{
protected:
    void SetUp() override
    {
        CAppFixture::SetUp();
        CQVWindows::Instance().UnregisterWindow(CQVWindows::kInformationWindow);
        mInfoWindow = LWindow::MakeWindow(CQVWindows::kInformationWindow, mApplication.get());
        ASSERT_NE(mInfoWindow, nullptr);
        CQVWindows::Instance().RegisterWindow(CQVWindows::kInformationWindow, mInfoWindow.get());
        CInfoWindow::ResetForTesting();
    }

    void TearDown() override
    {
        CInfoWindow::ResetForTesting();
        CQVWindows::Instance().UnregisterWindow(CQVWindows::kInformationWindow);
        mInfoWindow.reset();
        CAppFixture::TearDown();
    }

    std::unique_ptr<LWindow> mInfoWindow;
};
