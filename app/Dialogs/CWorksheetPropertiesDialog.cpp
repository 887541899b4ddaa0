#include "app/Dialogs/CWorksheetPropertiesDialog.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/LayoutIds.h"
#include "app/QuorvelCommands.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LAction.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/canvas/Editors/UEditorDialogs.h"
#include "ui/canvas/Painters/COverlayPane.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/CInputVerifierDoubleLimits.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

#include <cmath>
#include <string>

namespace
{
struct STextField
{
    PaneIDT pane;
    std::string SWorksheetSettings::*text;
    // Of the stored field, its terminator included.
    std::size_t size;
};

constexpr STextField kTextFields[] = {
    {CWorksheetPropertiesDialog::kAuthorField, &SWorksheetSettings::author, SWorksheetSettings::kAuthorSize},
    {CWorksheetPropertiesDialog::kDescriptionField, &SWorksheetSettings::description,
     SWorksheetSettings::kDescriptionSize},
    {CWorksheetPropertiesDialog::kNotesField, &SWorksheetSettings::notes, SWorksheetSettings::kNotesSize},
    {CWorksheetPropertiesDialog::kRevisionField, &SWorksheetSettings::revision, SWorksheetSettings::kRevisionSize},
};

void SetText(LView* dialog, PaneIDT paneID, const std::string& macRomanText)
{
    LPane* pane = dialog->FindPaneByID(paneID);
    CErr::CheckNull(pane, __PRETTY_FUNCTION__, "Failed to fetch reference to pane");
    pane->SetDescriptor(macRomanText);
}

std::string GetText(LView* dialog, PaneIDT paneID)
{
    LPane* pane = dialog->FindPaneByID(paneID);
    CErr::CheckNull(pane, __PRETTY_FUNCTION__, "Failed to fetch reference to pane");
    return pane->GetDescriptor();
}

// The size limit in the unit, whole: 50 mm is 1 inch, 1 000 000 mm 39370 inches.
double LimitInUnit(SInt32 unit, double mm)
{
    return std::trunc(UUnits::MM2Unit(unit, mm));
}

int FieldInMillimetres(LView* dialog, PaneIDT paneID)
{
    return static_cast<int>(std::floor(UEditorDialogs::GetLength(dialog, paneID)));
}
} // namespace

CWorksheetPropertiesDialog& CWorksheetPropertiesDialog::Instance()
{
    static TNeverDestroyed<CWorksheetPropertiesDialog> dialog;
    return *dialog;
}

void CWorksheetPropertiesDialog::PrepareDialog(CWorksheet* worksheet)
{
    const SInt32 unit = UEditorDialogs::Unit();
    for (PaneIDT field : {kWidthField, kHeightField}) {
        CInputVerifierDoubleLimits* verifier = CInputVerifierDoubleLimits::Install(
            mDialog, field, LimitInUnit(unit, kMinimumSize), LimitInUnit(unit, kMaximumSize));
        CErr::CheckNull(verifier, __PRETTY_FUNCTION__, "Construction of CInputVerifierDoubleLimits instance failed");
    }
    const SWorksheetSettings& settings = worksheet->Settings();
    for (const STextField& field : kTextFields) {
        SetText(mDialog, field.pane, settings.*field.text);
    }
    UEditorDialogs::SetLength(mDialog, kWidthField, settings.width, true);
    UEditorDialogs::SetLength(mDialog, kHeightField, settings.height, true);
    UEditorDialogs::SetUnitLabel(mDialog, kWidthUnit);
    UEditorDialogs::SetUnitLabel(mDialog, kHeightUnit);
}

bool CWorksheetPropertiesDialog::Execute(LCommander* application, CWorksheet* worksheet, COverlayPane* overlay)
{
    CErr::CheckNull(worksheet, __PRETTY_FUNCTION__, "No valid worksheet reference");
    bool previewShown = false;
    const auto hidePreview = [overlay] {
        if (overlay != nullptr) {
            overlay->ShowWorksheetSizePreview(false);
        }
    };
    const bool accepted = UModalDialog::Run(
        kDialogID, application, mDialog, [&](LWindow&) { PrepareDialog(worksheet); },
        [&](LWindow&) {
            hidePreview();
            TakeValues(*worksheet);
            UEditorDialogs::RefreshCanvas();
            if (previewShown && application != nullptr) {
                // The outline was drawn over the canvas the last action knew: it can no longer be
                // undone safely.
                application->PostAction(nullptr);
            }
            return true;
        },
        [&](LWindow&, MessageT message) {
            if ((message == kWidthField || message == kHeightField) && overlay != nullptr) {
                overlay->ShowWorksheetSizePreview(true);
                overlay->SetWorksheetSizePreview(UEditorDialogs::GetLength(mDialog, kWidthField),
                                                 UEditorDialogs::GetLength(mDialog, kHeightField));
                previewShown = true;
            }
        });
    if (!accepted) {
        hidePreview();
    }
    return accepted;
}

void CWorksheetPropertiesDialog::TakeValues(CWorksheet& worksheet)
{
    CInputVerifier::VerifyAll(mDialog);
    SWorksheetSettings& settings = worksheet.Settings();
    for (const STextField& field : kTextFields) {
        std::string text = GetText(mDialog, field.pane);
        if (text.size() >= field.size) {
            text.resize(field.size - 1);
        }
        settings.*field.text = std::move(text);
    }
    const int width = FieldInMillimetres(mDialog, kWidthField);
    const int height = FieldInMillimetres(mDialog, kHeightField);
    if (worksheet.CountItemsLostByResize(width, height) > 0) {
        ResizeAsking(worksheet, width, height);
        return;
    }
    EData.edModified = true;
    const int lost = worksheet.SetWidthHeight(width, height);
    if (lost > 0) {
        VKUAlerts::ShowInternalError("Sorry, but " + std::to_string(lost) +
                                     " elements have been lost due to the operation ?!?");
    }
}

bool CWorksheetPropertiesDialog::ResizeAsking(CWorksheet& worksheet, int width, int height)
{
    const int lost = worksheet.CountItemsLostByResize(width, height);
    if (lost > 0 &&
        !VKUAlerts::AskOKCancelStr(txt_LoseElementsTitle,
                                   VKUStr::ForCount(txt_LoseElementsText, txt_LoseOneElementText, lost), lost)) {
        return false;
    }
    const int removed = worksheet.SetWidthHeight(width, height);
    if (removed > 0) {
        CStatusBar::Instance().PrintStr(VKUStr::ForCount(kElementsDeletedText, kOneElementDeletedText, removed),
                                        removed);
    }
    EData.edModified = true;
    return true;
}
