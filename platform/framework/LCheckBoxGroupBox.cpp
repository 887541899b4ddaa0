/*
 * Builds a group box whose title is a working check box: MakeCheckBox creates the control, the
 * LControlView base takes it over, and GetCheckBox returns it under its own type.
 */
#include "platform/framework/LCheckBoxGroupBox.h"

#include "platform/framework/LControlSubPane.h"

namespace
{
// The box's check box: only the title strip takes clicks.
class CTitleCheckBox : public LCheckBox
{
public:
    using LCheckBox::LCheckBox;
    std::int16_t FindHotSpot(const SPoint32& localPoint) const override
    {
        return LControlSubPane::TitleStripHotSpot(*this, localPoint);
    }
};

// Runs before the LControlView base is constructed, so it may use its arguments but nothing of the
// box.
std::unique_ptr<LControlPane> MakeCheckBox(const SPaneInfo& paneInfo, const SCheckBoxGroupBoxInfo& info)
{
    return std::make_unique<CTitleCheckBox>(
        LControlSubPane::PaneInfoFor(paneInfo),
        SCheckBoxInfo{info.valueMessage, info.title, info.value, info.textTraitsID, info.impID});
}
} // namespace

LCheckBoxGroupBox::LCheckBoxGroupBox(const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
                                     const SCheckBoxGroupBoxInfo& info)
    : LControlView(paneInfo, viewInfo, MakeCheckBox(paneInfo, info))
{
}

LCheckBox& LCheckBoxGroupBox::GetCheckBox() const
{
    // The cast holds because the constructor hands the base a CTitleCheckBox.
    return static_cast<LCheckBox&>(GetControlSubPane());
}
