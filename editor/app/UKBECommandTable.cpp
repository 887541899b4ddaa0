/*
 * Describes the editor's commands as one static table, from which menu status, command handling
 * and keys are all answered. A row covers a single command or, with a last number, an unbroken run
 * of them; its handler then tells the members apart by the exact command or by the offset from the
 * first. Find and FindKey hand the rows to the class library's look-up, and the caller runs the
 * status rule or handler of the row it gets back. Handlers forward to the application, its main
 * window or the dialog and library commands, and they rely on the row's status rule having been
 * met.
 */
#include "editor/app/UKBECommandTable.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/app/App_QVE.h"
#include "editor/app/CKBEStatusConditions.h"
#include "editor/app/ClipboardCommands.h"
#include "editor/app/KitbenchIds.h"
#include "editor/dialogs/Library/CKBEAppLibraryHost.h"
#include "editor/dialogs/Library/CSyncDialog.h"
#include "editor/dialogs/Library/ULibraryCommands.h"
#include "editor/dialogs/Preferences/CKBEPreferencesDialog.h"
#include "editor/dialogs/UDialogCommands.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/CKBEPrefs.h"
#include "editor/windows/CItemList.h"
#include "editor/windows/CItemView.h"
#include "editor/windows/CKBEMainWindow.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkEvents.h"

namespace
{
using C = CKBEStatusConditions;
using K = ECommandKind;

// With Control (the toolkit's Command) or Alt: desktops keep Control with the arrows for
// themselves often enough.
constexpr std::uint16_t kCommandOrAlt = cmdKey | optionKey;
// Up goes to the previous one, down to the next.
constexpr char kUpDown[] = {char(char_UpArrow), char(char_DownArrow), '\0'};

// An option of the editor: always enabled, marked while on.
template <bool CKBEPrefs::*kOption> void MarkedPreference(SKBEStatusQuery& query)
{
    // The preference is a template argument, so one body serves several options:
    // MarkedPreference<&CKBEPrefs::jointLabels> reads jointLabels and nothing else.
    query.answer.enabled = true;
    // While no preferences are set the item is enabled but unmarked, and the member is not read
    // through the null pointer.
    query.answer.Mark(CGlobalEdData::gdPrefs != nullptr && CGlobalEdData::gdPrefs->*kOption);
}

// Flips one preference in place. The mark is read through CGlobalEdData::gdPrefs but the flip goes
// through the application's Prefs(), so both must lead to the same object for the mark to follow.
template <bool CKBEPrefs::*kOption, bool kRedraw> void TogglePreference(SKBECommandCall& call)
{
    CKBEPrefs& prefs = call.application.Prefs();
    prefs.*kOption = !(prefs.*kOption);
    // The redraw comes after the flip so that the views draw with the new value. Whether it
    // happens is fixed for each row by kRedraw.
    if (kRedraw) {
        call.application.RedrawViews();
    }
}
} // namespace

