#pragma once

#include "editor/dialogs/KitbenchDialogIds.h"
#include "platform/framework/LPane.h"

class CCompositeItemGeometry;
class CPolyBIG;
class LCommander;
class LWindow;

// The dialogs of the element tools: a true result asks the caller to refresh every display
// and mark the library modified.

// Element scale, window 19000 (command 4018): factor, width and height follow each other;
// in prototype mode the sizes are the full-size measures.
class CElementScaleDialog
{
public:
    static constexpr std::int32_t kDialogID = win_ElementScale;
    static constexpr PaneIDT kFactor = 19003;
    static constexpr PaneIDT kWidth = 19004;
    static constexpr PaneIDT kHeight = 19005;
    static constexpr PaneIDT kModelMode = 19006;
    static constexpr PaneIDT kPrototypeMode = 19007;
    static constexpr PaneIDT kScaleText = 19008;

    static bool Execute(LCommander* application, CCompositeItemGeometry& element);
    // The three fields for the tool's factor and mode, except the one being typed in (0:
    // none).
    static void ShowFields(LWindow& dialog, PaneIDT except);
};

// Element simplify, window 20000 (command 4019).
class CElementSimplifyDialog
{
public:
    static constexpr std::int32_t kDialogID = win_ElementSimplify;
    static constexpr PaneIDT kMergeLines = 20003;

    static bool Execute(LCommander* application, CCompositeItemGeometry& element);
};

// Polygon scale, window 18000 (the polygon tools of the main window).
class CPolyToolScaleDialog
{
public:
    static constexpr std::int32_t kDialogID = win_PolygonScale;
    static constexpr PaneIDT kFactor = 18003;
    static constexpr PaneIDT kMovePosition = 18004;

    static bool Execute(LCommander* application, CPolyBIG& polygon);
};
