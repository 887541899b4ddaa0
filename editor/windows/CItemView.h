#pragma once

#include "platform/framework/DrawTypes.h"
#include "platform/framework/LBroadcaster.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LView.h"

#include <cstdint>
#include <string>

class CBasicItemGeometry;
class IDrawPort;
class CPolyBIG;
class CRulerPane;

// The element view ('ItVw'): the active element on a work area of 3500 x 3500 mm at the
// editor's zoom, every component outlined in a colour of its own and the active one last in
// black. The work area lies kMargin pixels inside the image on every side, so that the
// handles of points on its edges show whole; its top-left (the element's origin) is the
// rulers' zero. Picks the selected point of a polygon, names the point under the mouse, and moves
// and turns the active component from the keyboard.
//
// An element's own angle is never applied here: the editor makes and pastes elements at
// angle 0, and drawing some parts turned and others not would put picks and marks beside
// what is shown.
class CItemView : public LView, public LCommander, public LBroadcaster
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("ItVw");
    // Millimetres of each side of the work area.
    static constexpr double kWorkArea = 3500.0;
    // Pixels of the image around the work area.
    static constexpr std::int32_t kMargin = 6;
    static constexpr RGBColor kSurround{0x8800, 0x8800, 0x8800};
    static constexpr RGBColor kComponentColors[10] = {
        {0x4200, 0x7300, 0x6B00}, {0x6B00, 0x7300, 0xE700}, {0x5A00, 0xA500, 0x1800}, {0xFF00, 0x9900, 0x0000},
        {0x1800, 0x4A00, 0x8400}, {0xDE00, 0x4200, 0x6B00}, {0x0000, 0xCC00, 0xCC00}, {0xFF00, 0x0000, 0xFF00},
        {0xF700, 0x3900, 0x1800}, {0x5A00, 0x3900, 0x2100}};
    // Frames the work area.
    static constexpr SPattern kFramePattern{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
    // A point nearer than this (pixels, floored) has its number shown.
    static constexpr std::int32_t kHoverDistance = 7;

    CItemView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander);

    static void RegisterClass();

    // The rulers 1034 and 1035 of the superview.
    void FinishCreate();
    // Side of the work area in pixels at the zoom; the image is 2 kMargin larger, and the
    // rulers take the zoom.
    static std::int32_t ImageSide();
    void AdjustImageSize();

    void ScrollImageBy(std::int32_t dh, std::int32_t dv, bool refresh) override;

    bool HandleKeyPress(const EventRecord& keyEvent) override;
    bool ObeyCommand(CommandT command, void* ioParam) override;
    void MouseWithin(const SPoint32& portPoint, const EventRecord& event) override;

    // The index of the polygon's point nearest to the local point (image coordinates, the
    // margin included; distance floored, ties to the lower index; 0 without points), and that
    // distance.
    static std::int32_t NearestPolyPoint(CPolyBIG& polygon, const SPoint32& local, std::int32_t& outDistance);

    std::int32_t GetHoveredPoint() const { return mHoveredPoint; }
    CRulerPane* GetRuler1034() const { return mRuler1034; }
    CRulerPane* GetRuler1035() const { return mRuler1035; }

protected:
    void DrawSelf() override;
    void ClickSelf(const SMouseDownEvent& mouseDown) override;
    void ActivateSelf() override;
    void DeactivateSelf() override;

private:
    void DrawBackground(IDrawPort& port);
    void DrawComponents();
    void DrawComponentAt(CBasicItemGeometry& component, std::int32_t index, bool outlinesOnly);
    void DrawActiveComponent(IDrawPort& port, bool outlinesOnly);
    void DrawJointLabels(IDrawPort& port);
    static void DrawCross(IDrawPort& port, std::int32_t x, std::int32_t y);
    // Moves the active component by millimetres and tells the application.
    void MoveActiveComponent(double dx, double dy);
    void TurnActiveComponent(bool back, const EventRecord& event);

    std::string mLabelFont = "Geneva";
    CRulerPane* mRuler1034 = nullptr;
    CRulerPane* mRuler1035 = nullptr;
    std::int32_t mHoveredPoint = -1;
    SPoint32 mHoverPosition{};
};
