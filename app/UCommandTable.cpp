/*
 * Holds the program's commands, tools and stand-alone toolbar controls as static rows and looks
 * them up. A command row ties an id, or a range from command to last, to a status function that
 * fills in an answer, a handler that acts through the call's application, and optional button and
 * key data. In a range, the index often picks an entry from a constant array, so array order and
 * id order must agree. Many handlers rely on the status having asked for a worksheet or selection;
 * context rows carry no status, so those that use the clicked element test it.
 */
#include "app/UCommandTable.h"

#include "app/AppQuorvel.h"
#include "app/CImageExportCommand.h"
#include "app/CStatusConditions.h"
#include "app/Dialogs/CPreferencesDialog.h"
#include "app/Dialogs/CRailsetInfoDialog.h"
#include "app/Dialogs/CWorksheetInfoDialog.h"
#include "app/Dialogs/CWorksheetPropertiesDialog.h"
#include "app/Palette/CRSPalette.h"
#include "app/Palette/CRSPaletteControl.h"
#include "app/QuorvelCommands.h"
#include "app/Stock/CPartlistDialog.h"
#include "app/Stock/CStockDialog.h"
#include "app/Toolbar/CQVToolbarManager.h"
#include "app/Update/CCheckForUpdate.h"
#include "output/Interchange/CWorksheetToSLIFExporter.h"
#include "output/Interchange/CWorksheetToTPExporter.h"

#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layouts/Actions/CIA_ItemOrder.h"
#include "Source/Layouts/Actions/CIVA_DeleteItemVec.h"
#include "Source/Layouts/Actions/CIVA_SelectionOrder.h"
#include "Source/Layouts/Actions/CWA_SetENColor.h"
#include "Source/Layouts/Actions/CWA_SetENSize.h"
#include "Source/Layouts/Actions/CWA_SetElementLabelFlag.h"
#include "Source/Layouts/Actions/CWA_SetGridDrawSwitch.h"
#include "Source/Layouts/Actions/CWA_SetGridSize.h"
#include "Source/Layouts/Actions/CWA_SetPrefixInfix.h"
#include "Source/Layouts/Actions/CWA_SetPrefixSwitch.h"
#include "Source/Layouts/Actions/CWA_SetWSColors.h"
#include "Source/Layouts/Groups/UGroups.h"
#include "Source/Layouts/Utilities/CCleanupOrphanedTracks.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Stock/CPartlist.h"
#include "Source/Stock/CStock.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LWindow.h"
#include "platform/system/Program.h"
#include "ui/canvas/Editors/CMoveElementsDialog.h"
#include "ui/canvas/Editors/CRotateElementsDialog.h"
#include "ui/canvas/Editors/CTrackStyleDialog.h"
#include "ui/canvas/Info/CInfoWindow.h"
#include "ui/canvas/Menus/CDDItemCMManager.h"
#include "ui/canvas/Menus/CKBEditorLauncher.h"
#include "ui/canvas/Menus/CQVCMAttachment.h"
#include "ui/canvas/Menus/ContextCommands.h"
#include "ui/canvas/Painters/COverlayPane.h"
#include "ui/canvas/Tools/CJointSelector.h"
#include "ui/toolkit/dialogs/CColorPicker.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

namespace
{
using C = CStatusConditions;
using K = ECommandKind;

// Label flags of commands cmd_ShowNames to cmd_HeightsBesideTrack, with their undo texts.
struct SLabelFlag
{
    // A label flag in the form that HasElementLabelFlag tests.
    std::int32_t mask;
    std::int16_t undoText;
};
// Entry 0 belongs to cmd_ShowNames, which has a row of its own. The row that starts at
// cmd_OutlineNames counts its index from 0 and therefore reads entry index + 1. The undo texts do
// not simply count up: entry 4 has 38 and entry 5 has 37, so keep each number with its flag when
// reordering.
constexpr std::array<SLabelFlag, 6> kLabelFlags{{{CWorksheet::kShowElementNames, 32},
                                                 {CWorksheet::kOutlineNames, 33},
                                                 {CWorksheet::kTrackNamesOnly, 34},
                                                 {CWorksheet::kShowJointHeights, 36},
                                                 {CWorksheet::kHeightsOnGradedTrackOnly, 38},
                                                 {CWorksheet::kHeightsBesideTrack, 37}}};
// Angles in degrees by index in the range of fixed rotations: 0 to 4 are the negative turns, 5 to
// 9 the same turns positive. The handler uses the index as it comes, so the array must be as long
// as the id range.
constexpr std::array<double, 10> kFixedRotations{-15.0, -30.0, -45.0, -90.0, -180.0, 15.0, 30.0, 45.0, 90.0, 180.0};
// Read twice, for the mark and for the action, so one change here keeps both in agreement. Index 0
// is the space and index 9 the apostrophe.
constexpr std::array<char, 10> kInfixChars{' ', '-', '_', '/', '\\', ':', '.', '|', '~', '\''};
// Spacings in menu order; index 3 is 10. The steps are uneven, so a spacing cannot be worked out
// from the index and has to be looked up.
constexpr std::array<int, 10> kGridSpacings{1, 5, 6, 10, 12, 24, 25, 50, 100, 250};
// Colour schemes of commands cmd_ColorScheme2 to cmd_ColorScheme3.
constexpr std::array<int, 4> kColorSchemes{2, 0, 1, 3};
// Relative rotation of RotateSelection.
constexpr int kRotateRelative = 2;
// The selection info opens with the help key, too.
constexpr char kHelpKeys[] = {char(char_Help), '\0'};

// Null while no worksheet is open. The result is a borrowed pointer, which the smart pointer in
// EData keeps alive; callers that dereference it rely on a status that asked for an open
// worksheet.
CWorksheet* OpenWorksheet()
{
    return EData.edWorksheet.get();
}

// A window that CQVWindows does not find counts as hidden, so a toggle then offers its show text.
bool WindowShown(std::int32_t id)
{
    const LWindow* window = CQVWindows::Instance().GetWindow(id);
    return window != nullptr && window->IsShown();
}

// A command of a family of settings: enabled with a worksheet, marked at the setting it makes.
template <class TIsSet> void MarkSetting(SStatusQuery& query, TIsSet isSet)
{
    query.answer.enabled = query.is.W();
    // W() is repeated so that && stops before the settings are read when no worksheet is open. The
    // command is then disabled and unmarked, and isSet is not called.
    query.answer.Mark(query.is.W() && isSet(OpenWorksheet()->Settings(), query.index));
}

// The state-following text of a window's toggle.
void WindowToggle(SStatusQuery& query, std::int32_t window, STextKey hideText, STextKey showText)
{
    // Enabled whatever the window's state, with or without a worksheet; the state changes the text
    // alone. The text names what the command will do, so a shown window gets the hide text.
    query.answer.enabled = true;
    query.answer.name = WindowShown(window) ? hideText : showText;
}

CDDItem* FirstSelected()
{
    // Dereferences the worksheet, so it suits handlers whose status asks for a selected element.
    // It serves the "select similar" family as the way to find the sample element that the others
    // are compared with.
    CDDItem* first = UElementSelection::FindFirstSelectedItem(OpenWorksheet()->GetElements());
    // An empty selection is reported as an internal failure rather than returned as null, so
    // callers use the result without a test of their own.
    CErr::CheckNull(first, "virtual Boolean AppQuorvel::ObeyCommand(CommandT, void*)",
                    "Failed to fetch first selected tmpItem");
    return first;
}

// A worksheet without an active layer gives an empty name, so the caller can still format its
// status text. The name is returned as a string of its own and does not depend on the layer
// staying alive.
std::string LayerNameOf(const CWorksheet& worksheet)
{
    const CLayer* layer = worksheet.GetLayerList()->GetActiveLayer();
    return layer != nullptr ? layer->GetName() : std::string();
}

// The rotate dialog; a choice other than Cancel rotates the selection.
void RunRotateDialog(AppQuorvel& application)
{
    // Starts as cancelled, so if the dialog leaves the mode alone, nothing is rotated.
    std::int16_t mode = CRotateElementsDialog::kCancelled;
    double angle = 0.0;
    CRotateElementsDialog::Instance().Execute(&application, OpenWorksheet(), mode, angle);
    // Modes above kCancelled are choices and go straight on to RotateSelection together with the
    // angle. The last argument is true here, while the fixed turns of the menu pass false.
    if (mode > CRotateElementsDialog::kCancelled) {
        application.RotateSelection(angle, mode, true);
    }
}

void ZoomWorksheetWindow()
{
    // Without the window the command does nothing; its status asks for an open worksheet, not for
    // the window itself.
    if (LWindow* window = CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow)) {
        window->Zoom();
    }
}

} // namespace