// The table is built on the first call and lives until the program ends, so the span and any row
// pointer taken from it stay valid.
std::span<const SKBECommandRow> UKBECommandTable::Rows()
{
    // C++ wants named fields in declaration order, so a row gives command, last, status, handler
    // and keys in that order. A run takes in every number between its ends: a command added inside
    // one, such as between 4007 and 4012, would fall to that row's handler.
    static const SKBECommandRow rows[] = {
        // --- Shell: File
        {.command = cmd_New,
         .status = Needs<0>,
         // A close the user cancelled leaves the library open: the new library then says so.
         .handler =
             [](SKBECommandCall& c) {
                 c.application.CloseLibrary();
                 c.application.CreateNewLibrary();
             }},
        {.command = cmd_Open,
         .status = Needs<0>,
         .handler = [](SKBECommandCall& c) { c.application.LoadLibrary(nullptr); }},
        {.command = cmd_OpenRecentMenu, .status = Needs<0>},
        {.command = cmd_FirstRecentFile,
         .last = cmd_LastRecentFile,
         .status = Needs<0>,
         .handler =
             [](SKBECommandCall& c) {
                 // The index counts from cmd_FirstRecentFile, so command 1013 gives index 3, the
                 // fourth file. The path is a copy: the pointer given to LoadLibrary does not lead
                 // into the preferences' list and holds even if that list changes during loading.
                 const std::filesystem::path file = c.application.Prefs().recentFiles[std::size_t(c.index)];
                 // The ten commands share a status rule without conditions, so a slot that holds
                 // no file can still be asked for. It then does nothing.
                 if (!file.empty()) {
                     c.application.LoadLibrary(&file);
                 }
             }},
        {.command = cmd_Close,
         .status = Needs<C::kLib>,
         .handler = [](SKBECommandCall& c) { c.application.CloseLibrary(); }},
        {.command = cmd_Save,
         .status = Needs<C::kLib | C::kMod>,
         .handler = [](SKBECommandCall& c) { c.application.SaveLibrary(); }},
        {.command = cmd_SaveAs,
         .status = Needs<C::kLib>,
         .handler = [](SKBECommandCall& c) { c.application.SaveLibraryAs(); }},
        {.command = cmd_ExportAsText,
         .status = Needs<C::kLib>,
         .handler = [](SKBECommandCall& c) { c.application.ExportLibraryAsText(); }},
        {.command = cmd_Quit, .kind = K::ClassLibrary},
        {.command = cmd_About, .kind = K::ClassLibrary},

        // --- Shell: options, window and help
        {.command = cmd_OptionLastManufacturer,
         .status =
             [](SKBEStatusQuery& q) {
                 // This option is a flag of CGlobalEdData and not a member of CKBEPrefs, so the
                 // two preference templates cannot serve it. Its status and handler must go on
                 // using the same flag.
                 q.answer.enabled = true;
                 q.answer.Mark(CGlobalEdData::gdOptUseLMF);
             },
         .handler = [](SKBECommandCall&) { CGlobalEdData::gdOptUseLMF = !CGlobalEdData::gdOptUseLMF; }},
        {.command = cmd_OptionJointLabels,
         .status = MarkedPreference<&CKBEPrefs::jointLabels>,
         .handler = TogglePreference<&CKBEPrefs::jointLabels, true>},
        {.command = cmd_OptionCentreCross,
         .status = MarkedPreference<&CKBEPrefs::centreCross>,
         .handler = TogglePreference<&CKBEPrefs::centreCross, true>},
        {.command = cmd_OptionOutlinesOnly,
         .status = MarkedPreference<&CKBEPrefs::outlinesOnly>,
         .handler = TogglePreference<&CKBEPrefs::outlinesOnly, true>},
        // The point labels show at the next drawing.
        {.command = cmd_OptionPointLabels,
         .status = MarkedPreference<&CKBEPrefs::polygonPointLabels>,
         .handler = TogglePreference<&CKBEPrefs::polygonPointLabels, false>},
        {.command = cmd_ZoomWindow,
         .status = [](SKBEStatusQuery& q) { q.answer.enabled = q.application.MainWindowShown(); },
         .handler = [](SKBECommandCall& c) { c.application.ZoomMainWindow(); }},
        {.command = cmd_OpenManual,
         .status = Needs<0>,
         .handler = [](SKBECommandCall& c) { c.application.OpenQVManual(); }},
        {.command = cmd_OpenWebSite,
         .status = Needs<0>,
         .handler = [](SKBECommandCall& c) { c.application.OpenWebSite(); }},
        {.command = cmd_SupportMail,
         .status = Needs<0>,
         .handler = [](SKBECommandCall& c) { c.application.OpenSupportMail(); }},

        // --- Main window: element and component operations
        {.command = cmd_DeselectComponent,
         .status = Needs<C::kComp>,
         .handler =
             [](SKBECommandCall& c) {
                 // The selection is cleared before the displays are updated, so that they are
                 // brought up to date with no component selected.
                 c.application.Panes()->GetCompList()->ClearSelection();
                 c.application.Panes()->UpdateAllDisplays();
             }},
        {.command = cmd_NewStraight,
         .last = cmd_NewCurve,
         .status = Needs<C::kLib>,
         .handler =
             [](SKBECommandCall& c) {
                 // One flag picks both the kind of element and its name, which keeps the two in
                 // step: 4002 gives the straight and its name, 4003 the curve and its name.
                 const bool straight = c.command == cmd_NewStraight;
                 c.application.Panes()->CreateNewElement(
                     straight ? CKBEMainWindow::kNewStraight : CKBEMainWindow::kNewCurve,
                     VKUStr::GetCStrFromIndString(straight ? txt_NewStraightName : txt_NewCurveName));
             }},
        {.command = cmd_NewCircle,
         .status = Needs<C::kLib>,
         .handler =
             [](SKBECommandCall& c) {
                 // The circle, 4005, cannot join the run of straight and curve, because the
                 // polygon, 4004, lies between them and goes to the generator dialogs.
                 c.application.Panes()->CreateNewElement(CKBEMainWindow::kNewCircle,
                                                         VKUStr::GetCStrFromIndString(txt_NewCircleName));
             }},
        {.command = cmd_DuplicateElement,
         .status = Needs<C::kElem>,
         .handler = [](SKBECommandCall& c) { c.application.Panes()->DuplicateActiveElement(); }},
        {.command = cmd_DeleteElement,
         .status = Needs<C::kElem>,
         .handler = [](SKBECommandCall& c) { c.application.Panes()->DeleteActiveElement(false); }},
        {.command = cmd_PreviousElement,
         .last = cmd_NextElement,
         .status = Needs<C::kElem>,
         .handler =
             [](SKBECommandCall& c) {
                 // The keys stand in the order of the run: the up arrow is the first character and
                 // means cmd_PreviousElement, the down arrow is the second and means
                 // cmd_NextElement. Shift is ruled out because the same arrows with Shift belong
                 // to the components.
                 if (c.command == cmd_PreviousElement) {
                     c.application.Panes()->SelectPreviousElement();
                 } else {
                     c.application.Panes()->SelectNextElement();
                 }
             },
         .keys = {.characters = kUpDown, .anyOf = kCommandOrAlt, .noneOf = shiftKey}},
        {.command = cmd_AlignOnFirst,
         .status = Needs<C::kElem | C::kMulti>,
         .handler = [](SKBECommandCall& c) { c.application.Panes()->AlignComponentsOnFirst(); }},
        {.command = cmd_AlignLeftTop,
         .status = Needs<C::kElem>,
         .handler = [](SKBECommandCall& c) { c.application.Panes()->AlignElementLeftTop(); }},
        {.command = cmd_JoinOnJoint0,
         .last = cmd_JoinOnJoint1,
         .status = Needs<C::kElem | C::kMulti>,
         .handler =
             [](SKBECommandCall& c) { c.application.Panes()->JoinComponents(c.command == cmd_JoinOnJoint0 ? 0 : 1); }},
        {.command = cmd_AppendStraight,
         .last = cmd_AppendCurve,
         .status = Needs<C::kElem | C::kNotFlex>,
         .handler =
             [](SKBECommandCall& c) {
                 // The active element is dereferenced without a test in both branches. The kElem
                 // condition in the status rule is what guards it, so it must stay in any row that
                 // uses gdActiveCIG this way.
                 CKBEMainWindow& panes = *c.application.Panes();
                 if (c.command == cmd_AppendStraight) {
                     panes.AppendStraightComponent(*CGlobalEdData::gdActiveCIG, true);
                 } else {
                     panes.AppendCurvedComponent(*CGlobalEdData::gdActiveCIG, true);
                 }
             }},
        {.command = cmd_AppendCircle,
         .status = Needs<C::kElem | C::kNotFlex>,
         .handler =
             [](SKBECommandCall& c) {
                 // The circle, 5005, has a row of its own since 5003 and 5004 lie between it and
                 // the run of straight and curve.
                 c.application.Panes()->AppendCircleComponent(*CGlobalEdData::gdActiveCIG, true);
             }},
        {.command = cmd_DuplicateComponent,
         .status = Needs<C::kComp | C::kNotFlex>,
         .handler = [](SKBECommandCall& c) { c.application.Panes()->DuplicateActiveComponent(); }},
        {.command = cmd_DeleteComponent,
         .status = Needs<C::kComp>,
         .handler = [](SKBECommandCall& c) { c.application.Panes()->DeleteActiveComponent(); }},
        {.command = cmd_PreviousComponent,
         .last = cmd_NextComponent,
         .status = Needs<C::kComp>,
         .handler =
             [](SKBECommandCall& c) {
                 // Shift is required here and forbidden in the element row, so a key press can
                 // match only one of them: Control with Up goes to the previous element, Control
                 // with Shift and Up to the previous component.
                 if (c.command == cmd_PreviousComponent) {
                     c.application.Panes()->SelectPreviousComponent();
                 } else {
                     c.application.Panes()->SelectNextComponent();
                 }
             },
         .keys = {.characters = kUpDown, .anyOf = kCommandOrAlt, .allOf = shiftKey}},
        {.command = cmd_TurnComponent90,
         .last = cmd_TurnComponent270,
         .status = Needs<C::kComp>,
         .handler =
             [](SKBECommandCall& c) {
                 // The argument tells the two turns apart: false for 5011, the 90 degree command,
                 // and true for 5012, the 270 degree one.
                 c.application.Panes()->RotateActiveComponentStep(c.command == cmd_TurnComponent270);
             }},
        {.command = cmd_RotateComponentDialog,
         .status = Needs<C::kComp>,
         .handler = [](SKBECommandCall& c) { c.application.Panes()->Dialog_RotateComp(); }},
        {.command = cmd_MirrorComponent,
         .status = Needs<C::kComp>,
         .handler = [](SKBECommandCall& c) { c.application.Panes()->MirrorComponentUpDown(); }},
        // Clear deletes the component or the element, by the keyboard target.
        {.command = cmd_Clear,
         .status = Needs<C::kElem>,
         .handler =
             [](SKBECommandCall& c) {
                 CKBEMainWindow& panes = *c.application.Panes();
                 // The target is asked for when the command runs, as the status rule only requires
                 // an element and does not settle what will be deleted.
                 const LCommander* target = LCommander::GetTarget();
                 // Both conditions are needed for a component to go. With the element list as
                 // target, or with the element view as target but no active component, the whole
                 // element is deleted instead.
                 if ((target == panes.GetCompList() || target == panes.GetItemView()) &&
                     CGlobalEdData::gdActiveBIG != nullptr) {
                     panes.DeleteActiveComponent();
                 } else {
                     // This is the same call as for cmd_DeleteElement, so Clear and Delete treat
                     // the element alike.
                     panes.DeleteActiveElement(false);
                 }
             }},

        // --- Generator, alignment and tool dialogs
        {.command = cmd_NewPolygon,
         .status = Needs<C::kLib>,
         .handler = [](SKBECommandCall& c) { UDialogCommands::NewGeneratedElement(c.application, c.command); }},
        {.command = cmd_NewCrossing,
         .last = cmd_NewTransferTable,
         .status = Needs<C::kLib>,
         .handler = [](SKBECommandCall& c) { UDialogCommands::NewGeneratedElement(c.application, c.command); }},
        {.command = cmd_AppendPolygon,
         .last = cmd_AppendLine,
         .status = Needs<C::kElem | C::kNotFlex>,
         .handler =
             [](SKBECommandCall& c) {
                 // The row holds just 5003 and 5004, so the else branch can stand for the line. A
                 // longer run would need a test for each further command.
                 CKBEMainWindow& panes = *c.application.Panes();
                 if (c.command == cmd_AppendPolygon) {
                     panes.AppendPolyComponent(*CGlobalEdData::gdActiveCIG, true);
                 } else {
                     panes.AppendLineComponent(*CGlobalEdData::gdActiveCIG, true);
                 }
             }},
        {.command = cmd_FindReplace,
         .status = Needs<C::kLib>,
         .handler = [](SKBECommandCall& c) { UDialogCommands::FindReplace(c.application); }},
        {.command = cmd_ScaleElement,
         .status = Needs<C::kElem | C::kNotTrack>,
         .handler = [](SKBECommandCall& c) { UDialogCommands::ScaleElement(c.application); }},
        {.command = cmd_SimplifyElement,
         .status = Needs<C::kElem | C::kNotTrack>,
         .handler = [](SKBECommandCall& c) { UDialogCommands::SimplifyElement(c.application); }},
        {.command = cmd_AlignIndividually,
         .status = Needs<C::kElem | C::kMulti>,
         .handler = [](SKBECommandCall& c) { UDialogCommands::AlignIndividually(c.application); }},

        // --- Library dialogs, preferences, clipboard, comparison
        {.command = cmd_Cut,
         .last = cmd_Copy,
         .status = Needs<C::kElem>,
         .handler =
             [](SKBECommandCall& c) {
                 // The clipboard commands reach the editor through KBELibraryHost::Get(), so the
                 // host has to be in place before the call. As a local object it lasts until the
                 // handler returns.
                 StKBELibraryHost host(c.application);
                 // The command number is turned into the mode here, and anything but cmd_Cut
                 // copies. The clipboard code thus never sees command numbers.
                 UClipboardCommands::CutCopy(c.command == cmd_Cut ? UClipboardCommands::kCut
                                                                  : UClipboardCommands::kCopy);
             }},
        {.command = cmd_Paste,
         .status = [](SKBEStatusQuery& q) { q.answer.enabled = UClipboardCommands::HasAppropriateClipboardContents(); },
         .handler =
             [](SKBECommandCall& c) {
                 // Paste needs the host to select what arrived, to mark the library modified and
                 // to update the displays.
                 StKBELibraryHost host(c.application);
                 // PasteOperation tests the clipboard again itself, so contents that changed after
                 // the menu status was answered lead to no paste.
                 UClipboardCommands::PasteOperation();
             }},
        {.command = cmd_Preferences,
         .status = Needs<0>,
         .handler =
             [](SKBECommandCall& c) {
                 // The host is declared ahead of the dialog and outlives its run, so that code
                 // called while the dialog is up can find it.
                 StKBELibraryHost host(c.application);
                 CKBEPreferencesDialog::Instance().Execute(&c.application);
             }},
        {.command = cmd_ImportLibrary,
         .status = Needs<C::kLib>,
         .handler =
             [](SKBECommandCall& c) {
                 StKBELibraryHost host(c.application);
                 ULibraryCommands::ImportLibrary();
             }},
        {.command = cmd_LibraryProperties,
         .status = Needs<C::kLib>,
         .handler =
             [](SKBECommandCall& c) {
                 StKBELibraryHost host(c.application);
                 ULibraryCommands::Dialog_RSProperties(&c.application, false);
             }},
        // Shorter names first, longer first, by name, auto-categorised: orders 1 to 4.
        {.command = cmd_SortShortNamesFirst,
         .last = cmd_SortAutoCategories,
         .status = Needs<C::kLib>,
         .handler =
             [](SKBECommandCall& c) {
                 // The offset starts at 0 and the sort orders at 1: cmd_SortByName, 3004, has
                 // index 2 and so asks for order 3. The four command numbers must therefore keep
                 // the sequence of the orders. Only the first two have a key, as the key string
                 // has two characters for a run of four.
                 StKBELibraryHost host(c.application);
                 ULibraryCommands::SortElements(c.index + 1);
             },
         // ">" puts the shorter names first, "<" the longer.
         .keys = {"><"}},
        // The active element's manufacturer, mid-rail setting or availability to every element.
        {.command = cmd_ManufacturerToAll,
         .last = cmd_AvailabilityToAll,
         .status = Needs<C::kElem>,
         .handler =
             [](SKBECommandCall& c) {
                 StKBELibraryHost host(c.application);
                 // The active element supplies the value that is spread. Each branch reads just
                 // the one property its command is about, and the last branch stands for 3009.
                 const CCompositeItemGeometry& active = *CGlobalEdData::gdActiveCIG;
                 if (c.command == cmd_ManufacturerToAll) {
                     ULibraryCommands::SetManufacturerToAll(active.GetManufacturer());
                 } else if (c.command == cmd_MidRailToAll) {
                     ULibraryCommands::SetMidRailFlagToAll(active.GetMidRailFlag());
                 } else {
                     ULibraryCommands::SetAvailabilityToAll(active.GetAvailability());
                 }
             }},
        {.command = cmd_SyncPrices,
         .last = cmd_CompareLibrary,
         .status = Needs<C::kLib>,
         .handler =
             [](SKBECommandCall& c) {
                 StKBELibraryHost host(c.application);
                 // The comparison shares the row for its status rule only, so it is split off
                 // first. The other two open the same dialog and differ in the mode: 3016
                 // synchronises prices, 3017 descriptions.
                 if (c.command == cmd_CompareLibrary) {
                     ULibraryCommands::CompareWithRailset(&c.application);
                 } else {
                     ULibraryCommands::SyncRailSet_Dialog(&c.application, c.command == cmd_SyncPrices
                                                                              ? CSyncDialog::kSyncPrices
                                                                              : CSyncDialog::kSyncDescriptions);
                 }
             }},
        {.command = cmd_NewFromSVG,
         .status = Needs<C::kLib>,
         .handler =
             [](SKBECommandCall& c) {
                 StKBELibraryHost host(c.application);
                 ULibraryCommands::ImportElementFromSVG();
             }},
        {.command = cmd_DescriptionFromTemplate,
         .status = Needs<C::kElem>,
         .handler =
             [](SKBECommandCall& c) {
                 StKBELibraryHost host(c.application);
                 ULibraryCommands::ApplyDescriptionTemplate();
             }},
    };
    // The array turns into a span that carries its length, so a new row needs no count to be
    // changed.
    return rows;
}

// The result points into the static table and is not the caller's to free. For a number inside a
// run it is the row of the whole run: 1013 leads to the row of cmd_FirstRecentFile.
const SKBECommandRow* UKBECommandTable::Find(CommandT command)
{
    return TCommandTable<SKBECommandRow>::Find(Rows(), command);
}

// A row alone does not say which command of a run a key stands for, so the command is returned
// beside it: Control with Down finds the row that begins with cmd_PreviousElement, but the command
// is cmd_NextElement.
const SKBECommandRow* UKBECommandTable::FindKey(char character, std::uint16_t modifiers, CommandT* outCommand)
{
    return TCommandTable<SKBECommandRow>::FindKey(Rows(), character, modifiers, outCommand);
}
