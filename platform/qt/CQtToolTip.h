#pragma once

#include "platform/framework/FrameworkTypes.h"

#include <memory>
#include <string>

class QLabel;

// The window of a help tag: a small frameless tag that never takes the focus, with its
// top-left corner at a point of the screen. Made when first shown.
class CQtToolTip
{
public:
    CQtToolTip();
    ~CQtToolTip();
    CQtToolTip(const CQtToolTip&) = delete;
    CQtToolTip& operator=(const CQtToolTip&) = delete;

    // The text (UTF-8) at the global point, in front of every window.
    void Show(const SPoint32& globalTopLeft, const std::string& utf8Text);
    void Hide();
    bool IsShown() const;

    // Whether an application-modal window (a dialog, an alert, a file dialog) is up, under
    // which no tag may show.
    static bool IsModalWindowUp();

    // The tag's window, null before it was first shown (for tests).
    QLabel* GetLabel() const { return mLabel.get(); }

private:
    std::unique_ptr<QLabel> mLabel;
};