// The handlers reach the application's own windows and palette: the table is its friend.
std::span<const SCommandRow> UCommandTable::Rows()
{
    // Built at the first call and kept until the program ends, so spans over the rows and pointers
    // to a row stay valid. The lambdas capture nothing and work from their argument and from
    // shared state, which is why one table can serve the whole run.
    static const std::vector<SCommandRow> rows = {
        // --- File
        {.command = cmd_New,
         .status = Needs<C::kNotDrawing>,
         .handler = [](SCommandCall& c) { c.application.NewWorksheet(); },
         .button = {tbseg_File, 2, "NewWorksheet.icns", txt_TBNew}},
        {.command = cmd_Open,
         .status = Needs<C::kNotDrawing>,
         .handler = [](SCommandCall& c) { c.application.OpenWorksheet(nullptr); },
         .button = {tbseg_File, 0, "OpenWorksheet.icns", txt_TBOpen}},
        // The Open Recent submenu's title, then its files.
        {.command = cmd_FileMenuNone, .status = Needs<C::kNotDrawing>},
        {.command = cmd_FirstRecentFile,
         .last = cmd_LastRecentFile,
         .status = Needs<0>,
         .handler =
             [](SCommandCall& c) {
                 // A copy: opening the file reorders the recent list.
                 const std::filesystem::path entry = c.application.mPrefs.recentFiles[std::size_t(c.index)];
                 // An unused slot of the recent list holds an empty path; choosing it does
                 // nothing.
                 if (!entry.empty()) {
                     // The pointer refers to the local copy, which lives until this call returns.
                     // cmd_Open calls the same method with null, having no path to offer.
                     c.application.OpenWorksheet(&entry);
                 }
             }},
        // The class library closes the window, which asks the application.
        {.command = cmd_Close,
         .status = Needs<C::kOpen | C::kNotDrawing>,
         .button = {tbseg_File, 3, "CloseWorksheet.icns", txt_TBClose}},
        {.command = cmd_Save,
         .status = Needs<C::kOpen | C::kModified>,
         .handler = [](SCommandCall& c) { c.application.SaveOrSaveAs(); },
         .button = {tbseg_File, 1, "SaveWorksheet.icns", txt_TBSave}},
        {.command = cmd_SaveAs,
         .status = Needs<C::kOpen | C::kNotDrawing>,
         .handler = [](SCommandCall& c) { c.application.SaveWorksheetAs(); }},
        {.command = cmd_Revert,
         .status = Needs<C::kOpen | C::kHasFile | C::kModified | C::kNotDrawing>,
         .handler = [](SCommandCall& c) { c.application.RevertWorksheet(); }},
        {.command = cmd_PageSetup,
         .status = Needs<C::kNotDrawing>,
         .handler = [](SCommandCall& c) { c.application.HandlePageSetup(); }},
        {.command = cmd_Print,
         .status = Needs<C::kOpen | C::kNotDrawing>,
         .handler = [](SCommandCall& c) { c.application.HandlePrint(); },
         .button = {tbseg_File, 4, "Print.icns", txt_TBPrint}},
        {.command = cmd_Quit, .kind = K::ClassLibrary},
        {.command = cmd_WorksheetInfo,
         .status = Needs<C::kOpen>,
         .handler = [](SCommandCall& c) { CWorksheetInfoDialog::Instance().Execute(&c.application, OpenWorksheet()); }},
        {.command = cmd_ExportImage,
         .status = Needs<C::kOpen | C::kNotDrawing>,
         .handler =
             [](SCommandCall& c) {
                 // The export command lives for this handler alone, so Export must be finished
                 // with it on return. The worksheet pointer is borrowed, and the row's kOpen
                 // condition is what makes it usable.
                 CImageExportCommand command(OpenWorksheet(), &c.application);
                 command.Export();
             }},
        {.command = cmd_ExportInterchange1,
         .status = Needs<C::kOpen | C::kNotDrawing>,
         .handler = [](SCommandCall& c) { CWorksheetToTPExporter(OpenWorksheet(), &c.application).Export(); }},
        {.command = cmd_ExportInterchange2,
         .status = Needs<C::kOpen | C::kNotDrawing>,
         .handler = [](SCommandCall& c) { CWorksheetToSLIFExporter(OpenWorksheet(), &c.application).Export(); }},
        {.command = cmd_Stock,
         .status = Needs<0>,
         // The worksheet window carries the menu bar, so it stays while the stock is shown.
         .handler = [](SCommandCall& c) { CStockDialog::Instance().Execute(&c.application); },
         .button = {tbseg_File, 6, "Stock.icns", txt_TBStock}},

        // --- Edit
        {.command = cmd_Undo,
         .kind = K::ClassLibrary,
         .button = {tbseg_Edit, 0, "Undo.icns", txt_TBUndo},
         .secondButton = {tbseg_Edit, 1, "Redo.icns", txt_TBRedo}},
        {.command = cmd_Cut,
         .status = Needs<C::kAnySelected | C::kNotDrawing | C::kLayerUsable>,
         .handler = [](SCommandCall& c) { c.application.CutCopySelection(1); },
         .button = {tbseg_Edit, 2, "Cut.icns", txt_TBCut}},
        {.command = cmd_Copy,
         .status = Needs<C::kAnySelected | C::kNotDrawing | C::kLayerUsable>,
         .handler = [](SCommandCall& c) { c.application.CutCopySelection(2); },
         .button = {tbseg_Edit, 3, "Copy.icns", txt_TBCopy}},
        {.command = cmd_Paste,
         .status = [](SStatusQuery& q) { q.answer.enabled = q.is.N() && q.is.L() && q.application.CanPaste(); },
         .handler = [](SCommandCall& c) { c.application.PasteElements(false); },
         .button = {tbseg_Edit, 4, "Paste.icns", txt_TBPaste}},
        {.command = cmd_PasteInPlace,
         .status = [](SStatusQuery& q) { q.answer.enabled = q.is.N() && q.is.L() && q.application.CanPaste(); },
         .handler = [](SCommandCall& c) { c.application.PasteElements(true); }},
        {.command = cmd_Clear,
         .status = Needs<C::kAnySelected | C::kNotDrawing | C::kLayerUsable>,
         .handler = [](SCommandCall& c) { c.application.ClearSelection(); },
         .button = {tbseg_Edit, 5, "Erase.icns", txt_TBClear}},
        {.command = cmd_SelectAll,
         .status = Needs<C::kOpen | C::kNotDrawing>,
         .handler = [](SCommandCall&) { UElementSelection::SelectAll(OpenWorksheet()->GetElements()); }},
        {.command = cmd_Preferences,
         .status = Needs<0>,
         .handler =
             [](SCommandCall& c) {
                 AppQuorvel& app = c.application;
                 // The row sets no condition, so the dialog also runs without a worksheet:
                 // OpenWorksheet() may be null here. The railset is null too when there is no
                 // palette, since the palette pointer is tested before it is asked.
                 CPreferencesDialog::Instance().Execute(
                     &app, app.mWorksheetWindow, OpenWorksheet(),
                     app.mRSPalette != nullptr ? app.mRSPalette->GetRailset() : nullptr, app.mPrefs);
             }},

        // --- Select
        {.command = cmd_SelectMenuNone, .status = Needs<C::kOpen | C::kNotDrawing>},
        {.command = cmd_SelectConnected,
         .status = Needs<C::kOneSelected>,
         .handler =
             [](SCommandCall& c) {
                 // FirstSelected() supplies the starting element. The status asks for exactly one
                 // selected element, so the first one found is also the only one, and the result
                 // does not depend on element order.
                 const int count =
                     UElementSelection::SelectAllConnected(OpenWorksheet()->GetElements(), FirstSelected());
                 // FormatCount gets both the plural and the singular text and chooses by the
                 // count. The result goes into the call's status rather than being shown here.
                 c.status = VKUStr::FormatCount(kConnectedSelectedText, kOneConnectedSelectedText, count);
             }},
        {.command = cmd_SelectSimilar,
         .status = Needs<C::kOneSelected>,
         .handler =
             [](SCommandCall& c) {
                 // The sample comes first and the elements second here, the reverse of
                 // SelectAllConnected; the same order holds for the colour, manufacturer, railset
                 // and scale versions.
                 const int count = UElementSelection::SelectSimilar(FirstSelected(), OpenWorksheet()->GetElements());
                 c.status = VKUStr::FormatCount(txt_Similar, txt_SimilarOne, count);
             }},
        {.command = cmd_SelectSameColor,
         .status = Needs<C::kOneSelected>,
         .handler =
             [](SCommandCall& c) {
                 const int count = UElementSelection::SelectSameColor(FirstSelected(), OpenWorksheet()->GetElements());
                 // The two texts are passed plural first, as in the neighbouring handlers;
                 // swapped, a count of 1 would read as a plural.
                 c.status = VKUStr::FormatCount(txt_SameColor, txt_SameColorOne, count);
             }},
        {.command = cmd_SelectSameManufacturer,
         .status = Needs<C::kOneSelected>,
         .handler =
             [](SCommandCall& c) {
                 // Kept in a variable because it is needed twice: to read the manufacturer for the
                 // report and as the sample for the selection.
                 CDDItem* first = FirstSelected();
                 // The string is a local copy, so maker.c_str() stays valid until the status has
                 // been formatted.
                 const std::string maker = first->GetElement()->GetManufacturer();
                 const int count = UElementSelection::SelectSimilarManufacturer(first, OpenWorksheet()->GetElements());
                 // The text needs a name beside the number, which FormatCount does not take.
                 // ForCount therefore chooses the plural or singular text, and the count is passed
                 // a second time as the first value to fill in, followed by the name.
                 c.status = VKUStr::FormatIndString(
                     VKUStr::ForCount(txt_SameManufacturer, txt_SameManufacturerOne, count), count, maker.c_str());
             }},
        {.command = cmd_SelectSameRailset,
         .status = Needs<C::kOneSelected>,
         .handler =
             [](SCommandCall& c) {
                 CDDItem* first = FirstSelected();
                 // Follows the manufacturer command, with the railset's name as the second value
                 // of the text.
                 const std::string library = first->GetElement()->GetRailsetName();
                 const int count = UElementSelection::SelectSimilarRailset(first, OpenWorksheet()->GetElements());
                 c.status = VKUStr::FormatIndString(VKUStr::ForCount(txt_SameRailset, txt_SameRailsetOne, count), count,
                                                    library.c_str());
             }},
        {.command = cmd_SelectSameScale,
         .status = Needs<C::kOneSelected>,
         .handler =
             [](SCommandCall& c) {
                 CDDItem* first = FirstSelected();
                 // Kept as a value and turned into words further down, where the report needs it.
                 const auto scale = first->GetElement()->GetModelScale();
                 const int count = UElementSelection::SelectSimilarScale(first, OpenWorksheet()->GetElements());
                 // With a count of 0 the status is left alone, whereas the manufacturer and
                 // railset commands also report a zero.
                 if (count > 0) {
                     const std::string scaleText = URailConstants::GetModelScaleTxt(scale, false);
                     c.status = VKUStr::FormatIndString(VKUStr::ForCount(txt_SameScale, txt_SameScaleOne, count), count,
                                                        scaleText.c_str());
                 }
             }},
        {.command = cmd_SelectTracks,
         .status = Needs<C::kOpen | C::kNotDrawing>,
         .handler =
             [](SCommandCall& c) {
                 // The old selection is cleared first, so the tracks replace it instead of being
                 // added to it, and the count in the report matches what is selected. Selecting
                 // happens inside the argument list below and so runs before the text is
                 // formatted.
                 UElementSelection::UnselectAll(OpenWorksheet()->GetElements(), true);
                 c.status = VKUStr::FormatCount(txt_Tracks, txt_TracksOne,
                                                UElementSelection::SelectTrackElements(OpenWorksheet()->GetElements()));
             }},
        {.command = cmd_SelectTexts,
         .status = Needs<C::kOpen | C::kNotDrawing>,
         .handler =
             [](SCommandCall& c) {
                 // Cleared first for the same reason as with the tracks: otherwise elements of
                 // other kinds would stay selected beside the texts.
                 UElementSelection::UnselectAll(OpenWorksheet()->GetElements(), true);
                 c.status = VKUStr::FormatCount(txt_Texts, txt_TextsOne,
                                                UElementSelection::SelectTextElements(OpenWorksheet()->GetElements()));
             }},
        {.command = cmd_SelectActiveLayer,
         .status = Needs<C::kOpen | C::kNotDrawing | C::kLayerUsable>,
         .handler =
             [](SCommandCall& c) {
                 CWorksheet* worksheet = OpenWorksheet();
                 // Without this step, elements of other layers would stay selected and the report
                 // of the active layer would be too low.
                 UElementSelection::UnselectAll(worksheet->GetElements(), true);
                 // The layer to select comes from AppQuorvel::ActiveLayer(), the name in the
                 // report from the worksheet's own layer list through LayerNameOf. Both have to
                 // mean the same layer for the report to be right.
                 const int count =
                     UElementSelection::SelectAllInLayer(worksheet->GetElements(), &AppQuorvel::ActiveLayer());
                 const std::string layer = LayerNameOf(*worksheet);
                 c.status = VKUStr::FormatIndString(VKUStr::ForCount(txt_ActiveLayer, txt_ActiveLayerOne, count), count,
                                                    layer.c_str());
             }},
        {.command = cmd_InvertSelection,
         .status = Needs<C::kAnySelected>,
         .handler =
             [](SCommandCall& c) {
                 // Both counts are passed as variables for InvertSelection to fill; they start at
                 // 0 for the case in which it finds nothing to change.
                 int deselected = 0;
                 int selected = 0;
                 UElementSelection::InvertSelection(OpenWorksheet()->GetElements(), deselected, selected);
                 // The text shows both numbers, but its singular or plural form follows the first,
                 // the deselected ones. With 1 deselected and 7 selected, ForCount is asked about
                 // the 1.
                 c.status = VKUStr::FormatIndString(VKUStr::ForCount(txt_Inverted, txt_InvertedOne, deselected),
                                                    deselected, selected);
             }},
        {.command = cmd_UnselectAll,
         .status = Needs<C::kAnySelected>,
         .handler = [](SCommandCall&) { UElementSelection::UnselectAll(OpenWorksheet()->GetElements(), true); }},

        // --- View
        {.command = cmd_ZoomIn,
         .status = Needs<C::kOpen | C::kNotDrawing>,
         .handler = [](SCommandCall& c) { c.application.ZoomIn(); },
         .button = {tbseg_View, 1, "ZoomIn.icns", txt_TBZoomIn},
         .keys = {"+="}},
        {.command = cmd_ZoomOut,
         .status = Needs<C::kOpen | C::kNotDrawing>,
         .handler = [](SCommandCall& c) { c.application.ZoomOut(); },
         .button = {tbseg_View, 0, "ZoomOut.icns", txt_TBZoomOut},
         .keys = {"-"}},
        {.command = cmd_ZoomDialog,
         .status = Needs<C::kOpen | C::kNotDrawing>,
         .handler = [](SCommandCall& c) { c.application.ZoomDialog(); },
         .keys = {"z"}},
        {.command = cmd_ZoomToFit,
         .status = Needs<C::kOpen | C::kNotDrawing>,
         .handler = [](SCommandCall& c) { c.application.ZoomToFit(); },
         .button = {tbseg_View, 2, "ZoomWorksheet.icns", txt_TBZoomToFit}},
        {.command = cmd_CenterOnSelection,
         .status = Needs<C::kAnySelected | C::kNotDrawing>,
         .handler = [](SCommandCall& c) { c.application.CenterOnSelection(); }},
        {.command = cmd_View3D,
         .status = Needs<C::kOpen | C::kNotDrawing>,
         .handler = [](SCommandCall& c) { c.application.Worksheet_ViewIn3D(); },
         .button = {tbseg_View, 3, "3DWorksheet.icns", txt_TBView3D}},
        {.command = cmd_HeightProfile,
         .status = Needs<C::kOpen>,
         .handler = [](SCommandCall& c) { c.application.ShowHideHeightProfile(); }},
        {.command = cmd_ShowGrid,
         .status =
             [](SStatusQuery& q) {
                 q.answer.enabled = q.is.W();
                 // The text depends on a worksheet setting, so without a worksheet the name is
                 // left as it was and the command is merely disabled.
                 if (q.is.W()) {
                     // The text names the action and not the state: a visible grid offers to hide
                     // it.
                     q.answer.name = OpenWorksheet()->Settings().showGrid ? txt_HideGrid : txt_ShowGrid;
                 }
             },
         .handler =
             [](SCommandCall& c) {
                 CWorksheet* worksheet = OpenWorksheet();
                 // The action receives the state to reach, not a request to flip: with the grid
                 // shown it is given false. It goes through PostAction instead of changing the
                 // settings directly, so that the change can be undone.
                 c.application.PostAction(
                     std::make_unique<CWA_SetGridDrawSwitch>(worksheet, !worksheet->Settings().showGrid));
             }},
        {.command = cmd_GridMenuNone, .status = Needs<C::kOpen>},
        {.command = cmd_FirstGridSpacing,
         .last = cmd_LastGridSpacing,
         .status =
             [](SStatusQuery& q) {
                 // MarkSetting calls the lambda with a worksheet open and hands it the index
                 // within the range. Index 3 is thus marked when the worksheet's spacing is 10; a
                 // spacing outside the array marks nothing.
                 MarkSetting(q, [](const auto& settings, int i) { return settings.gridSpacing == kGridSpacings[i]; });
             },
         .handler =
             [](SCommandCall& c) {
                 // Takes the spacing from the array that the mark reads, so the entry chosen is
                 // the one marked afterwards.
                 c.application.PostAction(
                     std::make_unique<CWA_SetGridSize>(OpenWorksheet(), kGridSpacings[std::size_t(c.index)]));
             }},
        {.command = cmd_SchemeMenuNone, .status = Needs<C::kOpen>},
        {.command = cmd_ColorScheme2,
         .last = cmd_ColorScheme3,
         .status =
             [](SStatusQuery& q) {
                 // The ids do not run in the order of the scheme numbers, so the array translates:
                 // index 0 is scheme 2, index 1 is scheme 0, index 2 is scheme 1 and index 3 is
                 // scheme 3.
                 MarkSetting(q, [](const auto& settings, int i) { return settings.colorScheme == kColorSchemes[i]; });
             },
         .handler =
             [](SCommandCall& c) {
                 // Uses the same translation as the mark; passing the index itself would set
                 // another scheme for the first three entries.
                 c.application.PostAction(
                     std::make_unique<CWA_SetWSColors>(OpenWorksheet(), kColorSchemes[std::size_t(c.index)]));
             }},
        {.command = cmd_TrackStyle,
         .status = Needs<C::kOpen>,
         .handler = [](SCommandCall& c) { CTrackStyleDialog::Instance().Execute(&c.application, OpenWorksheet()); }},

        // --- Layout
        {.command = cmd_WorksheetProperties,
         .status = Needs<C::kOpen | C::kNotDrawing>,
         .handler =
             [](SCommandCall& c) {
                 // The application's own pointer to the worksheet window, which may be null even
                 // though the status found a worksheet.
                 LWindow* window = c.application.mWorksheetWindow;
                 // The dialog gets null for the overlay when there is no window, when the window
                 // has no such pane, or when the pane is of another class: dynamic_cast gives null
                 // for the last two.
                 CWorksheetPropertiesDialog::Instance().Execute(
                     &c.application, OpenWorksheet(),
                     window != nullptr ? dynamic_cast<COverlayPane*>(window->FindPaneByID(COverlayPane::kPaneID))
                                       : nullptr);
             }},
        {.command = cmd_PartList,
         .status = Needs<C::kHasElements | C::kNotDrawing>,
         .handler = [](SCommandCall& c) { CPartlistDialog::Instance().Execute(&c.application, OpenWorksheet()); },
         .button = {tbseg_File, 5, "PriceEditor.icns", txt_TBPartList}},
        {.command = cmd_ExportPartList,
         .status = Needs<C::kHasElements | C::kNotDrawing>,
         .handler =
             [](SCommandCall& c) {
                 // The part list is a temporary made from the open worksheet and the shared stock,
                 // and ends with this statement. The preference is read at the moment of export,
                 // so a change in the preferences counts from the next export on.
                 CPartlist(OpenWorksheet(), CStock::Instance()).ExportToFile(c.application.mPrefs.plEnumerateParts);
             }},
        {.command = cmd_RemoveOrphanedTracks,
         .status = Needs<C::kOpen | C::kNotDrawing>,
         .handler = [](SCommandCall&) { CCleanupOrphanedTracks(OpenWorksheet()).Run(); }},

        // --- Elements
        {.command = cmd_EditElement,
         .status =
             [](SStatusQuery& q) {
                 // The order of the tests matters. OneSelected() stands first, so the search for
                 // the selected element, and the GetElement() call on what it finds, happen after
                 // it is known that there is one.
                 q.answer.enabled =
                     q.is.OneSelected() && q.is.N() &&
                     UElementInspector::IsEditableElement(
                         UElementSelection::FindFirstSelectedItem(OpenWorksheet()->GetElements())->GetElement());
             },
         .handler = [](SCommandCall& c) { c.application.EditElement(nullptr); },
         .button = {tbseg_Elements, 7, "EditElement.icns", txt_TBEditElement}},
        {.command = cmd_MoveDialog,
         .status = Needs<C::kOpen | C::kAnySelected | C::kNotDrawing>,
         .handler = [](SCommandCall& c) { CMoveElementsDialog::Instance().Execute(&c.application, OpenWorksheet()); },
         .button = {tbseg_Elements, 2, "MoveElement.icns", txt_TBMove}},
        // The rotation submenu's title, then its fixed turns.
        {.command = cmd_RotateMenuNone, .status = Needs<C::kOpen | C::kAnySelected | C::kNotDrawing>},
        {.command = cmd_FirstFixedRotation,
         .last = cmd_LastFixedRotation,
         .status = Needs<C::kOpen | C::kAnySelected | C::kNotDrawing>,
         .handler =
             [](SCommandCall& c) {
                 // The index picks the turn: 2 gives -45.0 and 7 gives 45.0. The angle is added to
                 // the present one as a relative rotation, and the last argument is false where
                 // the dialog passes true.
                 c.application.RotateSelection(kFixedRotations[std::size_t(c.index)], kRotateRelative, false);
             }},
        // Its toolbar button is the rotate control, which opens the dialog at angle 0.
        {.command = cmd_RotateDialog,
         .status = Needs<C::kOpen | C::kAnySelected | C::kNotDrawing>,
         .handler = [](SCommandCall& c) { RunRotateDialog(c.application); },
         .button = {tbseg_Elements, 3, "RotateElement.icns", txt_TBRotate}},
        {.command = cmd_RotateAroundJoint,
         .status = Needs<C::kOneSelected | C::kNotDrawing>,
         .handler = [](SCommandCall& c) { c.application.RotateElementAroundConnectedJoint(); },
         .button = {tbseg_Elements, 4, "JointRotate.icns", txt_TBRotateAroundJoint}},
        {.command = cmd_ColorizeSelection,
         .status = Needs<C::kOpen | C::kAnySelected | C::kNotDrawing>,
         .handler = [](SCommandCall& c) { c.application.ColorizeSelection(); }},
        {.command = cmd_PickSelectionColor,
         .status = Needs<C::kOpen | C::kAnySelected | C::kNotDrawing>,
         .handler = [](SCommandCall& c) { c.application.PickSelectionColor(); }},
        {.command = cmd_CloneElement,
         .status = Needs<C::kOneSelected | C::kNotDrawing | C::kLayerUsable>,
         .handler = [](SCommandCall& c) { c.application.CloneSelectedElement(); }},
        {.command = cmd_InsertFlexTrack,
         .status =
             [](SStatusQuery& q) {
                 // Whether the palette has a library is asked of the application, not of the
                 // status conditions, so this row has a function of its own in place of Needs.
                 // Worksheet, drawing and layer are tested beside it.
                 q.answer.enabled = q.is.W() && q.application.PaletteLibrary() != nullptr && q.is.N() && q.is.L();
             },
         .handler = [](SCommandCall& c) { c.application.InsertGenericFlexTrack(); }},
        {.command = cmd_Group,
         .status = [](SStatusQuery& q) { q.answer.enabled = q.is.W() && q.is.SeveralSelected() && !q.is.G1(); },
         .handler = [](SCommandCall& c) { UGroups::HandleGroup(&c.application); },
         .button = {tbseg_Elements, 0, "Group.icns", txt_TBGroup}},
        {.command = cmd_Ungroup,
         .status = [](SStatusQuery& q) { q.answer.enabled = q.is.W() && q.is.G1(); },
         .handler = [](SCommandCall& c) { UGroups::HandleUngroup(&c.application); },
         .button = {tbseg_Elements, 1, "Ungroup.icns", txt_TBUngroup}},
        {.command = cmd_UngroupAll,
         .status = Needs<C::kOpen | C::kHasGroups>,
         .handler = [](SCommandCall& c) { UGroups::HandleUngroupAll(&c.application); }},
        {.command = cmd_SelectionToBack,
         .status = Needs<C::kAnySelected | C::kNotDrawing>,
         .handler =
             [](SCommandCall& c) {
                 // Posts one action for the whole selection, so one undo takes the reordering back
                 // together. The contextual menu's version posts CIA_ItemOrder, which takes the
                 // clicked element instead.
                 c.application.PostAction(
                     std::make_unique<CIVA_SelectionOrder>(OpenWorksheet(), UItemVecOperations::kToBack));
             },
         .button = {tbseg_Elements, 5, "SendToFront.icns", txt_TBBringToFront}},
        {.command = cmd_SelectionToFront,
         .status = Needs<C::kAnySelected | C::kNotDrawing>,
         .handler =
             [](SCommandCall& c) {
                 c.application.PostAction(
                     std::make_unique<CIVA_SelectionOrder>(OpenWorksheet(), UItemVecOperations::kToFront));
             },
         .button = {tbseg_Elements, 6, "SendToBack.icns", txt_TBSendToBack}},
        {.command = cmd_SelectionInfo,
         .status =
             [](SStatusQuery& q) {
                 q.answer.enabled = q.is.AnySelected();
                 // With nothing selected the name stays as it was, since neither the text for one
                 // element nor that for several would fit.
                 if (q.answer.enabled) {
                     // One selected element gets the element text; the other text is for two or
                     // more, since an empty selection does not reach this line.
                     q.answer.name = q.is.OneSelected() ? txt_ElementInfo : txt_SelectionInfoSeveral;
                 }
             },
         .handler = [](SCommandCall& c) { c.application.ShowSelectionInfo(); },
         .keys = {kHelpKeys}},
        {.command = cmd_JoinWithTracks,
         .last = cmd_ConnectByMoving,
         .status = Needs<C::kOpen | C::kLayerUsable>,
         .handler =
             [](SCommandCall& c) {
                 // The mode follows from the command id, not from the index. The last branch takes
                 // whatever remains of the range, so a command added between the two ends would
                 // connect by moving until it gets a branch of its own.
                 const std::int32_t mode = c.command == cmd_JoinWithTracks      ? CJointSelector::kJoinWithTracks
                                           : c.command == cmd_JoinWithFlexTrack ? CJointSelector::kJoinWithFlexTrack
                                                                                : CJointSelector::kConnectByMoving;
                 // The null says that no joint has been chosen yet; the contextual menu passes the
                 // joint it found instead.
                 CJointSelector::Instance().StartSelection(mode, nullptr);
                 // The selector has its mode before the tool mode changes, so the first click on a
                 // joint already meets a selection under way. The text item asks for the first
                 // joint.
                 CToolMode::Instance().EnterJointSelectionMode(txt_PickFirstJoint.item);
             }},
        {.command = cmd_BuildHelix,
         .status = Needs<C::kOpen | C::kLayerUsable>,
         .handler =
             [](SCommandCall&) {
                 // The same two steps as for joining tracks, with a fixed mode. The helix has a
                 // row of its own because its id is outside the range of the joining commands.
                 CJointSelector::Instance().StartSelection(CJointSelector::kBuildHelix, nullptr);
                 CToolMode::Instance().EnterJointSelectionMode(txt_PickFirstJoint.item);
             }},
        {.command = cmd_GradedSection,
         .status = Needs<C::kOpen | C::kLayerUsable | C::kSeveralSelected>,
         .handler = [](SCommandCall& c) { c.application.Command_GradedSectionDialog(); }},
        {.command = cmd_GradeHeight2,
         .status = Needs<C::kOpen | C::kLayerUsable | C::kOneSelected>,
         .handler = [](SCommandCall& c) { c.application.Command_GradeHeightDialog2(); }},
        {.command = cmd_GradeHeight1,
         .status = Needs<C::kOpen | C::kLayerUsable | C::kOneSelected>,
         .handler = [](SCommandCall& c) { c.application.Command_GradeHeightDialog1(); }},
        {.command = cmd_LevelSelection,
         .status = Needs<C::kOpen | C::kLayerUsable | C::kAnySelected>,
         .handler = [](SCommandCall& c) { c.application.Command_LevelSelection(); }},
        {.command = cmd_ShowInPalette,
         .status = Needs<C::kOpen | C::kOneSelected>,
         .handler =
             [](SCommandCall& c) {
                 // The status asks about worksheet and selection but not about the palette, so the
                 // handler has to test it before use.
                 if (c.application.mRSPalette != nullptr) {
                     c.application.mRSPalette->ShowElementInPalette(FirstSelected());
                 }
             }},
        {.command = cmd_RailsetInfo,
         .status = [](SStatusQuery& q) { q.answer.enabled = q.application.PaletteLibrary() != nullptr; },
         .handler =
             [](SCommandCall& c) {
                 // Asks again what the status has asked, so a call that did not pass through the
                 // status does not give the dialog a null library.
                 if (c.application.PaletteLibrary() != nullptr) {
                     CRailsetInfoDialog::Instance().Execute(&c.application, c.application.PaletteLibrary());
                 }
             }},
        {.command = cmd_OpenRailset,
         .status = Needs<0>,
         .handler =
             [](SCommandCall& c) {
                 // Needs<0> sets no condition, which leaves this test as the guard against a
                 // missing palette. No library has to be loaded, since opening one is the purpose
                 // here.
                 if (c.application.mRSPalette != nullptr) {
                     c.application.mRSPalette->OpenRailsetFile();
                 }
             }},
        {.command = cmd_LaunchEditor,
         .status = Needs<0>,
         .handler = [](SCommandCall&) { CKBEditorLauncher::LaunchEditor(); }},

        // --- Names
        {.command = cmd_ShowNames,
         .status =
             [](SStatusQuery& q) {
                 q.answer.enabled = q.is.W();
                 // Its text tells the state; it never carries a mark.
                 q.answer.Mark(false);
                 // The flag can be read with a worksheet open; otherwise the name stays as it was
                 // beside a disabled command.
                 if (q.is.W()) {
                     // A set flag means that the names are on show, so the text then offers to
                     // hide them.
                     q.answer.name = OpenWorksheet()->HasElementLabelFlag(CWorksheet::kShowElementNames)
                                         ? txt_HideNames
                                         : txt_ShowNames;
                 }
             },
         .handler =
             [](SCommandCall& c) {
                 // Entry 0 is used directly, without the shift by one that the range after this
                 // row needs.
                 const SLabelFlag& flag = kLabelFlags[0];
                 // The action receives the mask and its undo text, not a target state as the grid
                 // and prefix actions do.
                 c.application.PostAction(
                     std::make_unique<CWA_SetElementLabelFlag>(OpenWorksheet(), flag.mask, flag.undoText));
             }},
        {.command = cmd_OutlineNames,
         .last = cmd_HeightsBesideTrack,
         .status =
             [](SStatusQuery& q) {
                 q.answer.enabled = q.is.W();
                 // Index 0 is cmd_OutlineNames, whose flag is entry 1, hence the + 1. The index
                 // runs from 0 to 4 for entries 1 to 5; one more id in the range would read past
                 // the array. W() stands first so that a missing worksheet is not touched.
                 q.answer.Mark(q.is.W() &&
                               OpenWorksheet()->HasElementLabelFlag(kLabelFlags[std::size_t(q.index) + 1].mask));
             },
         .handler =
             [](SCommandCall& c) {
                 // The shift must be the same as in the status, or the command would change
                 // another flag than the one its mark shows. Index 2 gives entry 3: the joint
                 // heights, with undo text 36.
                 const SLabelFlag& flag = kLabelFlags[std::size_t(c.index) + 1];
                 c.application.PostAction(
                     std::make_unique<CWA_SetElementLabelFlag>(OpenWorksheet(), flag.mask, flag.undoText));
             }},
        {.command = cmd_NameColor,
         .status = Needs<C::kOpen>,
         .handler =
             [](SCommandCall& c) {
                 // A cancelled picker changes nothing and leaves nothing to undo.
                 CWorksheet* worksheet = OpenWorksheet();
                 // The picker is handed the present colour of the names. Its answer is optional,
                 // so a cancelled choice cannot be mistaken for a colour.
                 const std::optional<RGBColor> picked =
                     ColorPickerService::Get().PickColor(worksheet->Settings().nameColor, std::string());
                 if (picked.has_value()) {
                     c.application.PostAction(std::make_unique<CWA_SetENColor>(worksheet, *picked));
                 }
             }},
        {.command = cmd_NameSizeMenuNone, .status = Needs<C::kOpen>},
        {.command = cmd_FirstNameSize,
         .last = cmd_LastNameSize,
         .status =
             [](SStatusQuery& q) {
                 // The index is itself the setting, with no array in between. The id range must
                 // therefore begin at the size with index 0 and follow the order of the sizes.
                 MarkSetting(q, [](const auto& settings, int i) { return settings.textZoomIndex == i; });
             },
         .handler =
             [](SCommandCall& c) {
                 // Stores the index as it is, to match the comparison in the status.
                 c.application.PostAction(std::make_unique<CWA_SetENSize>(OpenWorksheet(), c.index));
             }},
        {.command = cmd_ShowPrefix,
         .status =
             [](SStatusQuery& q) {
                 q.answer.enabled = q.is.W();
                 // Unlike cmd_ShowNames, this command keeps its text and shows its state by the
                 // mark. The flag is read after W(), so no worksheet means no mark.
                 q.answer.Mark(q.is.W() && OpenWorksheet()->HasElementLabelFlag(CWorksheet::kShowPrefix));
             },
         .handler =
             [](SCommandCall& c) {
                 CWorksheet* worksheet = OpenWorksheet();
                 // This action takes the new state in place of a mask: while the prefix is shown
                 // it gets false. The state is read when the command runs, so it starts from the
                 // worksheet as it then is.
                 c.application.PostAction(std::make_unique<CWA_SetPrefixSwitch>(
                     worksheet, !worksheet->HasElementLabelFlag(CWorksheet::kShowPrefix)));
             }},
        {.command = cmd_InfixMenuNone, .status = Needs<C::kOpen>},
        {.command = cmd_FirstInfix,
         .last = cmd_LastInfix,
         .status =
             [](SStatusQuery& q) {
                 // Compares characters, so index 1 is marked when the worksheet joins its names
                 // with '-'. A character that is not in the array leaves the whole menu without a
                 // mark.
                 MarkSetting(q, [](const auto& settings, int i) { return settings.nameInfixChar == kInfixChars[i]; });
             },
         .handler =
             [](SCommandCall& c) {
                 // Index 4 gives the single backslash, which is written with an escape in the
                 // array; the action receives one character, not a string.
                 c.application.PostAction(
                     std::make_unique<CWA_SetPrefixInfix>(OpenWorksheet(), kInfixChars[std::size_t(c.index)]));
             }},

        // --- Layers
        {.command = cmd_AddLayer,
         .status = Needs<C::kOpen | C::kMayAddLayer>,
         .handler = [](SCommandCall& c) { c.application.AddLayer(); }},
        {.command = cmd_AddLayerWithSelection,
         .status = Needs<C::kOpen | C::kMayAddLayer | C::kAnySelected>,
         .handler = [](SCommandCall& c) { c.application.AddLayerWithSelection(); }},
        {.command = cmd_RenameLayer,
         .status = Needs<C::kOpen>,
         .handler = [](SCommandCall& c) { c.application.RenameLayer(); }},
        {.command = cmd_DeleteLayer,
         .status = [](SStatusQuery& q) { q.answer.enabled = q.is.W() && q.is.Layers() > 1; },
         .handler = [](SCommandCall& c) { c.application.DeleteLayer(); }},
        {.command = cmd_LockUnlockLayer,
         .status =
             [](SStatusQuery& q) {
                 q.answer.enabled = q.is.W();
                 // Without a worksheet there is no layer list to ask, so the name is left alone
                 // and the command is disabled.
                 if (q.is.W()) {
                     const CLayer* layer = OpenWorksheet()->GetLayerList()->GetActiveLayer();
                     // A worksheet is expected to have an active layer. A null is reported here,
                     // before the layer's state is read.
                     CErr::CheckNull(layer, __PRETTY_FUNCTION__, "Failed to get active layer");
                     // The text names the next action: a locked layer offers to unlock, an
                     // unlocked one to lock.
                     q.answer.name = layer->GetLocked() ? txt_UnlockLayer : txt_LockLayer;
                 }
             },
         .handler = [](SCommandCall& c) { c.application.LockUnlockLayer(); }},
        {.command = cmd_HideShowLayer,
         .status =
             [](SStatusQuery& q) {
                 q.answer.enabled = q.is.W();
                 if (q.is.W()) {
                     // The layer is fetched anew at each status query, so the text follows when
                     // another layer becomes active.
                     const CLayer* layer = OpenWorksheet()->GetLayerList()->GetActiveLayer();
                     CErr::CheckNull(layer, __PRETTY_FUNCTION__, "Failed to get active layer");
                     // Works the other way round from the lock text above: here true means
                     // visible, so true leads to the hide text.
                     q.answer.name = layer->GetIsVisible() ? txt_HideLayer : txt_ShowLayer;
                 }
             },
         .handler = [](SCommandCall& c) { c.application.HideShowLayer(); }},
        {.command = cmd_ShowAllLayers,
         .status = Needs<C::kOpen>,
         .handler = [](SCommandCall& c) { c.application.ShowAllLayers(); }},
        {.command = cmd_HideAllButActiveLayer,
         .status = Needs<C::kOpen>,
         .handler = [](SCommandCall& c) { c.application.HideAllButActiveLayer(); }},
        {.command = cmd_AssignSelectionToLayer,
         .status = Needs<C::kOpen | C::kAnySelected | C::kNotDrawing | C::kLayerUsable>,
         .handler = [](SCommandCall& c) { c.application.AssignSelectionToLayer(); }},

        // --- Window
        {.command = cmd_ToggleToolbar,
         .status = [](SStatusQuery& q) { WindowToggle(q, CQVWindows::kToolbar, txt_HideToolbar, txt_ShowToolbar); },
         .handler =
             [](SCommandCall& c) {
                 // The window is looked up at the time of the command instead of being kept, and
                 // is passed together with the preference that belongs to it. The pair must match,
                 // as ToggleWindow is shared by the other windows.
                 c.application.ToggleWindow(CQVWindows::Instance().GetWindow(CQVWindows::kToolbar),
                                            c.application.mPrefs.winShowToolbar, false);
             }},
        {.command = cmd_ToggleRailsetPalette,
         .status =
             [](SStatusQuery& q) {
                 // WindowToggle is not used here, because it always enables its command, while
                 // this one needs a library in the palette.
                 q.answer.enabled = q.application.PaletteLibrary() != nullptr;
                 q.answer.name = WindowShown(CQVWindows::kRailsetPalette) ? txt_HidePalette : txt_ShowPalette;
             },
         .handler =
             [](SCommandCall& c) {
                 // Without a library the palette has nothing to show.
                 AppQuorvel& app = c.application;
                 if (app.PaletteLibrary() != nullptr) {
                     // Takes the application's own pointer to the palette window, whereas the
                     // other toggles ask CQVWindows for theirs.
                     app.ToggleWindow(app.mRailsetPaletteWindow, app.mPrefs.winShowRSPalette, false);
                 }
             }},
        {.command = cmd_ToggleInfoWindow,
         .status = [](SStatusQuery& q) { WindowToggle(q, CQVWindows::kInformationWindow, txt_HideInfo, txt_ShowInfo); },
         .handler =
             [](SCommandCall& c) {
                 // The preference must be that of the information window, the same window that the
                 // status above asks about; otherwise the text and the effect would drift apart.
                 c.application.ToggleWindow(CQVWindows::Instance().GetWindow(CQVWindows::kInformationWindow),
                                            c.application.mPrefs.winShowInfo, false);
             }},
        {.command = cmd_ToggleColorPalette,
         .status = [](SStatusQuery& q) { WindowToggle(q, CQVWindows::kColorPalette, txt_HideColors, txt_ShowColors); },
         .handler =
             [](SCommandCall& c) {
                 c.application.ToggleWindow(CQVWindows::Instance().GetWindow(CQVWindows::kColorPalette),
                                            c.application.mPrefs.winShowColorPalette, false);
             }},
        {.command = cmd_ToggleLayerPalette,
         .status = [](SStatusQuery& q) { WindowToggle(q, CQVWindows::kLayerPalette, txt_HideLayers, txt_ShowLayers); },
         .handler =
             [](SCommandCall& c) {
                 c.application.ToggleWindow(CQVWindows::Instance().GetWindow(CQVWindows::kLayerPalette),
                                            c.application.mPrefs.winShowLayerPalette, false);
             }},
        {.command = cmd_ToggleAllPalettes,
         .status =
             [](SStatusQuery& q) {
                 // One visible palette is enough for the hide text, so with a mixed state the
                 // command first offers to hide. The toolbar is not among the four windows asked,
                 // and its state does not change the text.
                 const bool any = WindowShown(CQVWindows::kInformationWindow) ||
                                  WindowShown(CQVWindows::kColorPalette) || WindowShown(CQVWindows::kLayerPalette) ||
                                  WindowShown(CQVWindows::kRailsetPalette);
                 q.answer.enabled = true;
                 q.answer.name = any ? txt_HideAllPalettes : txt_ShowAllPalettes;
             },
         .handler = [](SCommandCall& c) { c.application.ToggleAllPalettes(); }},
        {.command = cmd_ArrangeWindows,
         .status = Needs<0>,
         .handler = [](SCommandCall& c) { c.application.ArrangeWindows(false, true); }},
        {.command = cmd_ZoomWindow, .status = Needs<C::kOpen>, .handler = [](SCommandCall&) { ZoomWorksheetWindow(); }},

        // --- Help
        {.command = cmd_About, .kind = K::ClassLibrary},
        {.command = cmd_OpenManual,
         .status = Needs<0>,
         .handler = [](SCommandCall& c) { c.application.HandleHelpMenu_OpenManual(); }},
        {.command = cmd_OpenWebPage,
         .status = Needs<0>,
         .handler = [](SCommandCall& c) { c.application.OpenURL(Program::Identity().webPage.c_str()); }},
        {.command = cmd_OpenAddress312,
         .status = Needs<0>,
         .handler =
             [](SCommandCall& c) {
                 // The address is read from the text resources by list and item. The temporary
                 // string lives until the whole call is over, so the pointer from c_str() is valid
                 // while OpenURL runs, but must not be kept after it.
                 c.application.OpenURL(VKUStr::GetCStrFromIndString(txt_Address312.list, txt_Address312.item).c_str());
             }},
        {.command = cmd_MailSupport, .status = Needs<0>, .handler = [](SCommandCall& c) { c.application.SendMail(); }},
        {.command = cmd_CheckForUpdate,
         .status = Needs<0>,
         .handler =
             [](SCommandCall& c) {
                 // The check is a local object and ends with the handler, so its work has to be
                 // done inside Execute.
                 CCheckForUpdate check;
                 check.Execute(&c.application);
             }},
        {.command = cmd_OpenAddress313,
         .status = Needs<0>,
         .handler =
             [](SCommandCall& c) {
                 c.application.OpenURL(VKUStr::GetCStrFromIndString(txt_Address313.list, txt_Address313.item).c_str());
             }},

        // --- Contextual menus: on the element, joint or palette button clicked
        {.command = cmd_CMCutElement,
         .kind = K::Context,
         .handler = [](SCommandCall& c) { ContextCutCopyDelete(c, true, true); }},
        {.command = cmd_CMCopyElement,
         .kind = K::Context,
         .handler = [](SCommandCall& c) { ContextCutCopyDelete(c, true, false); }},
        {.command = cmd_CMDeleteElement,
         .kind = K::Context,
         .handler = [](SCommandCall& c) { ContextCutCopyDelete(c, false, true); }},
        {.command = cmd_CMPaste,
         .kind = K::Context,
         .handler = [](SCommandCall& c) { c.application.PasteElements(false); }},
        {.command = cmd_CMElementInfo,
         .kind = K::Context,
         .handler =
             [](SCommandCall& c) {
                 // The contextual menu may have been opened where there is no element. Context
                 // rows have no status to rule that out, so the handler tests it and otherwise
                 // does nothing.
                 if (CDDItem* element = CQVCMAttachment::GetClickedElement()) {
                     // The second argument is true for an element of the worksheet; the palette's
                     // piece information passes false.
                     c.application.ShowElementInfo(element, true);
                 }
             }},
        {.command = cmd_CMEditElement,
         .kind = K::Context,
         .handler =
             [](SCommandCall& c) {
                 if (CDDItem* element = CQVCMAttachment::GetClickedElement()) {
                     // Names the element to edit, while the menu bar's command passes null and
                     // depends on exactly one element being selected.
                     c.application.EditElement(element);
                 }
             }},
        {.command = cmd_CMShowInPalette,
         .kind = K::Context,
         .handler =
             [](SCommandCall& c) {
                 CDDItem* element = CQVCMAttachment::GetClickedElement();
                 // Two separate things can be missing, the clicked element and the palette, and
                 // both are used in the next step.
                 if (element != nullptr && c.application.mRSPalette != nullptr) {
                     c.application.mRSPalette->ShowElementInPalette(element);
                 }
             }},
        {.command = cmd_CMOrderToBack,
         .last = cmd_CMOrderToFront,
         .kind = K::Context,
         .handler =
             [](SCommandCall& c) {
                 if (CDDItem* element = CQVCMAttachment::GetClickedElement()) {
                     // Takes the clicked element whether or not it is selected, and leaves the
                     // selection out of it. The two ids of the range share this handler:
                     // cmd_CMOrderToBack gives kToBack and the other id kToFront.
                     c.application.PostAction(std::make_unique<CIA_ItemOrder>(
                         element,
                         c.command == cmd_CMOrderToBack ? UItemVecOperations::kToBack : UItemVecOperations::kToFront));
                 }
             }},
        {.command = cmd_CMMoveDialog,
         .last = cmd_CMRotateDialog,
         .kind = K::Context,
         .handler =
             [](SCommandCall& c) {
                 // The move and rotate dialogs then work on this element alone.
                 CDDItem* element = CQVCMAttachment::GetClickedElement();
                 CWorksheet* worksheet = AppQuorvel::Worksheet();
                 // Leaves before the selection is touched, so a click without an element or
                 // worksheet keeps what the user had selected.
                 if (element == nullptr || worksheet == nullptr) {
                     return;
                 }
                 // The move dialog is given the worksheet and not an element, so the selection is
                 // what tells it the target. Clearing has to come before selecting: the other way
                 // round, the clicked element would be cleared as well.
                 UElementSelection::UnselectAll(worksheet->GetElements(), true);
                 element->Select(1);
                 // The two ids of the range differ in this last step alone; the change of
                 // selection before it is common to both, and stays even when the dialog is
                 // cancelled.
                 if (c.command == cmd_CMMoveDialog) {
                     CMoveElementsDialog::Instance().Execute(&c.application, worksheet);
                 } else {
                     // Shared with the menu bar's command. It fetches the worksheet itself, which
                     // is why none is passed.
                     RunRotateDialog(c.application);
                 }
             }},
        {.command = cmd_CMConnectByMoving,
         .last = cmd_CMJoinWithTracks,
         .kind = K::Context,
         .handler =
             [](SCommandCall& c) {
                 // The element is tested although the joint is what gets passed on: without a
                 // clicked element, the last joint found would say nothing about this click.
                 if (CQVCMAttachment::GetClickedElement() == nullptr) {
                     return;
                 }
                 // The counterpart of the choice for cmd_JoinWithTracks, but with the fallback the
                 // other way: here the ids that remain join with tracks, there they connect by
                 // moving.
                 const std::int32_t mode = c.command == cmd_CMConnectByMoving     ? CJointSelector::kConnectByMoving
                                           : c.command == cmd_CMJoinWithFlexTrack ? CJointSelector::kJoinWithFlexTrack
                                                                                  : CJointSelector::kJoinWithTracks;
                 // Passes on the joint found at the click, so the selection can begin with it,
                 // where the menu bar's commands begin with null and ask for a first joint.
                 c.application.BeginJointSelection(mode, CQVCMAttachment::GetLastFoundJoint());
             }},
        {.command = cmd_CMDeletePolyPoint,
         .kind = K::Context,
         .handler =
             [](SCommandCall&) {
                 if (CDDItem* element = CQVCMAttachment::GetClickedElement()) {
                     // The manager is a temporary around the clicked element and ends with the
                     // statement. No point is passed, so the manager has to know by itself which
                     // one is meant.
                     CDDItemCMManager(element).MenuActionDeletePolyPoint();
                 }
             }},
        {.command = cmd_CMInsertPolyPointBefore,
         .last = cmd_CMInsertPolyPointAfter,
         .kind = K::Context,
         .handler =
             [](SCommandCall& c) {
                 if (CDDItem* element = CQVCMAttachment::GetClickedElement()) {
                     // The argument tells the side: 1 inserts before the point and 2 after it. It
                     // is derived from the id, so both commands share one handler.
                     CDDItemCMManager(element).MenuActionAddPolyPoint(c.command == cmd_CMInsertPolyPointBefore ? 1 : 2);
                 }
             }},
        {.command = cmd_CMPieceInfo,
         .kind = K::Context,
         .handler =
             [](SCommandCall& c) {
                 // The clicked pane may be null or a pane of another kind; dynamic_cast gives null
                 // in both cases and the command does nothing. A palette button is asked for here
                 // because pieces in the palette are not elements of the worksheet.
                 if (auto* button = dynamic_cast<CRSPaletteControl*>(CQVCMAttachment::GetClickedPane())) {
                     c.application.ShowElementInfo(button->GetItem(), false);
                 }
             }},
        {.command = cmd_CMOpenInEditor,
         .kind = K::Context,
         .handler =
             [](SCommandCall& c) {
                 // The contextual menu does not ask beforehand whether a library is loaded, so the
                 // handler does. Without one, the editor is not started; cmd_LaunchEditor starts
                 // it without a library.
                 if (c.application.PaletteLibrary() != nullptr) {
                     CKBEditorLauncher::OpenLibraryInEditor(c.application.PaletteLibrary());
                 }
             }},
        {.command = cmd_CMSampleWorksheet,
         .kind = K::Context,
         .handler = [](SCommandCall& c) { c.application.DumpRailSetToSampleWorkseet(nullptr); }},
        {.command = cmd_CMLargeIconsOn,
         .last = cmd_CMLargeIconsOff,
         .kind = K::Context,
         .handler =
             [](SCommandCall& c) {
                 // The toolbar takes its preferences over when it is built again.
                 CQVPrefs& prefs = c.application.mPrefs;
                 // The comparison gives true for the "on" command and false for the "off" command,
                 // so the value is set outright and choosing the same entry twice changes nothing.
                 prefs.toolbarLargeIcons = c.command == cmd_CMLargeIconsOn;
                 // Written to the stored preferences as well as to the field, so the choice also
                 // holds at the next start.
                 VKUPrefsValue::WriteValue(kToolbarLargeIconsKey, Program::Identity().identifier,
                                           prefs.toolbarLargeIcons);
                 // Comes last, because the rebuilding reads the prefs object and must find the new
                 // value in it.
                 CQVToolbarManager::Instance().ReconfigureToolbar(prefs);
             }},
        // The toolbar's groups in the order of kToolbarGroupKeys.
        {.command = cmd_CMToolbarShowFile,
         .last = cmd_CMToolbarShowAttributes,
         .kind = K::Context,
         .handler =
             [](SCommandCall& c) {
                 CQVPrefs& prefs = c.application.mPrefs;
                 // Pointers to the six fields, so the chosen one can be written through its index.
                 // Their order must match both the ids of the range and kToolbarGroupKeys: index 2
                 // is the Edit group in all of them. A field out of place would store one group's
                 // state under another's key.
                 std::array<bool*, 6> fields{&prefs.toolbarShowFile,     &prefs.toolbarShowView,
                                             &prefs.toolbarShowEdit,     &prefs.toolbarShowTools,
                                             &prefs.toolbarShowElements, &prefs.toolbarShowAttributes};
                 const std::size_t group = std::size_t(c.index);
                 const char* key = kToolbarGroupKeys[group];
                 // The new state is the opposite of the stored preference, not of the field in
                 // memory. The true is the value for a key that has not been stored, so a group
                 // without a preference counts as shown and the first use hides it.
                 const bool shown = !CQVCMAttachment::ReadPreference(key, true);
                 *fields[group] = shown;
                 // Writes the same value that the field has just received, so memory and stored
                 // preference agree before the toolbar is built again.
                 VKUPrefsValue::WriteValue(key, Program::Identity().identifier, shown);
                 CQVToolbarManager::Instance().ReconfigureToolbar(prefs);
             }},
    };
    return rows;
}

