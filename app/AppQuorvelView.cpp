/*
 * Changes the worksheet's zoom, splits the canvas's room with the height profile, and shows, hides
 * and places the shell's windows. Every zoom request here ends in one method that sets the factor
 * on the worksheet and then brings canvas, profile, rulers and popup in line with it. Window
 * placement copies the live geometry and the flags in mPrefs into an arrangement record, lets
 * UWindowArrangement compute on it, and writes the results back to the windows. The palettes have
 * to be in place before the worksheet window is fitted, because that step reads their geometry
 * anew.
 */
#include "app/AppQuorvel.h"

#include "app/QuorvelCommands.h"

#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "app/Dialogs/CZoomToFactorDialog.h"
#include "app/Palette/CRSPalette.h"
#include "app/UWindowArrangement.h"
#include "app/UZoomSteps.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CPoint/CPoint.h"
#include "foundation/VKUWindowPositioning/VKUWindowPositioning.h"
#include "platform/framework/LAttachment.h"
#include "platform/framework/LControl.h"
#include "platform/framework/LWindow.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/HeightProfile/CHeightProfilePane.h"
#include "ui/canvas/Info/CInfoWindow.h"
#include "ui/canvas/Rulers/CRulerPane.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

// Zoom, the height profile and the arrangement of the windows.

namespace
{
enum : PaneIDT
{
    kCanvasPane = CBackgroundView::kPaneID,
    kInfoExpandControl = 20011
};

// Of the canvas's frame, the share the height profile takes, and its least height (pixels).
constexpr double kProfileShare = 0.2;
constexpr std::int32_t kMinProfileHeight = 50;

using Arrangement = UWindowArrangement;

// The shell's windows by their place in the arrangement.
constexpr std::array<std::int32_t, Arrangement::kWindowCount> kArrangedIDs{
    CQVWindows::kToolbar,      CQVWindows::kInformationWindow, CQVWindows::kColorPalette,
    CQVWindows::kLayerPalette, CQVWindows::kRailsetPalette,    CQVWindows::kWorksheetWindow};

// A pane of another class under the id counts as missing.
template <class TPane = LPane>
TPane* FindPane(LWindow* window, PaneIDT paneID, const char* function, const char* missing)
{
    // A null window becomes a null pane, so both a missing window and a missing pane end in the
    // one CheckNull. Callers use the result directly and leave the missing case to that check.
    auto* pane = dynamic_cast<TPane*>(window != nullptr ? window->FindPaneByID(paneID) : nullptr);
    CErr::CheckNull(pane, function, missing);
    return pane;
}

// Narrows 32-bit edges to the 16 bits of a Rect by clamping, since a plain cast would wrap: 40000
// becomes 32767, not -25536.
Rect ToRect(const SRect32& rect)
{
    auto clamp = [](std::int32_t value) {
        return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
    };
    return Rect{clamp(rect.top), clamp(rect.left), clamp(rect.bottom), clamp(rect.right)};
}
} // namespace

// A window the application holds in a member wins; an unset member or an id outside the switch
// falls back to the registry in CQVWindows. The result can still be null, so callers test it.
LWindow* AppQuorvel::ShellWindow(std::int32_t windowID) const
{
    LWindow* kept = nullptr;
    switch (windowID) {
    case CQVWindows::kWorksheetWindow:
        kept = mWorksheetWindow;
        break;
    case CQVWindows::kRailsetPalette:
        kept = mRailsetPaletteWindow;
        break;
    case CQVWindows::kToolbar:
        kept = mToolbarWindow;
        break;
    case CQVWindows::kColorPalette:
        kept = mColorPaletteWindow;
        break;
    case CQVWindows::kLayerPalette:
        kept = mLayerPaletteWindow;
        break;
    case CQVWindows::kInformationWindow:
        kept = mInfoWindow;
        break;
    default:
        break;
    }
    return kept != nullptr ? kept : CQVWindows::Instance().GetWindow(windowID);
}

// --- Zoom

