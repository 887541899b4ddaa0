/*
 * Runs a modal dialog in which the user picks a reference component and says for each other
 * component which joint to put on it, if any. IndividualAlignOnJoints builds one row per alignable
 * component and then loops on messages: the button states are copied to the pictures after each,
 * and on OK they are read into the request that CAlignIndividual carries out. The choices live in
 * the radio buttons alone. Building, marking and reading find a row's panes by a base ID plus
 * kRowStep times the component's index, so they must agree on it.
 */
#include "editor/dialogs/Align/CAlignIndividualDialog.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/dialogs/Align/CBIGPane.h"
#include "editor/dialogs/Align/CIAC_DisablingListener.h"
#include "editor/dialogs/Align/CTextRoundRect.h"
#include "editor/dialogs/KitbenchDialogIds.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LRadioButton.h"
#include "platform/framework/LRadioGroup.h"
#include "platform/framework/LSeparatorLine.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"

namespace
{
SPaneInfo PaneAt(PaneIDT id, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                 bool enabled = true)
{
    SPaneInfo info;
    info.paneID = id;
    info.left = left;
    info.top = top;
    info.width = width;
    info.height = height;
    info.enabled = enabled;
    return info;
}

// A pane that is missing or is no control counts as off.
bool IsOn(LView& view, PaneIDT id)
{
    auto* control = dynamic_cast<LControl*>(view.FindPaneByID(id));
    return control != nullptr && control->GetValue() != 0;
}

LRadioButton* AddRadio(LView* container, PaneIDT id, std::int32_t left, std::int32_t top, std::int32_t width,
                       STextKey title, bool on, bool enabled, LListener* disablingListener, LListener* dialogListener,
                       const char* failure)
{
    SRadioButtonInfo info;
    info.valueMessage = id;
    info.title = VKUStr::GetCStrFromIndString(title);
    info.value = on ? Button_On : Button_Off;
    info.textTraitsID = txtr_AlignRadio;
    auto button = std::make_unique<LRadioButton>(PaneAt(id, left, top, width, 15, enabled), info);
    // The plain pointer is taken before ownership moves to the container. It serves for the
    // listeners and the radio group, which do not own the button.
    LRadioButton* raw = button.get();
    CErr::CheckNull(raw, __PRETTY_FUNCTION__, failure);
    container->AdoptSubPane(std::move(button));
    raw->AddListener(disablingListener);
    raw->AddListener(dialogListener);
    return raw;
}
} // namespace

// The one instance lives as long as the program, which is how the window's bounds carry over from
// one run to the next.
CAlignIndividualDialog& CAlignIndividualDialog::Instance()
{
    static TNeverDestroyed<CAlignIndividualDialog> instance;
    return *instance;
}

