#pragma once

#include "platform/framework/LCommander.h"
#include "platform/framework/LControlPane.h"

// What the two text fields share (LEditText, LMLTEPane): a control pane that is also a
// commander, takes the keyboard focus while it is the target, becomes the target when
// clicked, and tells its listeners of each change the user makes (value message, the
// pane as parameter).
class LTextEntryPane : public LControlPane, public LCommander
{
public:
    // The commander joins the chain below superCommander, or the default commander.
    LTextEntryPane(const SPaneInfo& paneInfo, const SControlInfo& controlInfo, FourCharCode impID,
                   const std::string& macRomanText, std::int16_t textTraitsID, LCommander* superCommander);
    ~LTextEntryPane() override;

    // Selection, in Mac Roman characters.
    void SelectAll();
    void SetSelection(std::int32_t start, std::int32_t end);
    void GetSelection(std::int32_t& outStart, std::int32_t& outEnd) const;
    // Whether the text less the selection plus the insertion would pass the limit.
    bool WouldExceed(std::int32_t insertLength, std::int32_t maxChars) const;
    // The longest insertion in place of the selection that keeps within the limit (negative
    // when the text passes it already).
    std::int32_t RoomLeft(std::int32_t maxChars) const;

protected:
    void UserChangedText() override;
    void BeTarget() override;
    void DontBeTarget() override;
    void ClickSelf(const SMouseDownEvent& mouseDown) override;
};
