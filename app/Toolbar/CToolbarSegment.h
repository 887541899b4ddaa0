#pragma once

#include "app/QuorvelCommands.h"
#include "platform/framework/LView.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct STBButton;
class CToolbarControl;
class LAttachable;
class LListener;

// One segment of the toolbar: a view with a row of buttons, one per button of its list (see
// CToolbarBuilder::Buttons). Plain, colour, line-width and rotate buttons report to the listener; a
// command button sends its command and is enabled with it through an enabler that the
// attachment host owns.
class CToolbarSegment : public LView
{
public:
    // Icon size codes: small icons in 24-pixel buttons, large ones in 40-pixel buttons; a
    // code other than kSmallIconCode counts as large.
    static constexpr std::int32_t kSmallIconCode = 64;
    static constexpr std::int32_t kLargeIconCode = 256;
    static constexpr std::int32_t kMargin = 10;
    static constexpr std::int32_t kSpacing = 2;

    // buttons: in display order; they outlive the segment.
    CToolbarSegment(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, std::int32_t segmentID,
                    std::span<const STBButton* const> buttons, std::int32_t iconSizeCode, LListener* listener,
                    LAttachable* host);
    ~CToolbarSegment() override;

    std::int32_t GetSegmentID() const { return mSegmentID; }
    std::int32_t GetIconSize() const { return mIconSizeCode; }
    // The code goes to every button.
    void SetIconSize(std::int32_t code);
    // Places the buttons again from the left, sizing the segment around them.
    void RelayoutControls();
    const std::vector<CToolbarControl*>& GetControls() const { return mControls; }

    // Lives while the segment does: the enablers of its buttons hold it weakly, so an enabler
    // whose toolbar is gone does nothing.
    std::weak_ptr<const int> GetLifeToken() const { return mLifeToken; }

    std::unique_ptr<CToolbarControl> NewVanillaToolbarControl(const SPaneInfo& paneInfo, const STBButton& button);
    std::unique_ptr<CToolbarControl> NewCmdToolbarControl(const SPaneInfo& paneInfo, const STBButton& button);
    std::unique_ptr<CToolbarControl> NewToolbarColorControl(const SPaneInfo& paneInfo, const STBButton& button);
    std::unique_ptr<CToolbarControl> NewToolbarLineWidthControl(const SPaneInfo& paneInfo, const STBButton& button);
    std::unique_ptr<CToolbarControl> NewToolbarRotateControl(const SPaneInfo& paneInfo, const STBButton& button);

private:
    void BuildControls(std::span<const STBButton* const> buttons);

    std::int32_t mSegmentID;
    std::int32_t mIconSizeCode;
    LListener* mListener;
    LAttachable* mHost;
    std::vector<CToolbarControl*> mControls;
    std::shared_ptr<const int> mLifeToken = std::make_shared<const int>(0);
};
