#pragma once

#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/ResourceFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class LCommander;

// Builds windows and views from the layouts of the program's layout file (SResourceFile,
// read and checked by platform/system/CLayoutResources) through the creators of the
// registered classes (URegistrar):
// - each pane is made by its class's creator and adopted by the view it stands in, views
//   get their own subpanes, attachments are adopted by the pane, view or window they stand
//   in;
// - a radio group gets every control made inside it, a tab group becomes the super-commander
//   of every commander made inside it (and the window's latent sub-commander when it is the
//   first), both owned by the window;
// - once every object is made, the listener links are made (the object listens to the
//   broadcaster with the pane id), the window finishes its creation (a dialog finds its
//   default and cancel buttons) and, when its layout says visible, is shown.
// A layout that cannot be built (a class that is no longer registered, a creator that
// makes nothing, a link between objects that cannot listen or broadcast) is reported once
// through the reporter and nothing of it is kept.
//
// The program's file is set once (SetResources), which also makes LWindow::CreateWindow
// and the panels of multi-panel views build from it. Main thread only.
class UReanimator
{
public:
    // The program's layout file; null: none (LWindow::CreateWindow then makes nothing).
    // Tests reset with null.
    static void SetResources(std::shared_ptr<const SResourceFile> file);
    static std::shared_ptr<const SResourceFile> GetResources();

    // Where a layout that cannot be built is reported (UTF-8); empty: standard error.
    using TReporter = std::function<void(const std::string& message)>;
    static void SetReporter(TReporter reporter);

    // The window of the layout: null when the file has no such layout, when it is not a
    // window's, or when it cannot be built (reported). The window is the caller's.
    static std::unique_ptr<LWindow> MakeWindow(const SResourceFile& file, std::int32_t layoutID,
                                               LCommander* superCommander);
    // The view of a view's layout (a panel), its commanders below commander (null: the
    // default commander); a tab group in it is owned by the window of superView or, when
    // there is none, by commander when that is a window. Null as for MakeWindow. The view
    // is the caller's; superView only tells where it is going.
    static std::unique_ptr<LView> MakeView(const SResourceFile& file, std::int32_t layoutID, LView* superView,
                                           LCommander* commander);
    // The same from the program's file; the view is adopted by superView when one is given.
    static LView* CreateView(std::int32_t layoutID, LView* superView, LCommander* commander);

    // The program's text traits and colour tables; nothing when the file has none by the id.
    static std::optional<STextTraitsResource> GetTextTraits(std::int32_t traitsID);
    static std::optional<SColorTableResource> GetColorTable(std::int32_t tableID);

    // For creators: the settings of a window (kind as the layout says, else the fallback)
    // and of a view.
    static SWindowInfo WindowInfoOf(const SResourceObject& object, EWindowKind fallbackKind);
    static SViewInfo ViewInfoOf(const SResourceObject& object);
};