void AppQuorvel::Worksheet_ZoomToFactor(double factor)
{
    CWorksheet* worksheet = Worksheet();
    if (worksheet == nullptr) {
        return;
    }
    // Read before the new factor overwrites it: the canvas needs the former zoom to get from one
    // to the other.
    const double oldFactor = worksheet->GetZoomFactor();
    worksheet->SetZoomFactor(factor);
    ShowWorksheetZoom(oldFactor);
}

// Changes no zoom itself: it takes the factor already set on the worksheet and passes it to the
// panes. The caller therefore sets the factor first and hands in the one that held before.
void AppQuorvel::ShowWorksheetZoom(double oldFactor)
{
    const CWorksheet* worksheet = Worksheet();
    if (worksheet == nullptr) {
        return;
    }
    const double factor = worksheet->GetZoomFactor();
    LWindow* window = ShellWindow(CQVWindows::kWorksheetWindow);
    if (auto* canvas =
            dynamic_cast<CBackgroundView*>(window != nullptr ? window->FindPaneByID(kCanvasPane) : nullptr)) {
        canvas->ApplyZoom(oldFactor);
    }
    FindPane<CHeightProfilePane>(window, kHeightProfilePane, __PRETTY_FUNCTION__, "Failed to find kWSHiProfilePane")
        ->SetZAxisZoomFactor(factor);
    FindPane<CRulerPane>(window, kHorizontalRulerPane, __PRETTY_FUNCTION__, "Failed to find RulerPane 'kWSHRulerPane'")
        ->SetZoom(factor);
    FindPane<CRulerPane>(window, kVerticalRulerPane, __PRETTY_FUNCTION__, "Failed to find RulerPane 'kWSVRulerPane'")
        ->SetZoom(factor);

    // The layout may leave the popup out; the zoom itself does not need it.
    LPane* popup = window->FindPaneByID(kZoomPopupPane);
    if (popup == nullptr) {
        return;
    }
    // Room for the longest 32-bit int with its sign (11 characters), the percent sign and the
    // terminator, 13 in all.
    char percent[16];
    std::snprintf(percent, sizeof percent, "%d%%", UZoomSteps::Percent(factor));
    popup->SetDescriptor(percent);
    // A factor from the dialog or a fit may lie between two steps. The popup then marks the
    // nearest step, while its text gives the percentage of the factor itself.
    const int item = UZoomSteps::PopupItemOfIndex(UZoomSteps::NearestIndex(factor));
    if (auto* control = dynamic_cast<LControl*>(popup)) {
        control->SetValueQuietly(item);
    } else {
        popup->SetValue(item);
    }
}

void AppQuorvel::ZoomIn()
{
    if (Worksheet() == nullptr) {
        return;
    }
    // No value from StepIn means there is no step to take, and the zoom stays as it is. ZoomOut
    // treats StepOut the same way.
    if (const std::optional<double> factor = UZoomSteps::StepIn(Worksheet()->GetZoomFactor())) {
        Worksheet_ZoomToFactor(*factor);
    }
}

void AppQuorvel::ZoomOut()
{
    if (Worksheet() == nullptr) {
        return;
    }
    if (const std::optional<double> factor = UZoomSteps::StepOut(Worksheet()->GetZoomFactor())) {
        Worksheet_ZoomToFactor(*factor);
    }
}

// Takes the route of the popup's item, so that both fit the worksheet by the same calculation.
void AppQuorvel::ZoomToFit()
{
    Worksheet_ZoomToIdx(UZoomSteps::kItemFitAll);
}

void AppQuorvel::ZoomDialog()
{
    CWorksheet* worksheet = Worksheet();
    if (worksheet == nullptr) {
        return;
    }
    // The dialog answers the current percentage after Cancel.
    int percent = 0;
    CZoomToFactorDialog::Instance().Execute(this, worksheet, percent);
    // Still 0 if the dialog sets nothing, and then the zoom is left alone. An answer of 150
    // becomes the factor 1.5.
    if (percent > 0) {
        Worksheet_ZoomToFactor(percent / 100.0);
    }
}