// Serves three context commands through its two flags: cut passes true, true; copy passes true,
// false; delete passes false, true. It works on the clicked element and not on the selection.
void UCommandTable::ContextCutCopyDelete(SCommandCall& call, bool toClipboard, bool remove)
{
    CDDItem* element = CQVCMAttachment::GetClickedElement();
    CWorksheet* worksheet = AppQuorvel::Worksheet();
    // The context rows have no status, so a missing element or worksheet ends the command here
    // without a message.
    if (element == nullptr || worksheet == nullptr) {
        return;
    }
    if (toClipboard) {
        // The copy is made before the removal, while the element is still part of the worksheet.
        // The braces make a vector of one, as the clipboard function takes several elements.
        UItemVecOperations::ItemVectorToClipboard({element}, true);
    }
    if (remove) {
        // Posted as an action, so a cut or delete can be undone. The clipboard step above is not
        // part of the action, and undoing a cut does not touch it.
        call.application.PostAction(std::make_unique<CIVA_DeleteItemVec>(worksheet, std::vector<CDDItem*>{element}));
    }
}

namespace
{
// A tool's button: the tools segment shows the tools in mode order.
constexpr SToolbarButton ToolButton(tToolMode mode, const char* icon, STextKey label)
{
    // The mode is also the button's order within the segment, so a tool moves in the toolbar when
    // its mode number changes. The order is an 8-bit value, which limits the modes to 127.
    return SToolbarButton{tbseg_Tools, std::int8_t(mode), icon, label};
}
} // namespace

