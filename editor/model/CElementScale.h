#pragma once

class CCompositeItemGeometry;

// The element-scale tool (command 4018) without its window: the factor, the element's size
// and the mode the dialog works with, and what each of its fields does. Polygons and circles
// are scaled; track components keep their size. In model mode the width and height fields
// give the element's new size in millimetres, in prototype mode the full-size measure
// (times the scale's ratio); the factor field always holds the factor applied.
class CElementScale
{
public:
    struct tFields
    {
        double factor = 1.0;
        double width = 0.0;
        double height = 0.0;
    };

    // The one tool object; it keeps the mode between dialogs.
    static CElementScale& Instance();

    // A dialog starts for the element (borrowed until End): factor 1, the element's size at
    // zoom 1 and the factor of its model scale.
    void Begin(CCompositeItemGeometry& element);
    // What the three fields show for the current factor and mode.
    tFields Fields() const;
    // A width or height typed in: the factor that gives it. Refused (false, the factor
    // kept) when the element has no extent that way or the value gives no finite factor;
    // the old scaling divided by the zero width or height.
    bool WidthEdited(double value);
    bool HeightEdited(double value);
    // The factor typed in, without its sign; a value that is not finite is refused.
    bool FactorEdited(double value);
    void SetPrototypeMode(bool prototype) { mPrototypeMode = prototype; }
    bool GetPrototypeMode() const { return mPrototypeMode; }
    double GetFactor() const { return mFactor; }
    // OK or Cancel: the factor is kept without its sign. Cancel: false. OK: the element is
    // scaled when the factor is above 0; true.
    bool End(bool ok);

private:
    bool SizeEdited(double value, double size);

    double mFactor = 1.0;
    double mWidth = 0.0;
    double mHeight = 0.0;
    // The element's model scale, prototype to model (1/87 for H0).
    double mScaleFactor = 1.0;
    bool mPrototypeMode = false;
    CCompositeItemGeometry* mElement = nullptr;
};