// Carries out a zoom popup item: first come the fixed steps, numbered from 1, then the dialog and
// the three fits. Items outside these ranges do nothing, except those below 1, which are reported
// as an error.
void AppQuorvel::Worksheet_ZoomToIdx(int item)
{
    CWorksheet* worksheet = Worksheet();
    if (item >= 1 && item <= UZoomSteps::kStepCount) {
        if (worksheet != nullptr) {
            // The popup lists the steps in the reverse order of kSteps: item 1 takes the last
            // entry, item kStepCount takes entry 0. The entries are percentages, hence the
            // division by 100.
            Worksheet_ZoomToFactor(UZoomSteps::kSteps[UZoomSteps::kStepCount - item] / 100.0);
        }
        return;
    }
    if (item < 1) {
        // Popup items start at 1: anything below is a fault of the caller.
        CErr::CheckError(-1, __PRETTY_FUNCTION__, "Illegal zoom factor");
        return;
    }
    // Tested ahead of the range check below, which would otherwise drop the dialog's item if it
    // lies outside the fits. ZoomDialog checks for a worksheet itself.
    if (item == UZoomSteps::kItemDialog) {
        ZoomDialog();
        return;
    }
    if (worksheet == nullptr || item < UZoomSteps::kItemFitWidth || item > UZoomSteps::kItemFitAll) {
        return;
    }
    LWindow* window = ShellWindow(CQVWindows::kWorksheetWindow);
    const SDimension32 frame =
        FindPane(window, kCanvasPane, __PRETTY_FUNCTION__, "Failed to fetch kWSBackgroundView")->GetFrameSize();
    const double width = worksheet->Settings().width;
    const double height = worksheet->Settings().height;
    // Within the range let through above, whatever is neither fit width nor fit height counts as
    // fit all. An empty result leaves the zoom unchanged.
    const std::optional<double> factor = item == UZoomSteps::kItemFitWidth ? UZoomSteps::FitWidth(frame.width, width)
                                         : item == UZoomSteps::kItemFitHeight
                                             ? UZoomSteps::FitHeight(frame.height, height)
                                             : UZoomSteps::FitAll(frame.width, frame.height, width, height);
    if (factor) {
        Worksheet_ZoomToFactor(*factor);
    }
}

// Scrolls to the middle of the box around all selected items, not to one of them. With an origin
// of (10, 20) and a size of (30, 40) the canvas centers on (25, 40). Without a selection or a
// canvas nothing moves.
void AppQuorvel::CenterOnSelection()
{
    const std::vector<CDDItem*> selected = Selection();
    auto* canvas = dynamic_cast<CBackgroundView*>(EData.edCanvas);
    if (selected.empty() || canvas == nullptr) {
        return;
    }
    CPoint origin;
    CPoint size;
    UItemVecOperations::GetElementVectorBounds(selected, origin, size, 2);
    canvas->ScrollToCenterOn(CPoint(origin.x + size.x / 2.0, origin.y + size.y / 2.0, 0.0));
}

// --- Height profile

void AppQuorvel::ShowHideHeightProfile()
{
    // The profile's own visibility decides the direction, so no separate flag has to be kept. The
    // scroller and the vertical ruler change by the same height both ways, which keeps the ruler
    // as long as the canvas area beside it.
    LWindow* window = ShellWindow(CQVWindows::kWorksheetWindow);
    LPane* canvas = FindPane(window, kCanvasPane, __PRETTY_FUNCTION__, "Failed to fetch kWSBackgroundView");
    LPane* profile = FindPane(window, kHeightProfilePane, __PRETTY_FUNCTION__, "Failed to fetch kWSHiProfilePane");
    LPane* ruler = FindPane(window, kVerticalRulerPane, __PRETTY_FUNCTION__, "Failed to fetch kWSVRulerPane");
    // The canvas lives in its scroller, which gives up the room (the canvas follows it).
    LPane* scrolled = canvas->GetSuperView() != nullptr && canvas->GetSuperView() != window
                          ? static_cast<LPane*>(canvas->GetSuperView())
                          : canvas;
    if (profile->IsVisible()) {
        // The height to give back is the profile's present one, not a newly computed share, so
        // scroller and ruler grow by what the profile really occupied.
        const std::int32_t height = profile->GetFrameSize().height;
        profile->MoveBy(0, height, false);
        profile->Hide();
        scrolled->ResizeFrameBy(0, height, true);
        ruler->ResizeFrameBy(0, height, true);
        return;
    }
    // Measured before the scroller shrinks, as the canvas follows it. A canvas 400 pixels high
    // gives 80; one of 200 would give 40 and is raised to 50.
    const auto height =
        static_cast<std::int32_t>(std::max<double>(kProfileShare * canvas->GetFrameSize().height, kMinProfileHeight));
    scrolled->ResizeFrameBy(0, -height, true);
    ruler->ResizeFrameBy(0, -height, true);
    profile->ResizeFrameTo(profile->GetFrameSize().width, height, false);
    // Into the room the scroller gave up, right below it.
    const std::int32_t top = scrolled->CalcPortFrameRect().bottom;
    // Moves by the difference between where the profile is and where it belongs, so its place
    // while hidden doesn't matter. The scroller must have shrunk already: with its bottom now at
    // 320 and the profile's top at 400, the move is -80.
    profile->MoveBy(0, top - profile->CalcPortFrameRect().top, false);
    profile->Show();
}