// The index is the component's place in the element and goes into the pane IDs; the row is its
// place on screen and sets position and number. If components 0, 2 and 3 are alignable, component
// 2 has row 1: it lies one kRowHeight down, shows 02, and its IDs are raised by twice kRowStep.
void CAlignIndividualDialog::AddComponentRow(LView* container, LListener* disablingListener, LListener* dialogListener,
                                             std::vector<std::unique_ptr<LRadioGroup>>& groups,
                                             CCompositeItemGeometry* element, CBasicItemGeometry* component,
                                             std::int32_t index, std::int32_t row)
{
    CErr::CheckNull(component, __PRETTY_FUNCTION__, "NULL pointer to Component");
    CErr::CheckNull(container, __PRETTY_FUNCTION__, "NULL pointer to LView");
    if (groups.empty()) {
        VKUAlerts::ShowInternalError("Global LRadioGroup not found");
        return;
    }
    const std::int32_t y = kRowHeight * row;
    const PaneIDT step = kRowStep * index;
    // The image grows by one row per call, from the height of 0 the caller gave it, so it ends up
    // as high as its rows.
    container->ResizeImageBy(0, kRowHeight, false);
    // The row's number at the right edge of the view, clear of the scroll bar beside it.
    const std::int32_t width = container->GetFrameSize().width;

    auto number =
        std::make_unique<CTextRoundRect>(PaneAt(0, width - kNumberWidth - kNumberMargin, y + 2, kNumberWidth, 14),
                                         VKUStr::Format("%02d", int(row + 1)), txtr_AlignRowNumber);
    CErr::CheckNull(number.get(), __PRETTY_FUNCTION__, "Failed to create CTextRoundRect");
    container->AdoptSubPane(std::move(number));
    auto picture = std::make_unique<CBIGPane>(PaneAt(kPane_IABIGP + step, 5, y + 2, 123, 123), component, element);
    CErr::CheckNull(picture.get(), __PRETTY_FUNCTION__, "Failed to create CBIGPane");
    container->AdoptSubPane(std::move(picture));

    LRadioButton* reference = AddRadio(container, kReference + step, 150, y + 25, 200, txt_AlignReference, false, true,
                                       disablingListener, dialogListener, "Couldn't create radiobutton (ref. comp.)");
    // The first group is shared by all rows, so choosing a reference in one row releases the one
    // chosen before.
    groups.front()->AddRadio(reference);

    // Group A says which joint of the reference is used, group B what happens to a component that
    // is not the reference. A starts disabled with nothing chosen, B enabled on Leave, so an
    // untouched row reads as Leave.
    auto groupA = std::make_unique<LRadioGroup>();
    auto groupB = std::make_unique<LRadioGroup>();
    CErr::CheckNull(groupA.get(), __PRETTY_FUNCTION__, "Failed to construct local radiogroup");
    CErr::CheckNull(groupB.get(), __PRETTY_FUNCTION__, "Failed to construct local radiogroup");
    groupA->AddRadio(AddRadio(container, kRefJoint0 + step, 175, y + 50, 175, txt_AlignRefJoint0, false, false,
                              disablingListener, dialogListener, "Couldn't create radiobutton control #1a"));
    groupA->AddRadio(AddRadio(container, kRefJoint1 + step, 175, y + 75, 175, txt_AlignRefJoint1, false, false,
                              disablingListener, dialogListener, "Couldn't create radiobutton control #1b"));
    groupB->AddRadio(AddRadio(container, kPutJoint0 + step, 375, y + 25, 175, txt_AlignPutJoint0, false, true,
                              disablingListener, dialogListener, "Couldn't create radiobutton control #1c"));
    groupB->AddRadio(AddRadio(container, kPutJoint1 + step, 375, y + 50, 175, txt_AlignPutJoint1, false, true,
                              disablingListener, dialogListener, "Couldn't create radiobutton control #2a"));
    groupB->AddRadio(AddRadio(container, kLeave + step, 375, y + 75, 175, txt_AlignLeave, true, true, disablingListener,
                              dialogListener, "Couldn't create radiobutton control #2a"));
    groups.push_back(std::move(groupA));
    groups.push_back(std::move(groupB));

    // The line fills the three pixels above the row. For the first row that is -3 to 0, above the
    // top of the image, so lines show only between rows.
    auto separator = std::make_unique<LSeparatorLine>(PaneAt(0, 2, y - 3, width - 4, 3));
    CErr::CheckNull(separator.get(), __PRETTY_FUNCTION__, "Couldn't create separator-line");
    container->AdoptSubPane(std::move(separator));
}

void CAlignIndividualDialog::HandleJointHighlightning(LView& window, const CIAC_DisablingListener& listener,
                                                      CCompositeItemGeometry& element)
{
    for (int i : CAlignIndividual::AlignableComponents(element)) {
        const PaneIDT step = kRowStep * i;
        auto* picture = dynamic_cast<CBIGPane*>(window.FindPaneByID(kPane_IABIGP + step));
        CErr::CheckNull(picture, __PRETTY_FUNCTION__, "Couldn't fetch kPane_IABIGP");
        const bool reference = i == listener.GetReference();
        // -1 marks no joint, which is left for a component on Leave. The reference has a joint
        // marked in any case: joint 1 unless the button for joint 0 is on.
        std::int32_t marked = -1;
        if (reference) {
            marked = IsOn(window, kRefJoint0 + step) ? 0 : 1;
        } else if (IsOn(window, kPutJoint0 + step)) {
            marked = 0;
        } else if (IsOn(window, kPutJoint1 + step)) {
            marked = 1;
        }
        // This runs after each message, so only pictures whose state changed are drawn again.
        if (marked != picture->GetMarkedJoint() || reference != picture->IsReference()) {
            picture->SetMarkedJoint(marked);
            picture->SetReference(reference);
            picture->Refresh();
        }
    }
}

