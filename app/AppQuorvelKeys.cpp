/*
 * Turns keys, broadcaster messages and Apple events into calls of the application's commands. The
 * order of the tests matters, because the first stage that takes an input ends its handling. Keys
 * go through the fixed keys, the command table and the tool letters before they move up the
 * commander chain; messages pass the palette and the tool buttons before the switch. Current
 * colour, canvas and worksheet are shared through EData, the length unit and the palette's sort
 * mode through mPrefs.
 */
#include "app/AppQuorvel.h"
#include "app/Dialogs/CRailsetInfoDialog.h"
#include "app/Dialogs/CTextEditor.h"
#include "app/Palette/CRSPalette.h"
#include "app/QuorvelCommands.h"
#include "app/UCommandTable.h"

#include "Source/Layouts/Actions/CIA_ColorizeItem.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/CWSOpUpdateGenericFlexNameDescription.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LDragTask.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Info/CInfoWindow.h"
#include "ui/canvas/Layers/CLayerPalette.h"
#include "ui/canvas/Menus/CKBEditorLauncher.h"
#include "ui/canvas/Rulers/CRulerPane.h"
#include "ui/canvas/Tools/CJointSelector.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <system_error>

// Keys no pane took, the messages of the broadcasters the application listens to, and the
// events of the window system.

namespace
{
// Command-arrow keys scroll the canvas this far.
constexpr std::int32_t kScrollStep = 250;
// Directions of ScrollCanvas and MoveSelection.
constexpr int kUp = 1;
constexpr int kRight = 2;
constexpr int kDown = 3;
constexpr int kLeft = 4;
// "," and "." turn by a degree, relative.
constexpr double kTurnStep = 1.0;
constexpr int kRotateRelative = 2;
// QVUnits runs from millimetres (1) to feet (4).
constexpr int kFirstUnit = 1;
constexpr int kLastUnit = 4;

// Returns 0 for a character that is no arrow. The other results must agree with the directions
// MoveSelection switches on.
int DirectionOfArrow(std::uint8_t character)
{
    switch (character) {
    case char_LeftArrow:
        return kLeft;
    case char_RightArrow:
        return kRight;
    case char_UpArrow:
        return kUp;
    case char_DownArrow:
        return kDown;
    default:
        return 0;
    }
}

// Counts among the worksheet's elements and gives 0 without a worksheet, so callers need no test
// of their own.
int SelectedCount()
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    return worksheet != nullptr ? UElementSelection::GetNumberOfSelectedItems(worksheet->GetElements()) : 0;
}

// Only null is detected. The cast cannot check the type, so the sender has to pass a pointer that
// was a CDDItem* before it became void*.
CDDItem* RequiredElement(void* ioParam)
{
    CErr::CheckNull(ioParam, "virtual void AppQuorvel::ListenToMessage(MessageT, void*)",
                    "<CDDItem> Parameter required");
    return static_cast<CDDItem*>(ioParam);
}

// The parameter must point to a std::filesystem::path, which has to stay alive while the handler
// runs because only the pointer is passed on.
const std::filesystem::path* RequiredFile(void* ioParam)
{
    CErr::CheckNull(ioParam, "virtual void AppQuorvel::ListenToMessage(MessageT, void*)",
                    "<FSSpec> Parameter required");
    return static_cast<const std::filesystem::path*>(ioParam);
}

// Reads a missing parameter as 0, so a message for which null and zero differ must test the
// pointer itself. The sender must pass the address of a 32-bit integer.
std::int32_t ValueOf(void* ioParam)
{
    return ioParam != nullptr ? *static_cast<const std::int32_t*>(ioParam) : 0;
}
} // namespace

// --- Keys

