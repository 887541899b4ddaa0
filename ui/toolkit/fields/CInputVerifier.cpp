/*
 * Runs the checks of a window's fields, one at a time or all together. A verifier enters itself in
 * a program-wide list when it is made and leaves it when destroyed. ExecuteSelf checks a single
 * field as it loses the focus, while VerifyAll picks from the list those in one window; both ask
 * MayCheck first. DoVerifiedDialog puts VerifyAll between a dialog's OK and its caller.
 */
#include "ui/toolkit/fields/CInputVerifier.h"

#include "foundation/CErr/CErr.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LControl.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/framework/UDesktop.h"

#include <algorithm>
#include <vector>

namespace
{
// Every verifier in existence, in the order they were made.
std::vector<CInputVerifier*>& Verifiers()
{
    // The list owns nothing; its pointers stay valid because constructor and destructor keep it in
    // step.
    static TNeverDestroyed<std::vector<CInputVerifier*>> verifiers;
    return *verifiers;
}

// Compares addresses without following them, so it may be asked about a verifier that is already
// destroyed.
bool Exists(const CInputVerifier* verifier)
{
    return std::find(Verifiers().begin(), Verifiers().end(), verifier) != Verifiers().end();
}
} // namespace

CInputVerifier::CInputVerifier(LView* view, PaneIDT paneID) : LAttachment(msg_DontBeTarget, true)
{
    CErr::CheckNull(view, __PRETTY_FUNCTION__, "NULL-Pointer to view");
    LPane* pane = view->FindPaneByID(paneID);
    // A pane that was not found is null and stays null through the cast, so this check catches it
    // too.
    CErr::CheckNull(dynamic_cast<LCommander*>(pane), __PRETTY_FUNCTION__,
                    "The object is not an instance of an LCommander subclass");
    mControl = dynamic_cast<LControl*>(pane);
    CErr::CheckNull(mControl, __PRETTY_FUNCTION__, "The object is not an instance of an LControl subclass");
    // Entered last, once mControl is set, because VerifyAll uses the control of each verifier in
    // the list.
    Verifiers().push_back(this);
}

CInputVerifier::~CInputVerifier()
{
    std::erase(Verifiers(), this);
}

void CInputVerifier::AttachToControl(std::unique_ptr<CInputVerifier> verifier)
{
    // Fetched before the move, which leaves the pointer empty.
    LControl& control = verifier->GetControl();
    control.AdoptAttachment(std::move(verifier));
}

bool CInputVerifier::VerifyInput()
{
    return true;
}

bool CInputVerifier::MayCheck() const
{
    if (!mActive) {
        return false;
    }
    LWindow* window = mControl->GetWindow();
    if (window == nullptr || !window->IsShown() || window->IsClosed()) {
        return false;
    }
    // A window being destroyed has left the window list already while its target still goes
    // off duty.
    std::vector<LWindow*> windows = UDesktop::GetWindows();
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

void CInputVerifier::ExecuteSelf(MessageT message, void* ioParam)
{
    // The result is not needed: the focus moves on whether or not the value was corrected.
    if (MayCheck()) {
        VerifyInput();
    }
}

bool CInputVerifier::VerifyAll(const LView* dialog)
{
    const LWindow* window = dialog != nullptr ? dialog->GetWindow() : nullptr;
    if (window == nullptr) {
        return false;
    }
    // A separate list, because an alert can let verifiers come or go, which would upset a loop
    // over the shared one.
    std::vector<CInputVerifier*> mine;
    for (CInputVerifier* verifier : Verifiers()) {
        if (verifier->GetControl().GetWindow() == window) {
            mine.push_back(verifier);
        }
    }
    bool corrected = false;
    for (CInputVerifier* verifier : mine) {
        // The alert of one runs a modal loop, in which another may have ended with its field.
        if (Exists(verifier) && verifier->MayCheck() && verifier->VerifyInput()) {
            corrected = true;
        }
    }
    return corrected;
}

MessageT CInputVerifier::DoVerifiedDialog(StDialogHandler& handler)
{
    MessageT message = handler.DoDialog();
    // Other messages, such as a cancel, pass through with no check.
    if (message == msg_OK && VerifyAll(handler.GetDialog())) {
        return msg_Nothing;
    }
    return message;
}
