#pragma once

#include "foundation/VKUStr/STextKey.h"
#include <cstdint>
#include <string>

class LCommander;
class LWindow;

// The modal dialog that asks for one line of text, a new name for instance (layout 600: the
// edit field 603, OK and Cancel). Its title is the prompt from string list 300. The window
// exists only while Execute runs.
class CAskForStringDialog
{
public:
    static constexpr std::int32_t kDialogID = 600;
    static constexpr std::int32_t kEditFieldID = 603;
    // The longest text taken in or out (Mac Roman characters).
    static constexpr std::size_t kMaxTextLength = 255;

    static CAskForStringDialog& Instance();

    // Shows the initial text (Mac Roman) and runs the dialog until OK or Cancel: true for OK,
    // and GetText then answers the text entered; on Cancel it keeps the initial text.
    bool Execute(LCommander* application, STextKey prompt, const std::string& initialText);
    // The same with the prompt by its item of the program's list, for callers not yet naming
    // their texts.
    bool Execute(LCommander* application, int promptItem, const std::string& initialText)
    {
        return Execute(application, ProgramText(std::int16_t(promptItem)), initialText);
    }
    const std::string& GetText() const { return mText; }

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }

private:
    CAskForStringDialog() = default;
    template <class T> friend class TNeverDestroyed;

    LWindow* mDialog = nullptr;
    std::string mText;
};
