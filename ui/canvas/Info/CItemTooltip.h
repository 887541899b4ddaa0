#pragma once

#include "platform/framework/FrameworkTypes.h"

#include <string>

class CDDItem;

// The read-out tags of element operations (a new position, an angle, a grade) shown at the
// element: the help tag service (ToolTip) takes points of the canvas's port and places the
// tag on screen. Made on the stack for one read-out.
class CItemTooltip
{
public:
    // The most characters of a tag put between its enclosing characters.
    static constexpr std::size_t kMaxEnclosedLength = 512;

    explicit CItemTooltip(CDDItem* pane) : mPane(pane) {}

    // Characters put around every text shown, when both are set (not 0).
    void SetEnclosingChars(char opening, char closing)
    {
        mOpening = opening;
        mClosing = closing;
    }

    // The element's centre at the worksheet's zoom, rounded to pixels, in the port of the
    // pane. A pane without element is a fatal error.
    SPoint32 GetItemCenterPoint() const;
    // The text (UTF-8) as the help tag at the port point.
    void ShowText(const SPoint32& portPoint, const std::string& text) const;
    void ShowAt(const SPoint32& portPoint, const char* format, ...) const __attribute__((format(printf, 3, 4)));
    void ShowAtCenter(const char* format, ...) const __attribute__((format(printf, 2, 3)));

private:
    CDDItem* mPane;
    char mOpening = 0;
    char mClosing = 0;
};
