#pragma once

#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LPane.h"

#include <cstdint>

class CBasicItemGeometry;
class CCompositeItemGeometry;

// The picture of one component in a row of the individual-alignment dialog ('BigP'): the
// component scaled with its element into a sunken well, and a mark on the joint the row
// chose: a square in the reference row, a circle in the others. Component and element are
// borrowed; they outlive the dialog.
class CBIGPane : public LPane
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("BigP");
    static constexpr std::int32_t kWellInset = 5;
    // The mark: yellow, blended half with what lies below, framed red.
    static constexpr RGBColor kMarkFill{0xFFFF, 0xFFFF, 0x0000};
    static constexpr RGBColor kMarkFrame{0xDD00, 0x0000, 0x0000};

    explicit CBIGPane(const SPaneInfo& paneInfo);
    CBIGPane(const SPaneInfo& paneInfo, CBasicItemGeometry* component, CCompositeItemGeometry* element);

    static void RegisterClass();

    void SetComponent(CBasicItemGeometry* component, CCompositeItemGeometry* element);
    CBasicItemGeometry* GetComponent() const { return mComponent; }
    // 0 or 1: the joint marked; -1: none.
    void SetMarkedJoint(std::int32_t joint) { mMarkedJoint = joint; }
    std::int32_t GetMarkedJoint() const { return mMarkedJoint; }
    void SetReference(bool reference) { mReference = reference; }
    bool IsReference() const { return mReference; }

    // The zoom the pane draws its element at, 1 / k for the first k of 1 ... 19 whose box is
    // narrower and lower than the well less 4 pixels; 1 / 20 when none fits.
    static double FitZoom(CCompositeItemGeometry& element, std::int32_t wellWidth, std::int32_t wellHeight);
    // The mark's rectangle around the marked joint in local coordinates, as DrawSelf draws
    // it; false when nothing is marked.
    bool CalcMarkRect(SRect32& outRect);

protected:
    void DrawSelf() override;
    void ActivateSelf() override;
    void DeactivateSelf() override;

private:
    // Where the element's box starts in local coordinates, and the zoom.
    bool CalcPlacement(double& outLeft, double& outTop, double& outZoom);

    CBasicItemGeometry* mComponent = nullptr;
    CCompositeItemGeometry* mElement = nullptr;
    std::int32_t mMarkedJoint = -1;
    bool mReference = false;
};
