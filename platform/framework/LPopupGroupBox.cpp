/*
 * Builds a control view whose subpane is a pop-up button, so the item list and the value live in
 * that button and callers reach them through GetPopup.
 */
#include "platform/framework/LPopupGroupBox.h"

#include "platform/framework/LControlSubPane.h"

namespace
{
// The box's pop-up: only the title strip takes clicks.
class CTitlePopup : public LPopupButton
{
public:
    using LPopupButton::LPopupButton;
    // Without this override the pop-up's own hit test would apply to its whole frame, which the
    // panes inside the box share.
    std::int16_t FindHotSpot(const SPoint32& localPoint) const override
    {
        return LControlSubPane::TitleStripHotSpot(*this, localPoint);
    }
};

std::unique_ptr<LControlPane> MakePopup(const SPaneInfo& paneInfo, const SPopupGroupBoxInfo& info)
{
    SPopupButtonInfo popup;
    popup.valueMessage = info.valueMessage;
    popup.title = info.title;
    popup.items = info.items;
    popup.initialItem = info.initialItem;
    popup.textTraitsID = info.textTraitsID;
    popup.impID = info.impID;
    return std::make_unique<CTitlePopup>(LControlSubPane::PaneInfoFor(paneInfo), popup);
}
} // namespace

LPopupGroupBox::LPopupGroupBox(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SPopupGroupBoxInfo& info)
    : LControlView(paneInfo, viewInfo, MakePopup(paneInfo, info))
{
}

LPopupButton& LPopupGroupBox::GetPopup() const
{
    // The cast holds because the constructor gives the base a CTitlePopup, which is an
    // LPopupButton.
    return static_cast<LPopupButton&>(GetControlSubPane());
}
