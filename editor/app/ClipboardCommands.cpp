/*
 * Moves the active element or component between CGlobalEdData and the clipboard, and leaves
 * deleting, selecting and redrawing to the installed library host. A cut is a copy followed by a
 * deletion, so the clipboard is filled before anything goes. The library is marked modified after
 * a deletion that succeeded or a paste that changed something.
 */
#include "editor/app/ClipboardCommands.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/dialogs/Library/IKBELibraryHost.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/UKBEClipboard.h"

#include <cstdint>
#include <vector>

bool UClipboardCommands::HasAppropriateClipboardContents()
{
    return UKBEClipboard::HasAppropriateClipboardContents();
}

void UClipboardCommands::CutCopy(int mode)
{
    // An active component alone is not enough: without the host's word that the component has the
    // target, the whole element is taken.
    if (CGlobalEdData::gdActiveBIG && KBELibraryHost::Get().ComponentHasTarget()) {
        CutCopyBIG(mode);
    } else {
        CutCopyCCIG(mode);
    }
}

void UClipboardCommands::CutCopyCCIG(int mode)
{
    if (!CGlobalEdData::gdActiveCIG) {
        return;
    }
    UKBEClipboard::CopyElement(*CGlobalEdData::gdActiveCIG);
    if (mode == kCut) {
        IKBELibraryHost& host = KBELibraryHost::Get();
        if (host.DeleteActiveElement(false)) {
            host.SetModified(true);
            host.UpdateAllDisplays();
        }
    }
}

void UClipboardCommands::CutCopyBIG(int mode)
{
    if (!CGlobalEdData::gdActiveBIG) {
        return;
    }
    UKBEClipboard::CopyComponent(*CGlobalEdData::gdActiveBIG);
    if (mode == kCut) {
        // A cancelled confirmation keeps the component, which stays on the clipboard.
        IKBELibraryHost& host = KBELibraryHost::Get();
        if (host.DeleteActiveComponent()) {
            host.SetModified(true);
            host.UpdateAllDisplays();
        }
    }
}

void UClipboardCommands::PasteOperation()
{
    if (!HasAppropriateClipboardContents()) {
        return;
    }
    IKBELibraryHost& host = KBELibraryHost::Get();
    CCompositeItemGeometry* const activeBefore = CGlobalEdData::gdActiveCIG;
    // A refused paste still aligns the active element: it counts as a change only when
    // that moved something.
    const std::vector<std::uint8_t> before =
        activeBefore ? UKBEClipboard::ElementRecord(*activeBefore) : std::vector<std::uint8_t>{};
    const bool pasted = UKBEClipboard::PasteOperation();
    if (pasted) {
        // A new active pointer means the paste brought an element, which the host must select. The
        // same pointer means the active element gained a component.
        if (CGlobalEdData::gdActiveCIG != activeBefore) {
            host.SelectElement(CGlobalEdData::gdActiveCIG);
        } else {
            host.ShowActiveComponent();
        }
    }
    if (pasted || (activeBefore && UKBEClipboard::ElementRecord(*activeBefore) != before)) {
        host.SetModified(true);
    }
    // This also runs after a refused paste, as the alignment may have moved the element on screen.
    host.UpdateAllDisplays();
}