bool AppQuorvel::HandleKeyPress(const EventRecord& keyEvent)
{
    // The result tells whether the key is used up. Without a worksheet no key is taken, not even
    // those that only change tools or palettes.
    if (Worksheet() == nullptr) {
        return false;
    }
    const std::uint8_t character = CharCodeOf(keyEvent);
    const std::uint16_t modifiers = keyEvent.modifiers;
    // Command keys belong to the menus; only the arrows scroll on the way.
    if ((modifiers & cmdKey) != 0) {
        // The method returns false even after scrolling, so the command key still goes on to the
        // menus.
        if (const int direction = DirectionOfArrow(character); direction != 0) {
            ScrollCanvas(direction);
        }
        return false;
    }
    // While there is an active item, the arrows and the space bar have no effect but still count
    // as handled, so they do not travel further up the chain.
    const bool drawing = CDDItem::sActiveItem != nullptr;
    switch (character) {
    case char_Enter:
    case char_Return:
    case char_Escape:
        // Swallowed on purpose here: these keys reach neither the command table nor the super
        // commander.
        return true;
    case char_Backspace:
    case char_FwdDelete:
        if (SelectedCount() > 0) {
            ClearSelection();
        }
        return true;
    case char_Tab:
        // Option is tested before Control, so with both held the tool mode changes and the
        // palettes stay as they are.
        if ((modifiers & optionKey) != 0) {
            CToolMode::Instance().SwitchToNextMode((modifiers & shiftKey) != 0);
        } else if ((modifiers & controlKey) != 0) {
            ToggleAllPalettes();
        } else if (mRSPalette != nullptr) {
            // The flag has the opposite sense to the one above: here true means no Shift, there it
            // means Shift is held.
            mRSPalette->SelectAdjacentElement((modifiers & shiftKey) == 0);
        }
        return true;
    case char_PageUp:
    case char_PageDown:
        // Both modifiers are needed. A page key without them does nothing but is still used up.
        if ((modifiers & controlKey) != 0 && (modifiers & optionKey) != 0) {
            CycleLengthUnit(character == char_PageDown);
        }
        return true;
    case char_LeftArrow:
    case char_RightArrow:
    case char_UpArrow:
    case char_DownArrow:
        if (!drawing) {
            MoveSelection(DirectionOfArrow(character), modifiers);
        }
        return true;
    case char_Space:
        if (!drawing) {
            RotateElementAroundConnectedJoint();
        }
        return true;
    case ',':
    case '.': {
        // The comma turns by -1 degree and the full stop by +1. One element goes through the
        // single rotation, several are turned as a block. With nothing selected neither is called,
        // which avoids the internal error RotateElementVector raises for an empty list.
        const double angle = character == ',' ? -kTurnStep : kTurnStep;
        const int selected = SelectedCount();
        if (selected == 1 && !drawing) {
            RotateSingleElement(angle, kRotateRelative, false);
        } else if (selected >= 2) {
            RotateSelectionStep(angle);
        }
        return true;
    }
    default:
        break;
    }
    // The command table's keys, then its tools' letters.
    if (const SCommandRow* row = UCommandTable::FindKey(static_cast<char>(character))) {
        RunCommandHandler(*row, row->command, nullptr);
        return true;
    }
    // Reached only when the command table does not know the character, so a letter present in both
    // tables runs the command and not the tool.
    if (const SToolRow* tool = UCommandTable::FindToolKey(static_cast<char>(character))) {
        CToolMode::Instance().SwitchToMode(tool->mode, true);
        return true;
    }
    // Up the chain; at its top the key counts as handled.
    LCommander* super = GetSuperCommander();
    return super != nullptr ? super->ProcessKeyPress(keyEvent) : true;
}

void AppQuorvel::ScrollCanvas(int direction)
{
    auto* canvas = dynamic_cast<LView*>(EData.edCanvas);
    if (canvas == nullptr) {
        return;
    }
    // At most one offset differs from zero: right gives (250, 0) and up gives (0, -250).
    const std::int32_t dh = direction == kLeft ? -kScrollStep : direction == kRight ? kScrollStep : 0;
    const std::int32_t dv = direction == kUp ? -kScrollStep : direction == kDown ? kScrollStep : 0;
    canvas->ScrollPinnedImageBy(dh, dv, true);
}

// Steps through the units in a ring: forward from 4 gives 5, which becomes 1, and backward from 1
// gives 0, which becomes 4. The new unit goes into the preferences and the store first, and then
// the rulers, element texts and windows are brought up to date.
void AppQuorvel::CycleLengthUnit(bool forward)
{
    CWorksheet* worksheet = Worksheet();
    if (worksheet == nullptr) {
        return;
    }
    int unit = mPrefs.units + (forward ? 1 : -1);
    if (unit > kLastUnit) {
        unit = kFirstUnit;
    } else if (unit < kFirstUnit) {
        unit = kLastUnit;
    }
    mPrefs.units = unit;
    // The model reads the unit from the store (UUnits::GetPreferredUnit).
    VKUPrefsValue::WriteValue("QVUnits", Program::Identity().identifier, unit);
    LWindow* window = CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow);
    if (window != nullptr) {
        // The rulers hold a unit of their own and have to be told. One that is missing or of
        // another class is skipped.
        for (PaneIDT id : {kHorizontalRulerPane, kVerticalRulerPane}) {
            if (auto* ruler = dynamic_cast<CRulerPane*>(window->FindPaneByID(id))) {
                ruler->SetUnit(unit);
                ruler->Refresh();
            }
        }
    }
    // Must run after the store is written, since the model takes its unit from there; earlier it
    // would still work with the old one. The info window follows so that it shows the updated
    // texts.
    CWSOpUpdateGenericFlexNameDescription(worksheet).Execute();
    CInfoWindow::UpdateIfAny();
    if (window != nullptr) {
        window->Refresh();
    }
}

