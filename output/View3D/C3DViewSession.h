#pragma once

#include "platform/framework/FrameworkTypes.h"

class LCommander;
class LWindow;

// The 3D view's choices the program keeps in its preferences, as the session starts.
struct S3DViewOptions
{
    int lengthUnit = 2;
    bool darkMode = false;
    bool gridOption = false;
    bool showAllLayers = false;
    bool onlyTracks = false;
    bool terrain = false;
    bool fullScreen = true;
    bool rememberPOV = true;
};

// What the session changed: the preferences' choices as the view left them, and whether it
// changed settings the layout keeps (texture, terrain, only tracks) besides the camera.
struct S3DViewResult
{
    bool darkMode = false;
    bool gridOption = false;
    bool showAllLayers = false;
    bool layoutChanged = false;
};

// One session of the 3D view of the open layout: makes the 3D window with its menu bar and
// control window, runs the controls until the view is closed, and keeps the view's settings
// and camera in the layout. The caller hides and shows its other windows around it.
class C3DViewSession
{
public:
    static S3DViewResult Run(LCommander* commander, const S3DViewOptions& options);

private:
    // The control window's loop over the 3D window.
    static void RunControls(LCommander* commander, LWindow* window, const S3DViewOptions& options,
                            S3DViewResult& result);
};
