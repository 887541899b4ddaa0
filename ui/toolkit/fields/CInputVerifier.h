#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LAttachment.h"
#include "platform/framework/LPane.h"

#include <memory>

class LControl;
class LView;
class StDialogHandler;

// Watches one text field of a dialog and keeps its value within limits: when the keyboard
// focus leaves the field, and when the dialog checks all its verifiers before it takes its
// values, a value outside the limits is reported in an alert and replaced by the nearest
// limit.
//
// A verifier is an attachment of its field: it sees the field stop being the target, and it
// belongs to the field and ends with it, and so with its dialog. It is made with the Install
// of its class and never deleted by its maker; the chain of command is left as it is (tab
// order included). A verifier that is switched off checks nothing, and none checks while its
// window is being closed or destroyed.
class CInputVerifier : public LAttachment
{
public:
    ~CInputVerifier() override;

    // Whether the verifier checks; true when made. An owner that keeps its dialog open after
    // it has taken the values may switch it off.
    void SetActive(bool active) { mActive = active; }
    bool IsActive() const { return mActive; }

    // Checks the value; true when it was bad and has been corrected.
    virtual bool VerifyInput();

    // Checks every active verifier of the dialog (the window that holds the view), in the
    // order they were made, all of them also after a bad one; true when any corrected its
    // value. Verifiers of other windows are left alone.
    static bool VerifyAll(const LView* dialog);

    // One turn of the dialog's handler (StDialogHandler::DoDialog), with OK held back while a
    // verifier of the dialog had to correct a value: the dialog then stays open showing the
    // corrected values, and the turn answers msg_Nothing.
    static MessageT DoVerifiedDialog(StDialogHandler& handler);

protected:
    // The alert of a corrected value: its title, the text of whole numbers and of decimal
    // numbers (each takes the minimum and the maximum).
    static constexpr STextKey kAlertTitle{kToolkitTexts, 15};
    static constexpr STextKey kAlertWholeNumberRange{kToolkitTexts, 16};
    static constexpr STextKey kAlertNumberRange{kToolkitTexts, 17};

    // Finds the field in the view; it must be a control and a commander (else the program
    // ends).
    CInputVerifier(LView* view, PaneIDT paneID);

    // Hands the verifier to its field, which owns it from now on; answers it.
    template <class Verifier> static Verifier* HandToControl(std::unique_ptr<Verifier> verifier)
    {
        Verifier* raw = verifier.get();
        AttachToControl(std::move(verifier));
        return raw;
    }

    LControl& GetControl() const { return *mControl; }

    // The field stopped being the target.
    void ExecuteSelf(MessageT message, void* ioParam) override;

private:
    static void AttachToControl(std::unique_ptr<CInputVerifier> verifier);
    // Active, and the field's window is open: in the window list, shown and not closed.
    bool MayCheck() const;

    LControl* mControl = nullptr;
    bool mActive = true;
};
