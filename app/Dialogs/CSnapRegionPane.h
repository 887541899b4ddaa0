#pragma once

#include "app/QuorvelCommands.h"
#include "platform/framework/LListener.h"
#include "platform/framework/LPane.h"

#include <cstdint>
#include <memory>

class CStraightBIG;

// The preferences' preview of the snap region: a straight H0 track fading in at its left
// end, and the circle around its right joint within which a dragged piece snaps, sized by
// the snap size the user picks in the snap-size popup (its value message is its pane id).
class CSnapRegionPane : public LPane, public LListener
{
public:
    static constexpr FourCharCode kClassID = MakeFourCharCode("SnRg");
    static constexpr MessageT msg_SnapSize = kPrefsSnapSizePopup;
    static constexpr double kZoom = 0.5;

    explicit CSnapRegionPane(const SPaneInfo& paneInfo);
    ~CSnapRegionPane() override;

    static void RegisterClass();

    // msg_SnapSize with a pointer to the chosen item, 1 to 6: 25, 50, 100, 150, 200 or 250
    // percent. Other items and a null parameter are ignored.
    void ListenToMessage(MessageT message, void* ioParam) override;

    std::int32_t GetSnapSize() const { return mSnapSize; }
    // The snap percent of a popup item; 0 for items outside 1 to 6.
    static std::int32_t SnapSizeForItem(std::int32_t item);
    // The circle's radius in pixels: gauge (mm) x snap size / 100 x zoom.
    double SnapRadius() const;
    // Where the piece's second joint lies in local coordinates, as last drawn.
    SPoint32 GetJointPoint() const { return mJointPoint; }

protected:
    void DrawSelf() override;
    void ActivateSelf() override { Refresh(); }

private:
    std::unique_ptr<CStraightBIG> mPiece;
    std::int32_t mSnapSize = 100;
    SPoint32 mJointPoint{};
};
