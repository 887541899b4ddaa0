#pragma once

#include "platform/framework/LPane.h"

#include <cstdint>

class LView;

// The fields of a ruler that its window layout gives after the pane's own.
struct SRulerPaneInfo
{
    // The pane whose scrolling the ruler follows.
    PaneIDT linkedViewID = 0;
    // 0 horizontal, otherwise vertical.
    std::int32_t orientation = 0;
    std::int32_t cornerSize = 0;
    // Set: the ruler leaves its first 16 pixels to a corner square of cornerSize.
    std::int32_t cornerFlag = 0;
};

// A ruler beside a scrolling view: the view's coordinates in the user's length unit at the
// current zoom. It needs neither worksheet nor editing state: the library editor uses it too.
class CRulerPane : public LPane
{
public:
    static constexpr FourCharCode kClassID = MakeFourCharCode("RlrP");
    // Pixels at the top left to the corner square.
    static constexpr std::int32_t kCornerInset = 16;

    CRulerPane(const SPaneInfo& paneInfo, const SRulerPaneInfo& rulerInfo);

    // Lets window layouts make rulers ('RlrP' with linkedView, orientation, cornerSize and
    // corner).
    static void RegisterClass();

    // The window is complete: finds the linked view by id in the superview.
    void FinishCreate();
    void SetLinkedView(LView* view) { mLinkedView = view; }
    LView* GetLinkedView() const { return mLinkedView; }

    // Corrected fault: a zoom within 0.00001 of 0 (or not a number) used to end the program;
    // it is refused with a minor report and the ruler keeps its zoom. False when refused.
    bool SetZoom(double zoom);
    double GetZoom() const { return mZoom; }
    void SetUnit(std::int32_t unit) { mUnit = unit; }
    // Pixels of the linked view's image before its zero (a margin around what it shows).
    void SetOriginOffset(std::int32_t pixels) { mOriginOffset = pixels; }
    std::int32_t GetUnit() const { return mUnit; }
    bool IsVertical() const { return mInfo.orientation != 0; }

protected:
    void DrawSelf() override;
    void ActivateSelf() override { Refresh(); }
    void DeactivateSelf() override { Refresh(); }
    void EnableSelf() override { Draw(nullptr); }
    void DisableSelf() override { Draw(nullptr); }

private:
    SRulerPaneInfo mInfo;
    std::int32_t mUnit = 1;
    double mZoom = 1.0;
    LView* mLinkedView = nullptr;
    std::int32_t mOriginOffset = 0;
};