// --- Messages

void AppQuorvel::ListenToMessage(MessageT message, void* ioParam)
{
    // The palette's element buttons speak by their pane ids.
    if (mRSPalette != nullptr && mRSPalette->HandleControlMessage(message)) {
        return;
    }
    // A message that belongs to a tool button ends here, so its number must not be used for a case
    // of the switch below.
    if (const SToolRow* tool = UCommandTable::FindToolButton(message)) {
        CToolMode::Instance().SwitchToMode(tool->mode, false);
        return;
    }
    switch (message) {
    case msg_ZoomPopup:
        Worksheet_ZoomToIdx(ValueOf(ioParam));
        break;
    case msg_PaletteAction:
        HandlePaletteAction(ValueOf(ioParam));
        break;
    case msg_PaletteContentType:
    case msg_PaletteScale:
        if (mRSPalette != nullptr) {
            mRSPalette->FilterChanged();
        }
        break;
    case msg_PaletteLibrary:
        if (mRSPalette != nullptr) {
            mRSPalette->LoadRailsetSelectedInPopup();
        }
        break;
    case msg_RotateButton: {
        // Null is told apart from zero here. ValueOf would make it 0, and 0 opens the dialog.
        if (ioParam == nullptr) {
            break;
        }
        const int angle = *static_cast<const int*>(ioParam);
        // A value other than zero turns the selection by that many degrees from where it stands,
        // so 90 takes an element at 30 to 120. Zero stands for an angle still to be asked for.
        if (angle != 0) {
            RotateSelection(angle, kRotateRelative, false);
        } else {
            // The rotate dialog, as its command opens it.
            ObeyCommand(cmd_RotateDialog, nullptr);
        }
        break;
    }
    case msg_LineWidth:
        SetSelectionLineWidth();
        break;
    case CInfoWindow::kExpandMessage:
        if (CQVWindows::Instance().GetWindow(CQVWindows::kInformationWindow) != nullptr) {
            CInfoWindow::Instance().SetExpanded(ValueOf(ioParam) != 0);
        }
        break;
    case msg_CloseWorksheetWindow:
        CloseWorksheetAsking(false);
        break;
    case msg_DocumentChanged:
        UpdateWindowTitle();
        CInfoWindow::UpdateIfAny();
        break;
    case msg_OpenWorksheetFile:
        OpenWorksheet(RequiredFile(ioParam));
        break;
    case msg_SampleWorksheetOfFile:
        DumpRailSetToSampleWorkseet(RequiredFile(ioParam));
        break;
    case msg_UpdateInfoWindow:
        CInfoWindow::UpdateIfAny();
        break;
    case msg_PaletteElementInfo:
        ShowElementInfo(RequiredElement(ioParam), false);
        break;
    case msg_WorksheetElementInfo:
        ShowElementInfo(RequiredElement(ioParam), true);
        break;
    case msg_EditElement:
        EditElement(RequiredElement(ioParam));
        break;
    case msg_ColorizeElement:
        // Paints only the element the sender names, whatever is selected, with the current colour
        // and fill flag.
        PostAction(std::make_unique<CIA_ColorizeItem>(RequiredElement(ioParam), EData.edColor, EData.edFillFlag));
        break;
    case msg_ColorizeSelection:
        ColorizeSelection();
        break;
    case msg_ColorPicked:
        // A null parameter means no fill: the colour goes back to black and the flag is cleared.
        // Only the current setting changes here; elements are painted by the colorize messages.
        if (ioParam != nullptr) {
            EData.edColor = *static_cast<const RGBColor*>(ioParam);
            EData.edFillFlag = true;
        } else {
            EData.edColor = RGBColor{0, 0, 0};
            EData.edFillFlag = false;
        }
        break;
    case msg_NewTextElement:
        NewTextElement();
        break;
    case msg_EditTextInPlace:
        CTextEditor::Instance().EditTextInPlace(this, ShellWindow(CQVWindows::kWorksheetWindow),
                                                RequiredElement(ioParam), false);
        break;
    case CJointSelector::msg_JointSelected:
        HandleJointSelection();
        break;
    case CLayerPalette::msg_RenameLayer:
        RenameLayer();
        break;
    case CLayerPalette::msg_AddLayer:
        AddLayer();
        break;
    case CLayerPalette::msg_DeleteLayer:
        DeleteLayer();
        break;
    default:
        // 202 and 203 among them.
        break;
    }
}

