#pragma once

#include "platform/framework/LListener.h"
#include "ui/toolkit/toolbar/CToolbarControl.h"

#include <vector>

// The toolbar's colour button: a swatch of the current colour (or no colour). A click
// applies it, a held press opens the colour table's pop-up, an Option-click the colour
// picker. Tells msg_ColorChosen, then its value message; follows msg_ColorChosen of other
// colour controls it listens to.
class CToolbarColorCtrl : public CToolbarControl, public LListener
{
public:
    CToolbarColorCtrl(const SPaneInfo& paneInfo, MessageT valueMessage, std::int32_t iconSizeCode,
                      std::int16_t stringListID, std::int16_t itemNumber);

    // The colour table of the layout file by id; a missing one ends the program.
    void AssignCTabResID(std::int32_t tableID);
    // The table the pop-up offers (kept by the control).
    void SetColorTable(std::vector<RGBColor> table);
    const std::vector<RGBColor>& GetColorTable() const { return mColorTable; }

    // A colour, or no colour for null; the current index goes back to 0.
    void SetColor(const RGBColor* color);
    bool HasColor() const { return mHasColor; }
    const RGBColor& GetColor() const { return mColor; }
    std::int32_t GetCurrentIndex() const { return mCurrentIndex; }

    void ListenToMessage(MessageT message, void* ioParam) override;
    void TrackHotSpot(std::int16_t hotSpot, const SPoint32& localPoint, std::uint16_t modifiers) override;

    // The picker with the current colour: a chosen colour is kept and told; Cancel changes
    // nothing.
    void ChooseColorWithPicker();

    static constexpr RGBColor kInitialColor{0xBB00, 0xBB00, 0xBB00};

protected:
    void DrawSelf() override;
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override;
    void HotSpotResult(std::int16_t hotSpot) override;
    // Opens the hold's pop-up (see RunHoldPopup).
    virtual void OpenHoldPopup();
    // msg_ColorChosen with the colour (or null), then the value message.
    void BroadcastColor();

private:
    std::int32_t mCurrentIndex = 0;
    bool mHasColor = true;
    std::vector<RGBColor> mColorTable;
    RGBColor mColor = kInitialColor;
};
