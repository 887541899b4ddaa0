/*
 * Moves single preference values between memory and the controls of the preferences dialog. Each
 * setting holds a pointer to a value it does not own, plus the view and pane id with which it
 * looks its control up again on use. ApplyValueToControl writes the value into the control and
 * FetchValueFromControl overwrites the value from it, converting where the two differ in form. The
 * view and the value must therefore outlive any call to these methods.
 */
#include "app/Dialogs/CPrefsSetting.h"

#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/LControlPane.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LPopupGroupBox.h"
#include "platform/framework/LView.h"
#include "ui/toolkit/fields/CInputVerifierNumericLimits.h"
#include "ui/toolkit/fields/VKUPP.h"

CPrefsSetting::CPrefsSetting(LView* view, PaneIDT paneID, int panel) : mView(view), mPaneID(paneID), mPanel(panel)
{
}

CPrefsSetting::~CPrefsSetting() = default;

// The caller passes its own name, so that the error report names the method that needed the pane
// and not this helper.
LPane* CPrefsSetting::FindPane(const char* function) const
{
    LPane* pane = mView->FindPaneByID(mPaneID);
    CErr::CheckNull(pane, function, "Failed to fetch reference to pane");
    return pane;
}

// --- CPrefsBoolSetting

CPrefsBoolSetting::CPrefsBoolSetting(LView* view, PaneIDT paneID, int panel, bool* value)
    : CPrefsSetting(view, paneID, panel), mValue(value)
{
}

void CPrefsBoolSetting::ApplyValueToControl()
{
    VKUPP::SetCtrlValue(mView, mPaneID, *mValue ? 1 : 0, false);
}

void CPrefsBoolSetting::FetchValueFromControl()
{
    *mValue = VKUPP::GetCtrlValue(mView, mPaneID) != 0;
}

// --- CPrefsMultiValueSetting

CPrefsMultiValueSetting::CPrefsMultiValueSetting(LView* view, PaneIDT paneID, int panel, int* value)
    : CPrefsSetting(view, paneID, panel), mValue(value)
{
}

void CPrefsMultiValueSetting::ApplyValueToControl()
{
    // Two checks: FindPane stops on a missing pane, and the cast gives null for a pane that is not
    // an LControlPane.
    auto* control = dynamic_cast<LControlPane*>(FindPane(__PRETTY_FUNCTION__));
    CErr::CheckNull(control, __PRETTY_FUNCTION__, "Cannot fetch reference to LControlPane");
    VKUPP::SetCtrlValue(mView, mPaneID, *mValue, true);
    control->Refresh();
}

void CPrefsMultiValueSetting::FetchValueFromControl()
{
    *mValue = VKUPP::GetPopupItem(mView, mPaneID);
}

// --- CPrefsMappedMultiValSetting

CPrefsMappedMultiValSetting::CPrefsMappedMultiValSetting(LView* view, PaneIDT paneID, int panel, int* value,
                                                         std::vector<int> table)
    : CPrefsSetting(view, paneID, panel), mIntValue(value), mTable(std::move(table))
{
}

CPrefsMappedMultiValSetting::CPrefsMappedMultiValSetting(LView* view, PaneIDT paneID, int panel, char* value,
                                                         std::vector<int> table)
    : CPrefsSetting(view, paneID, panel), mCharValue(value), mTable(std::move(table))
{
}

// Exactly one of the two pointers is set by either constructor. The value is looked up in the
// table, and the kind of control found decides which helper selects the matching item.
void CPrefsMappedMultiValSetting::ApplyValueToControl()
{
    if (mIntValue == nullptr && mCharValue == nullptr) {
        CErr::CheckNull(nullptr, __PRETTY_FUNCTION__, "mCharValue and mIntValue NULL");
    }
    // Going through unsigned char keeps bytes above 127 positive: where char is signed, byte 0xC4
    // would be -60 but is looked up as 196. Tables for a char value must therefore list 0 to 255.
    const int value = mIntValue != nullptr ? *mIntValue : static_cast<unsigned char>(*mCharValue);
    const auto count = static_cast<std::int32_t>(mTable.size());
    LPane* pane = FindPane(__PRETTY_FUNCTION__);
    if (dynamic_cast<LPopupButton*>(pane) != nullptr) {
        VKUPP::SelectPopupItemByIdxInArray(mView, mPaneID, value, mTable.data(), count, true);
    } else if (dynamic_cast<LPopupGroupBox*>(pane) != nullptr) {
        VKUPP::SelectPopupGroupBoxItemByIdxInArray(mView, mPaneID, value, mTable.data(), count, true);
    } else {
        // Any other control is reported and left unchanged, without the refresh below.
        VKUAlerts::ShowInternalError("CPrefsMappedMultiValSetting::ApplyValueToControl() only supports "
                                     "LPopupGroupBox and LPopupButton controls.");
        return;
    }
    pane->Refresh();
}

void CPrefsMappedMultiValSetting::FetchValueFromControl()
{
    const std::int32_t item = VKUPP::GetPopupItem(mView, mPaneID);
    // Items count from 1 and the table from 0, so the valid range is 1 to the table's size. With
    // the table {10, 20, 30}, item 3 gives 30, while 0 and 4 are refused before the table is read
    // and the stored value stays.
    if (item < 1 || item > static_cast<std::int32_t>(mTable.size())) {
        CErr::CheckNull(nullptr, __PRETTY_FUNCTION__, "Popup button selection index is out of range for mapped value");
        return;
    }
    const int value = mTable[item - 1];
    // For a char value the cast back restores the byte that ApplyValueToControl widened, so 196
    // becomes 0xC4 again.
    if (mIntValue != nullptr) {
        *mIntValue = value;
    } else if (mCharValue != nullptr) {
        *mCharValue = static_cast<char>(value);
    } else {
        CErr::CheckNull(nullptr, __PRETTY_FUNCTION__, "mCharValue and mIntValue NULL");
    }
}

// --- CPrefsIntSetting

CPrefsIntSetting::CPrefsIntSetting(LView* view, PaneIDT paneID, int panel, int* value, int minimum, int maximum)
    : CPrefsSetting(view, paneID, panel), mValue(value)
{
    // Limits outside this test install no verifier: -5 to 5 leaves mVerifier null and the field
    // unchecked, whereas 0 to 10 gets one.
    if (minimum >= 0 && maximum >= 1) {
        mVerifier = CInputVerifierNumericLimits::Install(view, paneID, minimum, maximum);
        CErr::CheckNull(mVerifier, __PRETTY_FUNCTION__, "Construction of CInputVerifierNumericLimits instance failed");
    }
}

// The verifier belongs to the field, so it is switched off and not deleted. The field must still
// exist at this point, or mVerifier would point to freed memory.
CPrefsIntSetting::~CPrefsIntSetting()
{
    // The field keeps its verifier while the dialog closes; it checks no more.
    if (mVerifier != nullptr) {
        mVerifier->SetActive(false);
    }
}

// The pane is fetched before the value is set, so a missing field is reported before anything is
// written.
void CPrefsIntSetting::ApplyValueToControl()
{
    LPane* pane = FindPane(__PRETTY_FUNCTION__);
    VKUPP::SetCtrlValue(mView, mPaneID, *mValue, true);
    pane->Refresh();
}

void CPrefsIntSetting::FetchValueFromControl()
{
    *mValue = VKUPP::GetCtrlValue(mView, mPaneID);
}