CAlignIndividual::tAlignment CAlignIndividualDialog::ReadAlignment(LView& window,
                                                                   const CIAC_DisablingListener& listener,
                                                                   CCompositeItemGeometry& element)
{
    CAlignIndividual::tAlignment alignment;
    alignment.reference = listener.GetReference();
    // Joint 1 is the fallback here as it is for the pictures. The two must stay alike, or the
    // marks would differ from what is aligned.
    alignment.referenceJoint = IsOn(window, kRefJoint0 + kRowStep * alignment.reference) ? 0 : 1;
    for (int i : CAlignIndividual::AlignableComponents(element)) {
        const PaneIDT step = kRowStep * i;
        alignment.choices[i] = IsOn(window, kPutJoint0 + step)   ? CAlignIndividual::EChoice::Joint0
                               : IsOn(window, kPutJoint1 + step) ? CAlignIndividual::EChoice::Joint1
                                                                 : CAlignIndividual::EChoice::Leave;
    }
    return alignment;
}

// Returns true only when OK was chosen and the alignment itself reported success.
bool CAlignIndividualDialog::IndividualAlignOnJoints(LCommander* application, CCompositeItemGeometry* element)
{
    if (element == nullptr) {
        return false;
    }
    for (int i = 0; i < element->GetNumberOfBIGs(); ++i) {
        CErr::CheckNull(element->GetBIGAtIndex(i), __PRETTY_FUNCTION__, "Failed to fetch BIG");
    }
    // One component is the reference, so at least two are needed for anything to be aligned.
    const std::vector<int> rows = CAlignIndividual::AlignableComponents(*element);
    if (rows.size() < 2) {
        VKUAlerts::ShowAlertStr(txt_AlignTooFewTitle, rows.empty() ? txt_AlignNoRow : txt_AlignOneRow);
        return false;
    }

    StDialogHandler handler(kDialogID, application);
    LWindow* dialog = handler.GetDialog();
    CErr::CheckNull(dialog, __PRETTY_FUNCTION__, "Can't open 'win_IndividualAlign' window");
    auto* container = dynamic_cast<LView*>(dialog->FindPaneByID(kCtrlVwContainer));
    CErr::CheckNull(container, __PRETTY_FUNCTION__, "Failed to fetch LView (kCtrlVwContainer)");
    if (mBoundsSaved) {
        dialog->DoSetBounds(mSavedBounds);
    }

    std::vector<std::unique_ptr<LRadioGroup>> groups;
    // AddComponentRow expects the shared reference group at the front, so it goes in before any
    // row.
    groups.push_back(std::make_unique<LRadioGroup>());
    CErr::CheckNull(groups.front().get(), __PRETTY_FUNCTION__, "Failed to create LRadioGroup object");
    CIAC_DisablingListener listener(container);
    // The listener is kept quiet until all rows exist, so it does not react to a half-built
    // dialog.
    listener.StopListening();
    container->ResizeImageTo(container->GetImageSize().width, 0, false);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        AddComponentRow(container, &listener, &handler, groups, element, element->GetBIGAtIndex(rows[r]), rows[r],
                        static_cast<std::int32_t>(r));
    }
    listener.StartListening();
    auto* first = dynamic_cast<LControl*>(container->FindPaneByID(kReference + kRowStep * rows.front()));
    // Going through Off makes On a change of value, which the listener, now active, gets to see.
    // The first row thus starts as the reference.
    first->SetValue(Button_Off);
    first->SetValue(Button_On);
    // The dialog handler listens to the same buttons, so a message left from this set-up is
    // dropped before the loop.
    handler.SetLastMessage(msg_Nothing);

    // The pictures show the marks of the first state before any message.
    HandleJointHighlightning(*dialog, listener, *element);
    mDialog = dialog;
    dialog->Show();
    bool ok = false;
    for (;;) {
        const MessageT message = handler.DoDialog();
        HandleJointHighlightning(*dialog, listener, *element);
        if (message != msg_Nothing) {
            dialog->Refresh();
        }
        if (message == msg_OK) {
            // The choices are read while the window and its buttons still exist.
            ok = CAlignIndividual::AlignOnReference(*element, ReadAlignment(*dialog, listener, *element));
            break;
        }
        if (message == msg_Cancel) {
            break;
        }
    }
    // The controls go with the window; the groups and the listener first.
    listener.StopListening();
    groups.clear();
    // The bounds are kept after Cancel as well as OK.
    mSavedBounds = dialog->GetGlobalBounds();
    mBoundsSaved = true;
    mDialog = nullptr;
    return ok;
}
