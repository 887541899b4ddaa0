#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CCanvasTool;

// The worksheet's tools, by the numbers the toolbar and the program's commands know them by;
// each picks its tool object (CCanvasTool), to which the canvas and, through it, the element
// panes hand the mouse.
enum tToolMode : std::uint16_t
{
    kToolArrow = 0,
    kToolSelect = 1,
    kToolTapeMeasure = 2,
    kToolHand = 3,
    kToolInformation = 4,
    kToolEyedropper = 5,
    kToolPaintBucket = 6,
    kToolText = 7,
    kToolRectangle = 8,
    kToolPolygon = 9,
    kToolCircle = 10,
    kToolLine = 11,
    kToolUnused = 12,
    kToolPlaceHeldElement = 13,
    kToolJointSelection = 14,
    kToolNone = 0xFFFF
};

// The current tool, with a saved tool to come back to when a temporary one ends (the hand of
// a command-click, the joint selection) and a pending tool that the next restore switches to.
class CToolMode
{
public:
    // The toolbar button of tool 0; tools 0-11 follow in order.
    static constexpr std::int32_t kFirstToolButtonID = 3017;
    static constexpr tToolMode kLastUserTool = kToolLine;

    static CToolMode& Instance();

    // The tool object of the mode; null for a mode without one (12, kToolNone).
    CCanvasTool* GetTool(tToolMode mode) const;
    CCanvasTool* GetCurrentTool() const { return GetTool(mMode); }

    tToolMode GetMode() const { return mMode; }
    tToolMode GetSavedMode() const { return mSavedMode; }
    tToolMode GetPendingMode() const { return mPendingMode; }
    bool HasSavedMode() const { return mSavedMode != kToolNone; }
    bool HasPendingMode() const { return mPendingMode != kToolNone; }
    // Sets the tool as it stands, without the toolbar or a shape being finished (the held
    // element's tool 13, and tests).
    void SetMode(tToolMode mode) { mMode = mode; }

    // Tools 0-11 only (an internal-error alert for others, and nothing changes); with
    // pressButton the tool's toolbar button is set as well. Finishes a shape being drawn.
    void SwitchToMode(tToolMode mode, bool pressButton);
    // Cycles through tools 0-11, pressing the button.
    void SwitchToNextMode(bool backward);
    // Ends a polygon or line being drawn (CPolygonTool::FinishShape).
    void FinishPendingPolygon();

    void SetTemporaryMode(tToolMode mode);
    void RestoreMode();
    void ResetPendingMode() { mPendingMode = mSavedMode; }
    // A negative status index shows no text.
    void EnterJointSelectionMode(std::int32_t statusIndex);

    // Whether the system shows help tags, which the tape measure reads out in; Qt always
    // shows tool tips, so by default they are on.
    using THelpTagsQuery = std::function<bool()>;
    static void SetHelpTagsQuery(THelpTagsQuery query);

    // Tool 0 and nothing saved or pending (tests start afresh with it).
    void Reset();

private:
    CToolMode();
    ~CToolMode();
    template <class T> friend class TNeverDestroyed;

    static constexpr std::size_t kToolCount = kToolJointSelection + 1;
    std::array<std::unique_ptr<CCanvasTool>, kToolCount> mTools;
    tToolMode mMode = kToolArrow;
    tToolMode mPendingMode = kToolNone;
    tToolMode mSavedMode = kToolNone;
};
