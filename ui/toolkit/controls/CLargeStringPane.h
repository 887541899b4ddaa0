#pragma once

#include "platform/framework/LPane.h"

#include <string>

// A pane that shows one large grey text (a placeholder where a view has nothing to show).
class CLargeStringPane : public LPane
{
public:
    // The text is Mac Roman.
    CLargeStringPane(const SPaneInfo& paneInfo, std::string text);

    const std::string& GetText() const { return mText; }

    static constexpr std::int32_t kTextSize = 24;
    static constexpr std::int32_t kThemeFont = 100;
    static constexpr RGBColor kTextColor{0xA000, 0xA000, 0xA000};

protected:
    void DrawSelf() override;
    void ActivateSelf() override { Refresh(); }

private:
    std::string mText;
};
