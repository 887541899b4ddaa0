#include "ui/toolkit/dialogs/CAboutDialogWindow.h"

#include "platform/framework/IWindowHost.h"
#include "platform/framework/LPeriodical.h"
#include "platform/framework/ResourceFile.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/framework/UTickCount.h"

#include <QWidget>

#include <algorithm>

namespace
{
CAboutDialogWindow* gCurrent = nullptr;
}

// One fade of the window's opacity, stepped at every turn of the event loop from the ticks
// passed since it began.
class CAboutDialogWindow::CFade : public LPeriodical
{
public:
    CFade(CAboutDialogWindow& window, bool in) : mWindow(window), mIn(in), mStart(TickCount())
    {
        Step();
        if (!mDone) {
            StartRepeating();
        }
    }

    bool IsDone() const { return mDone; }

    void SpendTime(const EventRecord&) override { Step(); }

private:
    void Step()
    {
        const double part = std::min(1.0, static_cast<double>(TickCount() - mStart) / kFadeTicks);
        mWindow.SetOpacity(mIn ? part : 1.0 - part);
        if (part >= 1.0) {
            mDone = true;
            StopRepeating();
            if (!mIn) {
                mWindow.ShowHide(false);
                mWindow.SetOpacity(1.0);
            }
        }
    }

    CAboutDialogWindow& mWindow;
    bool mIn;
    std::uint32_t mStart;
    bool mDone = false;
};

CAboutDialogWindow::CAboutDialogWindow(const SWindowInfo& info, const SDialogBoxInfo& dialogInfo,
                                       LCommander* superCommander)
    : LDialogBox(info, dialogInfo, superCommander)
{
    gCurrent = this;
}

CAboutDialogWindow::~CAboutDialogWindow()
{
    mFade.reset();
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

CAboutDialogWindow* CAboutDialogWindow::GetCurrent()
{
    return gCurrent;
}

void CAboutDialogWindow::ShowHide(bool show)
{
    if (!show) {
        Hide();
        return;
    }
    Show();
    Select();
    if (mDrawContentHandler && gCurrent == this) {
        DrawContent();
    }
}

void CAboutDialogWindow::InstallDrawContentHandler()
{
    mDrawContentHandler = true;
}

void CAboutDialogWindow::FadeIn()
{
    mFade.reset();
    mFade = std::make_unique<CFade>(*this, true);
}

void CAboutDialogWindow::FadeOut()
{
    mFade.reset();
    mFade = std::make_unique<CFade>(*this, false);
}

bool CAboutDialogWindow::IsFading() const
{
    return mFade && !mFade->IsDone();
}

void CAboutDialogWindow::SetOpacity(double opacity)
{
    mOpacity = opacity;
    if (auto* widget = static_cast<QWidget*>(GetHost().GetNativeHandle())) {
        widget->window()->setWindowOpacity(opacity);
    }
}

void CAboutDialogWindow::DrawContent()
{
    Refresh();
    UpdatePort();
}

void CAboutDialogWindow::RegisterClass()
{
    URegistrar::RegisterWindowClass(
        class_ID, URegistrar::DialogAttributes(), [](const SResourceObject& object, const SCreateContext& context) {
            return std::make_unique<CAboutDialogWindow>(
                UReanimator::WindowInfoOf(object, EWindowKind::Floating),
                SDialogBoxInfo{object.Number("default"), object.Number("cancel")}, context.superCommander);
        });
}
