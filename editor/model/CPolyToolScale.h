#pragma once

class CPolyBIG;

// The polygon-scale tool of the main window without its window: the factor and whether the
// position scales too, both kept between dialogs.
class CPolyToolScale
{
public:
    static CPolyToolScale& Instance();

    double GetFactor() const { return mFactor; }
    bool GetMovePosition() const { return mMovePosition; }
    // OK with the two fields. The factor is kept without its sign; above 0 the option is kept
    // and the polygon's points (with the option also its offsets) are scaled. A factor that
    // is not finite is refused and changes nothing. True unless refused.
    bool Apply(CPolyBIG& polygon, double factor, bool movePosition);

private:
    double mFactor = 1.0;
    bool mMovePosition = false;
};