std::span<const SToolRow> UCommandTable::Tools()
{
    // The keys must be capitals, since FindToolKey compares them with an upper-case letter; a
    // small letter here would never match. Two tools with the same key would leave the second
    // unreachable. The array is static, so the returned span stays valid.
    static constexpr SToolRow tools[] = {
        {kToolArrow, ToolButton(kToolArrow, "ArrowTool.icns", txt_TBArrowTool), 'V'},
        {kToolSelect, ToolButton(kToolSelect, "SelectTool.icns", txt_TBSelectTool), 'S'},
        {kToolTapeMeasure, ToolButton(kToolTapeMeasure, "RulerTool.icns", txt_TBTapeMeasureTool), 'M'},
        {kToolHand, ToolButton(kToolHand, "MoveTool.icns", txt_TBHandTool), 'H'},
        {kToolInformation, ToolButton(kToolInformation, "InfoTool.icns", txt_TBInformationTool), 'I'},
        {kToolEyedropper, ToolButton(kToolEyedropper, "EyedropperTool.icns", txt_TBEyedropperTool), 'Y'},
        {kToolPaintBucket, ToolButton(kToolPaintBucket, "PaintbucketTool.icns", txt_TBPaintBucketTool), 'B'},
        {kToolText, ToolButton(kToolText, "TextTool.icns", txt_TBTextTool), 'T'},
        {kToolRectangle, ToolButton(kToolRectangle, "RectTool.icns", txt_TBRectangleTool), 'R'},
        {kToolPolygon, ToolButton(kToolPolygon, "PolyTool.icns", txt_TBPolygonTool), 'P'},
        {kToolCircle, ToolButton(kToolCircle, "CircleTool.icns", txt_TBCircleTool), 'C'},
        {kToolLine, ToolButton(kToolLine, "LineTool.icns", txt_TBLineTool), 'L'},
    };
    return tools;
}

