#pragma once

#include "platform/framework/FrameworkTypes.h"

#include <cstdint>
#include <string>

// What an LWindow asks of its toolkit window: one top-level window of the window system
// (a QWidget in the programs, a record of calls headless). The window owns its host and
// tells it what to do; the host calls the window's Handle... entry points with what the
// user did (see LWindow).
//
// Coordinates: port coordinates are the window's content area, (0, 0) at its top-left;
// global coordinates are the screens' (pixels, the main screen's top-left at (0, 0)).
class IWindowHost
{
public:
    virtual ~IWindowHost() = default;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
    // Brings the window to the front of its layer (floating windows stay above documents)
    // and gives it the window system's focus.
    virtual void Select() = 0;
    // The same for a program in the background that comes to the front by itself: the focus
    // comes back although another program took it after this one's last input.
    virtual void SelectFromBackground() { Select(); }

    // Mac Roman text; the host converts it for the window system.
    virtual void SetTitle(const std::string& macRomanTitle) = 0;
    // The mark a document window shows while its document has unsaved changes. Hosts that
    // show none ignore it.
    virtual void SetModifiedMark(bool /*modified*/) {}

    // The content rectangle in global coordinates.
    virtual SRect32 GetGlobalBounds() const = 0;
    virtual void SetGlobalBounds(const SRect32& globalContent) = 0;
    // The widths of the window's frame around the content (title bar on top): the
    // structure rectangle is the content rectangle grown by these.
    virtual SRect32 GetFrameWidths() const = 0;

    // Asks for the port rectangle to be painted; calls before the next paint coalesce into
    // one paint of their union.
    virtual void InvalPortRect(const SRect32& portRect) = 0;
    // Paints what is invalid now, before returning.
    virtual void UpdatePort() = 0;

    // While captured, every mouse move and the button's release come to this window even
    // outside it (a tracker is running).
    virtual void CaptureMouse(bool capture) = 0;

    // The toolkit object of the window, for the controls that attach their widgets to it
    // (a QWidget* in the Qt window system, null headless). Opaque to the class library.
    virtual void* GetNativeHandle() const = 0;
};
