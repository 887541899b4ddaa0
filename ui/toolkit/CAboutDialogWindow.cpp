/*
 * Shows and hides a dialog that survives being hidden, and keeps the most recently constructed
 * instance in a file-level pointer that GetCurrent returns. RegisterClass supplies the creator
 * that builds the window from a layout object. Once the draw handler is installed, ShowHide
 * repaints the current window on every showing.
 */
#include "ui/toolkit/CAboutDialogWindow.h"

#include "platform/framework/ResourceFile.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"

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
    // With A constructed before B, destroying A leaves B current, while destroying B leaves null
    // rather than going back to A.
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

void CAboutDialogWindow::RegisterClass()
{
    URegistrar::RegisterWindowClass(
        class_ID, URegistrar::DialogAttributes(), [](const SResourceObject& object, const SCreateContext& context) {
            return std::make_unique<CAboutDialogWindow>(
                UReanimator::WindowInfoOf(object, EWindowKind::Floating),
                SDialogBoxInfo{object.Number("default"), object.Number("cancel")}, context.superCommander);
        });
}
