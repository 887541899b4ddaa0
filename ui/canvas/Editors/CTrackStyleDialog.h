#pragma once

#include "platform/framework/LPane.h"
#include "platform/system/MacTypes.h"
#include "ui/canvas/CanvasIds.h"

#include <cstdint>
#include <vector>

class CWorksheet;
class LCommander;
class LWindow;

// The modal dialog that chooses how track pieces are drawn: a base style and four marks. The
// worksheet shows each change at once; OK sets the style in one undoable action, Cancel
// leaves it as it was.
class CTrackStyleDialog
{
public:
    static constexpr std::int32_t kDialogID = kTrackStyleDialog;
    static constexpr PaneIDT kBaseStyle = 29010;
    static constexpr PaneIDT kCentreLine = 29011;
    static constexpr PaneIDT kTrackMarks = 29012;
    static constexpr PaneIDT kJointCircles = 29013;
    static constexpr PaneIDT kOpenJointMarkers = 29014;

    static CTrackStyleDialog& Instance();

    void Execute(LCommander* application, CWorksheet* worksheet);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }

private:
    CTrackStyleDialog();
    template <class T> friend class TNeverDestroyed;

    void ShowStyle();
    void Preview(CWorksheet* worksheet, SInt32 style);

    LWindow* mDialog = nullptr;
    SInt32 mStyle = 0;
    // Trackbed fill, edges and rails; track fill and rails; the centre line only.
    std::vector<SInt32> mBaseMasks;
};
