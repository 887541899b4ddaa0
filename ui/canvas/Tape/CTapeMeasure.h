#pragma once

#include "foundation/CPoint/CPoint.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/FrameworkTypes.h"

#include <cstdint>
#include <memory>

class CJoint;
class CTapeMeasurePane;

// The tape measure of tool mode 2: the canvas starts a measurement at the mouse-down,
// moves the tape's end while the mouse is tracked and ends it at mouse-up. The ends snap
// to joints of the layout (not while the command key is held), so distances between track
// ends come out exactly; shift shows the horizontal, vertical and height differences,
// option puts the read-out left of the end. Points are canvas image pixels.
class CTapeMeasure
{
public:
    // The gauge whose snap radius the tape uses unless its start sits on a track (H0).
    static constexpr double kDefaultGauge = 16.5;

    static CTapeMeasure& Instance();
    // Tests: ends a measurement still shown and starts afresh.
    static void ResetForTesting();

    void HandleStartPoint(const CPoint& imagePoint, std::uint16_t modifiers);
    void HandleEndPoint(const CPoint& imagePoint, std::uint16_t modifiers);
    // Takes the tape out of the canvas; nothing when none is shown.
    void EndMeasurement();
    // The canvas's zoom changed: a tape still shown follows it.
    void ZoomChanged();

    CTapeMeasurePane* GetPane() const { return mPane.get(); }
    CJoint* GetStartJoint() const { return mStartJoint; }
    CJoint* GetEndJoint() const { return mEndJoint; }
    bool IsSnapping() const { return mSnapping; }

    ~CTapeMeasure();

private:
    CTapeMeasure() = default;

    std::unique_ptr<CTapeMeasurePane> mPane;
    CJoint* mStartJoint = nullptr;
    CJoint* mEndJoint = nullptr;
    bool mSnapping = true;
};
