#pragma once

class LWindow;

// Keeps a dialog's pointer to its window while the window exists: set when made, cleared
// whatever way the dialog's run ends.
class StDialogWindowRef
{
public:
    StDialogWindowRef(LWindow*& ref, LWindow* window) : mRef(ref) { mRef = window; }
    ~StDialogWindowRef() { mRef = nullptr; }
    StDialogWindowRef(const StDialogWindowRef&) = delete;
    StDialogWindowRef& operator=(const StDialogWindowRef&) = delete;

private:
    LWindow*& mRef;
};
