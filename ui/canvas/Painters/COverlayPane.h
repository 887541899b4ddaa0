#pragma once

#include "platform/framework/LPane.h"
#include "ui/canvas/CanvasIds.h"

#include <cstdint>
#include <vector>

class CDDItem;
class CRulerPane;
class CWorksheet;

// The topmost subpane of the canvas: draws over all elements (point handles, names, joint
// heights, the preview of a new worksheet size) and is never hit by clicks, so they reach
// the element panes and the canvas below it.
class COverlayPane : public LPane
{
public:
    static constexpr FourCharCode kClassID = MakeFourCharCode("Ovly");
    // The overlay of the worksheet window's canvas.
    static constexpr PaneIDT kPaneID = 1011;
    static constexpr RGBColor kPreviewBlend{0x4400, 0x4400, 0x4400};

    explicit COverlayPane(const SPaneInfo& paneInfo);

    // Lets window layouts make the overlay ('Ovly').
    static void RegisterClass();

    // The window is complete: finds the rulers and the height profile in it and gives the
    // rulers the user's length unit. Corrected fault: pane 1010 is the height profile, held
    // as a pane and only refreshed, never used as a ruler.
    void FinishCreate();
    CRulerPane* GetVRuler() const { return mVRuler; }
    CRulerPane* GetHRuler() const { return mHRuler; }
    LPane* GetProfilePane() const { return mProfilePane; }

    // The preview of a worksheet size (millimetres) from the canvas's top left at its zoom.
    void SetWorksheetSizePreview(double width, double height);
    void ShowWorksheetSizePreview(bool shown);
    bool IsPreviewShown() const { return mPreviewShown; }
    const SRect32& GetPreviewRect() const { return mPreviewRect; }

    void DrawWorksheetSizePreview();
    void DrawElementOverlayGfx();
    void DrawElementNames();
    void DrawJointHeights();

    bool Contains(std::int32_t h, std::int32_t v) const override { return false; }
    bool IsHitBy(std::int32_t h, std::int32_t v) override { return false; }
    void AdaptToSuperScroll(std::int32_t dh, std::int32_t dv) override;

protected:
    void DrawSelf() override;

private:
    // Names and heights of the candidates (in the worksheet's order) that lie near the
    // area being drawn.
    void DrawNamesAmong(const CWorksheet& worksheet, const std::vector<CDDItem*>& candidates);
    void DrawHeightsAmong(const CWorksheet& worksheet, const std::vector<CDDItem*>& candidates);

    bool mPreviewShown = false;
    CRulerPane* mVRuler = nullptr;
    CRulerPane* mHRuler = nullptr;
    LPane* mProfilePane = nullptr;
    SRect32 mPreviewRect{};
};