// --- Windows

void AppQuorvel::ToggleWindow(LWindow* window, bool& visibilityPreference, bool forceHide)
{
    if (window == nullptr) {
        return;
    }
    // With forceHide the window ends up hidden whatever its state. The preference is written in
    // either branch, even if the window was hidden already, so it matches the outcome.
    if (!window->IsShown() && !forceHide) {
        window->Show();
        window->Select();
        visibilityPreference = true;
    } else {
        window->Hide();
        visibilityPreference = false;
    }
}

// Treats the four palettes as a group: if one of them is shown, all are hidden, and only when none
// is shown do all appear. The toolbar is not part of the group. A missing window counts as hidden,
// and its preference stays untouched.
void AppQuorvel::ToggleAllPalettes()
{
    const std::array<std::pair<LWindow*, bool*>, 4> palettes{
        std::pair{ShellWindow(CQVWindows::kInformationWindow), &mPrefs.winShowInfo},
        std::pair{ShellWindow(CQVWindows::kColorPalette), &mPrefs.winShowColorPalette},
        std::pair{ShellWindow(CQVWindows::kLayerPalette), &mPrefs.winShowLayerPalette},
        std::pair{ShellWindow(CQVWindows::kRailsetPalette), &mPrefs.winShowRSPalette}};
    // Settled before the loop, since the loop changes the very states it is drawn from.
    const bool allHidden = std::all_of(palettes.begin(), palettes.end(), [](const auto& palette) {
        return palette.first == nullptr || !palette.first->IsShown();
    });
    for (const auto& [window, preference] : palettes) {
        ToggleWindow(window, *preference, !allHidden);
    }
}

// The pointer leads into mPrefs itself, so writing through it changes the stored preference. The
// worksheet window has no such flag and yields null, as does an unknown id.
bool* AppQuorvel::VisibilityPreference(std::int32_t windowID)
{
    switch (windowID) {
    case CQVWindows::kRailsetPalette:
        return &mPrefs.winShowRSPalette;
    case CQVWindows::kToolbar:
        return &mPrefs.winShowToolbar;
    case CQVWindows::kColorPalette:
        return &mPrefs.winShowColorPalette;
    case CQVWindows::kLayerPalette:
        return &mPrefs.winShowLayerPalette;
    case CQVWindows::kInformationWindow:
        return &mPrefs.winShowInfo;
    default:
        return nullptr;
    }
}

// Finds the flag by comparing with the keys CQVWindows gives for each id, which keeps the key
// texts in one place. An unknown key yields null.
bool* AppQuorvel::VisibilityPreferenceOfKey(const std::string& key)
{
    for (std::int32_t id : {CQVWindows::kRailsetPalette, CQVWindows::kToolbar, CQVWindows::kColorPalette,
                            CQVWindows::kLayerPalette, CQVWindows::kInformationWindow}) {
        if (key == CQVWindows::VisibilityPreferenceKey(id)) {
            return VisibilityPreference(id);
        }
    }
    return nullptr;
}

namespace
{
// Takes a window's close command (its close box) in place of the window, which would
// otherwise close and go.
class CCloseAttachment : public LAttachment
{
public:
    explicit CCloseAttachment(std::function<void()> close) : LAttachment(cmd_Close, false), mClose(std::move(close)) {}

protected:
    void ExecuteSelf(MessageT, void*) override { mClose(); }

private:
    std::function<void()> mClose;
};
} // namespace

