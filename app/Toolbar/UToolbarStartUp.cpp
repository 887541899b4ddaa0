/*
 * Wires the toolbar and the colour palette at start-up. InitializeToolbar creates the toolbar
 * first, because its later steps find the buttons by pane id in the toolbar window; enablers go to
 * the host and the tools' radio group to the window. InitColorPalette needs the colour control
 * that InitializeToolbar returns, and links it with the palette's controls as broadcasters and
 * listeners. The editing state in EData supplies the starting colour and receives the starting
 * line width.
 */
#include "app/Toolbar/UToolbarStartUp.h"

#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Preferences/CQVPrefs.h"
#include "app/Toolbar/CQVToolbarManager.h"
#include "app/Toolbar/CTBEnablerAttachments.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LRadioGroup.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UReanimator.h"
#include "ui/toolkit/controls/CColorChooserControl.h"
#include "ui/toolkit/controls/CColorPaletteControl.h"
#include "ui/toolkit/resources/CQVWindows.h"
#include "ui/toolkit/toolbar/CToolbarColorCtrl.h"
#include "ui/toolkit/toolbar/CToolbarLineWidthCtrl.h"

#include <memory>
#include <string>

namespace
{
// A missing window, a missing pane and a pane of another class all become null here and end in the
// same report.
template <class T> T* RequirePane(LWindow* window, std::int32_t paneID, const char* function, const char* text)
{
    T* pane = window != nullptr ? dynamic_cast<T*>(window->FindPaneByID(paneID)) : nullptr;
    CErr::CheckNull(pane, function, text);
    return pane;
}

template <class T> void Attach(LAttachable* host, std::unique_ptr<T> enabler, const char* function, const char* text)
{
    CErr::CheckNull(enabler.get(), function, text);
    host->AdoptAttachment(std::move(enabler));
}
} // namespace

UToolbarStartUp::SToolbarControls UToolbarStartUp::InitializeToolbar(LListener* application, LAttachable* host,
                                                                     const CQVPrefs& prefs)
{
    // A fixed name for the error reports, not the name of the method that runs.
    const char* function = "void AppQuorvel::Startup_InitializeToolbar()";
    CQVToolbarManager::Instance().CreateToolbar(application, host);
    LWindow* toolbar = CQVWindows::Instance().GetWindow(CQVWindows::kToolbar);
    SToolbarControls controls;

    // Looked up without RequirePane, because the report for this button also carries the state of
    // the window and the screen bounds.
    controls.color =
        toolbar != nullptr ? dynamic_cast<CToolbarColorCtrl*>(toolbar->FindPaneByID(kColorButtonID)) : nullptr;
    if (controls.color == nullptr) {
        const Rect& screen = EData.edScreenBounds;
        const std::string text =
            VKUStr::Format("Unable to retrieve CToolbarColorCtrl control (TB: PS=%d / V=%d, E=%d / S=%d,%d - %d,%d)",
                           int{prefs.winShowToolbar}, toolbar != nullptr && toolbar->IsShown() ? 1 : 0,
                           toolbar != nullptr && toolbar->IsEnabled() ? 1 : 0, int{screen.top}, int{screen.left},
                           int{screen.bottom}, int{screen.right});
        // The literal null forces the report; the return keeps the code below from using a null
        // control.
        CErr::CheckNull(nullptr, function, text.c_str());
        return controls;
    }
    controls.color->SetValueMessage(kMsgColorizeSelection);
    controls.color->AssignCTabResID(kColorTableID);
    // With the fill flag off, the control gets null in place of a colour.
    controls.color->SetColor(EData.edFillFlag ? &EData.edColor : nullptr);
    controls.color->Refresh();
    Attach(host, std::make_unique<CTBColorCtrlEnablerAttachment>(controls.color), function,
           "Failed to create CTBColorCtrlEnablerAttachment instance");

    controls.lineWidth = RequirePane<CToolbarLineWidthCtrl>(toolbar, kLineWidthButtonID, function,
                                                            "Unable to retrieve CToolbarLineWidthCtrl control");
    // Here the value flows from the control to the editing state, the reverse of the colour above.
    EData.edLineThickness = static_cast<std::int16_t>(controls.lineWidth->GetCurrentWidth());
    Attach(host, std::make_unique<CTBLWCtrlEnablerAttachment>(controls.lineWidth), function,
           "Failed to create CTBLWCtrlEnablerAttachment instance");

    auto* undo = RequirePane<LControl>(toolbar, kUndoButtonID, function,
                                       "Unable to retrieve CToolbarControl control (kTBCtrlIdxUndo)");
    auto* redo = RequirePane<LControl>(toolbar, kRedoButtonID, function,
                                       "Unable to retrieve CToolbarControl control (kTBCtrlIdxRedo)");
    // One enabler class serves both buttons: the flag is false for undo and true for redo.
    Attach(host, std::make_unique<CTBUndoCtrlEnablerAttachment>(undo, false), function,
           "Failed to construct CTBUndoCtrlEnablerAttachment instance");
    Attach(host, std::make_unique<CTBUndoCtrlEnablerAttachment>(redo, true), function,
           "Failed to construct CTBUndoCtrlEnablerAttachment instance");

    auto group = std::make_unique<LRadioGroup>();
    // The tool buttons have consecutive pane ids and the end is inclusive, so kLastUserTool + 1
    // buttons join the group. A gap in the ids would end in RequirePane's report.
    for (std::int32_t id = CToolMode::kFirstToolButtonID;
         id <= CToolMode::kFirstToolButtonID + CToolMode::kLastUserTool; ++id) {
        group->AddRadio(RequirePane<LControl>(toolbar, id, function, "Unable to retrieve toolbar control"));
    }
    // The window cannot be null here, since the colour button was found in it.
    toolbar->AdoptAttachment(std::move(group));
    return controls;
}

void UToolbarStartUp::InitColorPalette(CToolbarColorCtrl* toolbarColor)
{
    const char* function = "void AppQuorvel::Startup_InitColorPalette()";
    LWindow* palette = CQVWindows::Instance().GetWindow(CQVWindows::kColorPalette);
    auto* swatches = RequirePane<CColorPaletteControl>(palette, kColorPaletteControlID, function,
                                                       "Failed to fetch kColPaletteCtrl control");
    std::optional<SColorTableResource> table = UReanimator::GetColorTable(kColorTableID);
    // CheckNull takes a pointer, so an absent table is turned into null; the use of table-> below
    // depends on this check.
    CErr::CheckNull(table ? &*table : nullptr, function, "No color table");
    swatches->SetColorTable(table->colors);
    auto* chooser = RequirePane<CColorChooserControl>(palette, kColorChooserControlID, function,
                                                      "Failed to fetch kColChooserCtrl control");
    swatches->SetValueMessage(kMsgColorizeSelection);
    chooser->SetValueMessage(kMsgColorizeSelection);

    // Links run both ways between the chooser and the toolbar button, while the swatches send to
    // both and listen to neither.
    chooser->AddListener(toolbarColor);
    swatches->AddListener(chooser);
    swatches->AddListener(toolbarColor);
    // The broadcaster is a static member, so these registrations are not tied to one element.
    CDDItem::sBroadcaster.AddListener(chooser);
    CDDItem::sBroadcaster.AddListener(toolbarColor);
    toolbarColor->AddListener(chooser);
    // Follows the same null rule as the toolbar button, so both start with the same colour.
    chooser->SetColor(EData.edFillFlag ? &EData.edColor : nullptr);
}