std::span<const SControlRow> UCommandTable::Controls()
{
    // Buttons without a command or a tool; the inner braces fill the button that each row wraps.
    // The row with tbseg_None belongs to no segment, so it takes no place in the toolbar.
    static constexpr SControlRow controls[] = {
        {{tbseg_Attributes, 0, "Dummy.icns", txt_TBColor}},     // the colour button draws its colour
        {{tbseg_Attributes, 1, "Dummy.icns", txt_TBLineWidth}}, // the line-width button draws its width
        {{tbseg_None, 0, "Delete.icns", txt_TBSpare}},
    };
    return controls;
}

const SCommandRow* UCommandTable::Find(CommandT command)
{
    // The search is shared with other tables and gets this program's rows as its argument. The
    // first call builds the table, and the row pointer it gives stays valid afterwards.
    return TCommandTable<SCommandRow>::Find(Rows(), command);
}

// Looks through the characters in the rows' keys: with "+=" both the plus and the equals sign zoom
// in, so plus works without Shift too. Tools are not found here; they have FindToolKey.
const SCommandRow* UCommandTable::FindKey(char character)
{
    // Quorvel's keys ask for no modifier: the key handling has taken the Command keys before.
    return TCommandTable<SCommandRow>::FindKey(Rows(), character, 0);
}