// Windows without a visibility preference, such as the worksheet window, keep their usual close.
// The window owns the attachment, whose call holds plain pointers to this object, the window and a
// field of mPrefs; the application therefore has to outlive it.
void AppQuorvel::HideOnClose(LWindow* window, std::int32_t windowID)
{
    bool* preference = VisibilityPreference(windowID);
    if (window == nullptr || preference == nullptr) {
        return;
    }
    // The parts that show their contents in it keep the window; it only hides.
    window->AdoptAttachment(
        std::make_unique<CCloseAttachment>([this, window, preference] { ToggleWindow(window, *preference, true); }));
}

void AppQuorvel::ShowWindowsFromPrefs()
{
    for (std::int32_t id : {CQVWindows::kToolbar, CQVWindows::kInformationWindow, CQVWindows::kColorPalette,
                            CQVWindows::kLayerPalette, CQVWindows::kRailsetPalette}) {
        CQVWindows::Instance().ApplyVisibilityPref(id);
    }
}

namespace
{
Arrangement::SWindows ReadWindows(const std::array<LWindow*, Arrangement::kWindowCount>& windows, const CQVPrefs& prefs)
{
    Arrangement::SWindows arranged;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // A missing window leaves its geometry empty, so code that reads an entry must first know
        // that its window exists.
        if (windows[i] != nullptr) {
            arranged.geometry[i] = VKUWindowPositioning::GetWindowGeometry(*windows[i]);
        }
    }
    // Same order as kArrangedIDs, with the worksheet last and always shown. The flags come from
    // the preferences because ArrangeWindows may have hidden the windows just before, which would
    // make their live state misleading.
    arranged.shown = {prefs.winShowToolbar,      prefs.winShowInfo,      prefs.winShowColorPalette,
                      prefs.winShowLayerPalette, prefs.winShowRSPalette, true};
    arranged.horizontalPalette = prefs.rsPaletteOrientation == 1;
    return arranged;
}
} // namespace

// Puts the palettes in their computed places and then fits the worksheet window. Unless initial is
// set, the palettes are hidden during the move and shown again by preference; with initial their
// visibility is left to the caller.
void AppQuorvel::ArrangeWindows(bool initial, bool reloadPalette)
{
    std::array<LWindow*, Arrangement::kWindowCount> windows{};
    for (std::size_t i = 0; i < windows.size(); ++i) {
        windows[i] = ShellWindow(kArrangedIDs[i]);
    }
    if (!initial) {
        for (std::size_t i = 0; i < Arrangement::kWorksheet; ++i) {
            if (windows[i] != nullptr) {
                windows[i]->Hide();
            }
        }
    }
    SRect32 available;
    VKUWindowPositioning::GetBoundsForCurrentDevice(available);
    EData.edScreenBounds = ToRect(available);

    Arrangement::SWindows arranged = ReadWindows(windows, mPrefs);
    Arrangement::ArrangePalettes(available, arranged);
    // The palettes are the entries below kWorksheet. ReadWindows filled the geometry of each
    // window that exists, so the null test also covers the dereference of the geometry.
    for (std::size_t i = 0; i < Arrangement::kWorksheet; ++i) {
        if (windows[i] != nullptr) {
            VKUWindowPositioning::ApplyWindowGeometry(*windows[i], *arranged.geometry[i]);
        }
    }
    if (reloadPalette) {
        ReloadRailsetPalette();
    }
    // Comes after placing and reloading, as it reads the palettes' geometry from the windows
    // again.
    FitWorksheetWindow();
    if (!initial) {
        ShowWindowsFromPrefs();
    }
}

