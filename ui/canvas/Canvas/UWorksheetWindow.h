#pragma once

#include <memory>

class CBackgroundView;
class LCommander;
class LWindow;

// The worksheet window (layout 1000): rulers 1008 and 1009, the canvas 1001 in its scroller
// with the overlay pane on top, the height profile 1010 and the coordinate field 1006.
class UWorksheetWindow
{
public:
    // Registers the canvas's own layout classes (canvas, overlay, rulers, height profile).
    static void RegisterClasses();

    // Builds the window from its layout and sets it up (FinishCreate); null when the layout
    // cannot be built.
    static std::unique_ptr<LWindow> Make(LCommander* superCommander);
    // Links the panes that find each other, makes the canvas the editing state's canvas
    // with the open worksheet's image, and installs the canvas's services.
    static void FinishCreate(LWindow& window);

    static CBackgroundView* GetCanvas(LWindow& window);
};
