#pragma once

#include "platform/framework/LTextEntryPane.h"

struct SMLTEPaneInfo
{
    MessageT valueMessage = msg_Nothing;
    std::string text{}; // Mac Roman; lines end with a carriage return (13)
    std::int16_t textTraitsID = 0;
    bool editable = true;
    bool wordWrap = true;
    bool hasBox = true;
    std::int32_t maxChars = 32000; // Mac Roman characters
    FourCharCode impID = imp_MultiLineText;
};

// A multi-line text field ('mlte'), scrolled by its own widget. While it is the target it
// takes the keys, Return included; Tab, Enter and Escape pass up. A change by the user
// broadcasts the value message with the pane.
class LMLTEPane : public LTextEntryPane
{
public:
    LMLTEPane(const SPaneInfo& paneInfo, const SMLTEPaneInfo& info, LCommander* superCommander = nullptr);
    ~LMLTEPane() override;

    void SetText(const std::string& macRomanText);
    std::string GetText() const { return GetDescriptor(); }
    bool IsEditable() const { return mEditable; }
    void SetEditable(bool editable);
    bool IsWordWrap() const { return mWordWrap; }
    std::int32_t GetMaxChars() const { return mMaxChars; }

    bool HandleKeyPress(const EventRecord& keyEvent) override;
    bool ObeyCommand(CommandT command, void* ioParam) override;

private:
    bool mEditable;
    bool mWordWrap;
    std::int32_t mMaxChars;
};