void AppQuorvel::FitWorksheetWindow()
{
    LWindow* worksheetWindow = ShellWindow(CQVWindows::kWorksheetWindow);
    if (Worksheet() == nullptr || worksheetWindow == nullptr) {
        return;
    }
    std::array<LWindow*, Arrangement::kWindowCount> windows{};
    for (std::size_t i = 0; i < windows.size(); ++i) {
        windows[i] = ShellWindow(kArrangedIDs[i]);
    }
    SRect32 available;
    VKUWindowPositioning::GetBoundsForCurrentDevice(available);
    // Takes the windows where they stand now, including places restored from the preferences,
    // rather than the result of an earlier arrangement.
    Arrangement::SWindows arranged = ReadWindows(windows, mPrefs);
    Arrangement::FitWorksheet(available, arranged);
    // The worksheet window carries the menu bar, so it is only moved, never hidden.
    VKUWindowPositioning::ApplyWindowGeometry(*worksheetWindow, *arranged.geometry[Arrangement::kWorksheet]);
    worksheetWindow->Show();
}

// Lays out the default arrangement first and then puts the stored places over it, so a window
// without a usable stored place still has a sensible one. The palettes are not shown here.
void AppQuorvel::RestoreWindowState()
{
    ArrangeWindows(true, false);
    SRect32 available;
    VKUWindowPositioning::GetBoundsForCurrentDevice(available);
    auto restore = [&available](LWindow* window, const Rect& stored) {
        if (window != nullptr) {
            VKUWindowPositioning::ApplyWindowGeometry(
                *window,
                Arrangement::RestoredPlace(available, VKUWindowPositioning::GetWindowGeometry(*window), stored));
        }
    };
    restore(ShellWindow(CQVWindows::kInformationWindow), mPrefs.winBoundsInfo);
    restore(ShellWindow(CQVWindows::kColorPalette), mPrefs.winBoundsColorPalette);
    restore(ShellWindow(CQVWindows::kLayerPalette), mPrefs.winBoundsLayer);
    LWindow* palette = ShellWindow(CQVWindows::kRailsetPalette);
    const Rect& stored = mPrefs.winBoundsRSPalette;
    // A rectangle of zeros means nothing was stored: the sum is 0 and the palette keeps its place
    // from the arrangement.
    if (palette != nullptr && stored.bottom + stored.right > 0) {
        // Only these two windows enter the size calculation; the other entries stay null and their
        // geometry empty.
        std::array<LWindow*, Arrangement::kWindowCount> windows{};
        windows[Arrangement::kInfo] = ShellWindow(CQVWindows::kInformationWindow);
        windows[Arrangement::kRailsetPalette] = palette;
        VKUWindowPositioning::ApplyWindowGeometry(
            *palette, Arrangement::SizeRailsetPalette(available, ReadWindows(windows, mPrefs)));
        // Follows the sizing, because restore starts from the window's current geometry.
        restore(palette, stored);
    }
    if (mPrefs.infoWinIsExpanded && ShellWindow(CQVWindows::kInformationWindow) != nullptr) {
        CInfoWindow::Instance().SetExpanded(true);
        if (auto* control = dynamic_cast<LControl*>(
                ShellWindow(CQVWindows::kInformationWindow)->FindPaneByID(kInfoExpandControl))) {
            // Brings the expand control in line with the window, which was expanded by code and
            // not by a click on it.
            control->SetValueQuietly(1);
        }
    }
    // Last, since the palettes and the information window may have changed place or size since
    // ArrangeWindows fitted the worksheet window.
    FitWorksheetWindow();
}

void AppQuorvel::RecreateRailsetPalette(int orientation)
{
    // Stored before the rest, because the arrangement reads the orientation from the preferences.
    mPrefs.rsPaletteOrientation = orientation;
    RebuildRailsetPalette();
    ArrangeWindows(false, true);
}

void AppQuorvel::RebuildRailsetPalette()
{
    // The name is copied before the new palette is made, so that the railset shown until now can
    // be chosen again in it. Without a library the name is empty.
    const std::string shown = PaletteLibrary() != nullptr ? PaletteLibrary()->GetName() : "";
    CreateRailsetPalette();
    // The menu hangs on the window, so the newly created one needs its own.
    AttachContextMenu(mRailsetPaletteWindow);
    mRSPalette->RestoreRailset(shown);
}

void AppQuorvel::ReloadRailsetPalette()
{
    if (mRSPalette != nullptr) {
        mRSPalette->LoadRailsetSelectedInPopup();
    }
}
