#include "ui/toolkit/CAboutDialogWindow.h"

namespace
{
CAboutDialogWindow* gCurrent = nullptr;
}

CAboutDialogWindow::CAboutDialogWindow(const SWindowInfo& info, const SDialogBoxInfo& dialogInfo,
                                       LCommander* superCommander)
    : LDialogBox(info, dialogInfo, superCommander)
{
    gCurrent = this;
}

CAboutDialogWindow::~CAboutDialogWindow()
{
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

void CAboutDialogWindow::DrawContent()
{
    Refresh();
    UpdatePort();
}