void AppQuorvel::HandlePaletteAction(int item)
{
    // May be null, so the items that use it test it first. The items that reload or recreate the
    // palette do not touch this pointer afterwards.
    const CRailSet* library = PaletteLibrary();
    switch (item) {
    case CRSPalette::kActionHorizontal:
        RecreateRailsetPalette(1);
        break;
    case CRSPalette::kActionVertical:
        RecreateRailsetPalette(0);
        break;
    case CRSPalette::kActionRailsetInfo:
        if (library != nullptr) {
            CRailsetInfoDialog::Instance().Execute(this, library);
        }
        break;
    case CRSPalette::kActionElementInfo:
        if (EData.edPaletteItem != nullptr) {
            ShowElementInfo(EData.edPaletteItem, false);
        }
        break;
    case CRSPalette::kActionOpenInEditor:
        if (library != nullptr) {
            CKBEditorLauncher::OpenLibraryInEditor(library);
        }
        break;
    case CRSPalette::kActionReload:
        ReloadRailsetPalette();
        break;
    case CRSPalette::kActionOpenFile:
        if (mRSPalette != nullptr) {
            mRSPalette->OpenRailsetFile();
        }
        break;
    case CRSPalette::kActionLaunchEditor:
        CKBEditorLauncher::LaunchEditor();
        break;
    default:
        // The sort items have consecutive numbers, and the distance from the first one is the
        // mode: the first gives 0, the third 2. The mode is stored before the reload so that the
        // new palette can follow it. Numbers outside the range change nothing.
        if (item >= CRSPalette::kActionFirstSort && item <= CRSPalette::kActionLastSort) {
            mPrefs.rsPalSortMode = item - CRSPalette::kActionFirstSort;
            ReloadRailsetPalette();
        }
        break;
    }
    // Runs after any item, unknown ones included, so that the menu matches the new state. The
    // member is tested only now, after the item has done its work on the palette.
    if (mRSPalette != nullptr) {
        mRSPalette->AdjustRSPaletteActionMenu();
    }
}

// --- Events

bool AppQuorvel::HandleAppleEvent(std::int32_t eventNumber, const SAppleEvent& event)
{
    // Printing, closing, saving and reverting need a worksheet. Without one they do nothing but
    // still return true, so the event counts as handled and does not reach the base class.
    const bool open = Worksheet() != nullptr;
    switch (eventNumber) {
    case ae_OpenDoc:
        HandleAE_OpenDoc(event);
        return true;
    case ae_PrintDoc:
        if (open) {
            HandlePrint();
        }
        return true;
    case ae_Preferences:
        ObeyCommand(cmd_Preferences, nullptr);
        return true;
    case ae_CloseWorksheet:
        if (open) {
            CloseWorksheetAsking(false);
        }
        return true;
    case ae_SaveWorksheet:
        if (open) {
            SaveOrSaveAs();
        }
        return true;
    case ae_RevertWorksheet:
        if (open) {
            RevertWorksheet();
        }
        return true;
    default:
        return LApplication::HandleAppleEvent(eventNumber, event);
    }
}

// Wraps the first path in an open event, so files handed over take the same way as those from the
// system, including the start of the program. Further files are dropped, and an empty list does
// nothing.
void AppQuorvel::OpenHandedOver(const std::vector<std::filesystem::path>& files)
{
    if (!files.empty()) {
        HandleAppleEvent(ae_OpenDoc, SAppleEvent{{files.front()}});
    }
}

void AppQuorvel::HandleAE_OpenDoc(const SAppleEvent& event)
{
    // Files handed over before the program was started start it first.
    if (!mStarted) {
        // Has to happen before a file is opened. It stands before the test for an empty list, so
        // an event without files starts the program too.
        LApplication::HandleAppleEvent(ae_OpenApp, SAppleEvent{});
    }
    if (event.files.empty()) {
        return;
    }
    // Only the first file is opened.
    const std::filesystem::path& file = event.files.front();
    // Receives the reason when the file's type cannot be determined, which separates an unreadable
    // file from one that is readable but no layout. The two get different alerts below.
    std::error_code unreadable;
    if (LDragTask::FileTypeOf(file.string(), &unreadable) == kFileTypeLayout) {
        // The pointer refers to a path inside the event, so it is valid only as long as the event
        // is.
        OpenWorksheet(&file);
        return;
    }
    // Only the file name without its folder is shown. It is converted from UTF-8 to MacRoman for
    // the alert, as is the system's error message below.
    const std::string name = MacRoman::FromUtf8(file.filename().string());
    if (unreadable) {
        // Not known to be no layout: the user may lack the permission, or it went away.
        VKUAlerts::ShowAlertStr(kCantOpenLayoutTitle.list, kCantOpenLayoutTitle.item, kCannotReadLayoutText.item,
                                name.c_str(), MacRoman::FromUtf8(unreadable.message()).c_str());
        return;
    }
    // Reached only when the type could be read and is not that of a layout.
    VKUAlerts::ShowAlertStr(kCantOpenLayoutTitle.list, kCantOpenLayoutTitle.item, txt_NotALayoutText.item,
                            name.c_str());
}
