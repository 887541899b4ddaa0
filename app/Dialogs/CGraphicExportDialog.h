#pragma once

#include "foundation/VKUStr/STextKey.h"

class CPixelSizePane;
class LCommander;
class LWindow;

// The modal dialog of the image export: the zoom of the image (a percentage of the pop-up)
// with the image's size in pixels shown. The zoom is kept for the next export of the program
// run.
class CGraphicExportDialog
{
public:
    static constexpr STextKey kTitle = ProgramText(78);
    static constexpr STextKey kSizeLabelText = ProgramText(79);

    static CGraphicExportDialog& Instance();

    // On entry width and height are the layout's size in millimetres; after OK (true) the
    // image's size in pixels. After Cancel (false) they stay as they were.
    bool Execute(LCommander* commander, double& width, double& height);
    void PrepareDialog(double width, double height);

    // Pixels per millimetre.
    double GetZoom() const { return mZoom; }
    bool IsCancelled() const { return mCancelled; }
    LWindow* GetDialog() const { return mWindow; }
    void Reset() { *this = CGraphicExportDialog(); }

private:
    CGraphicExportDialog() = default;
    template <class T> friend class TNeverDestroyed;

    void ShowSize(double width, double height, double zoom);

    LWindow* mWindow = nullptr;
    CPixelSizePane* mSizePane = nullptr;
    bool mCancelled = false;
    double mZoom = 1.0;
};
