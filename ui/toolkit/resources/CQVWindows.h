#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class LWindow;

// The registry of the program's long-lived windows: the shell registers each under its
// window id at start-up, and every part that needs one asks by id instead of keeping a
// pointer. The registry never makes or deletes a window: a window that is destroyed leaves
// it by itself.
class CQVWindows
{
public:
    enum : std::int32_t
    {
        kWorksheetWindow = 1000,
        kRailsetPalette = 2000,
        kToolbar = 3000,
        kColorPalette = 4000,
        kLayerPalette = 5000,
        kInformationWindow = 20000
    };
    // The railset palette's horizontal layout; its window is registered as kRailsetPalette
    // all the same, which is also the id of its vertical layout.
    static constexpr std::int32_t kRailsetPaletteHorizontalLayout = 2500;

    // Reads a visibility preference by its key; true shows the window.
    using TPreferenceLookup = std::function<bool(const std::string& key)>;

    static CQVWindows& Instance();

    // An id already registered keeps its window, and the internal-error alert says so.
    void RegisterWindow(std::int32_t windowID, LWindow* window);
    // Under the window's own pane id.
    void Register(LWindow* window);
    // Forgets the id (nothing when it is not registered).
    void UnregisterWindow(std::int32_t windowID);
    // Null when the id is not registered.
    LWindow* GetWindow(std::int32_t windowID) const;

    // Shows or hides the palette or information window with the id as its visibility
    // preference says; an id without such a preference shows the internal-error alert. A
    // window that is not registered is left alone.
    void ApplyVisibilityPref(std::int32_t windowID);
    // The key of the window's visibility preference, or null when it has none.
    static const char* VisibilityPreferenceKey(std::int32_t windowID);

    // Where the visibility preferences are read: the program's preferences object installs
    // its lookup; until then (and with an empty lookup) the stored preference is read, and a
    // window whose preference was never stored is shown.
    static void SetPreferenceLookup(TPreferenceLookup lookup);

    // Forgets every window (the end of the program; tests start afresh with it).
    void Reset();

private:
    CQVWindows() = default;
    template <class T> friend class TNeverDestroyed;
    friend class CQVWindowsLink;
    // A registered window is being destroyed.
    void Forget(const LWindow* window);

    std::map<std::int32_t, LWindow*> mWindows;
};