const SToolRow* UCommandTable::FindToolKey(char character)
{
    // A plain char may be negative, which isalpha and toupper do not accept; the detour over
    // unsigned char brings it into the range 0 to 255.
    const unsigned char byte = static_cast<unsigned char>(character);
    // Bytes from 128 up are turned away before isalpha is asked, so the current locale cannot let
    // an accented letter through. Digits and signs fail the second test.
    if (byte >= 128 || std::isalpha(byte) == 0) {
        return nullptr;
    }
    // Makes the tool keys independent of Shift: 's' and 'S' both find the select tool.
    const char upper = static_cast<char>(std::toupper(byte));
    for (const SToolRow& tool : Tools()) {
        if (tool.key == upper) {
            return &tool;
        }
    }
    // Reached by letters that no tool uses, such as 'X'.
    return nullptr;
}

const SToolRow* UCommandTable::FindToolButton(MessageT message)
{
    for (const SToolRow& tool : Tools()) {
        // A tool button sends its pane id as its message, and that id is the first tool button's
        // plus the mode. A message 3 above the first id therefore finds the tool whose mode is 3.
        // These are the same consecutive ids that the radio group at start-up runs through.
        if (message == MessageT(CToolMode::kFirstToolButtonID + int(tool.mode))) {
            return &tool;
        }
    }
    // Null tells the caller that the message did not come from a tool button.
    return nullptr;
}
