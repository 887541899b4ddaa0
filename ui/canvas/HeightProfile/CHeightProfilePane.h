#pragma once

#include "platform/framework/LListener.h"
#include "platform/framework/LPane.h"
#include "ui/canvas/CanvasIds.h"

#include <cstdint>

// The height profile below the canvas: every track seen from the side, at the canvas's zoom
// and horizontal scrolling, its height upwards, with a height scale in the left margin.
// Its vertical zoom adapts so that the highest point of the layout fits.
class CHeightProfilePane : public LPane, public LListener
{
public:
    static constexpr FourCharCode kClassID = MakeFourCharCode("HiPr");
    // The band along the top edge, kept free of the profile.
    static constexpr std::int32_t kTopBand = 8;
    // Usable height: the frame less this.
    static constexpr std::int32_t kReservedHeight = 16;
    static constexpr double kMinZoom = 0.001;
    static constexpr double kMaxZoom = 1.0;

    explicit CHeightProfilePane(const SPaneInfo& paneInfo);

    // Lets window layouts make the profile ('HiPr').
    static void RegisterClass();

    // Finds the canvas by id in the same window and takes its horizontal place as the margin.
    void AttachWorksheetView(PaneIDT paneID);
    // The same with the canvas given.
    void AttachWorksheetView(LPane* canvas);
    LPane* GetWorksheetView() const { return mWorksheetView; }
    std::int32_t GetLeftMargin() const { return mLeftMargin; }

    // Recomputes the vertical zoom from the open worksheet's highest point (the argument is
    // not used) and redraws. Corrected fault: a pane lower than the reserved height or a
    // layout far higher than the pane gave a zoom of 0 or less, which ended the program;
    // the usable height is at least 1 pixel and the zoom stays within 0.001-1.
    void SetZAxisZoomFactor(double unused = 0.0);
    double GetVerticalZoom() const { return mVerticalZoom; }

    // msg_UpdateInfoWindow (a click on the canvas, which may change the selection) redraws.
    void ListenToMessage(MessageT message, void* ioParam) override;

    // The height in whole millimetres at a port row.
    std::int32_t HeightAtPortRow(std::int32_t v) const;
    // While the pane is active, the coordinate field shows the height under the mouse.
    void MouseWithin(const SPoint32& portPoint, const EventRecord& event) override;

protected:
    void DrawSelf() override;
    void ActivateSelf() override { Refresh(); }

private:
    void DrawFrame(const SRect32& frame, std::int32_t unit);
    void DrawElements(const SRect32& frame);

    std::int32_t mUnit = 1;
    std::int32_t mLeftMargin = 0;
    double mVerticalZoom = 1.0;
    LPane* mWorksheetView = nullptr;
};
