#pragma once

#include "platform/framework/TService.h"

#include <string>

// The one line of running feedback in the toolbar's status field. Texts are UTF-8.
class IStatusText
{
public:
    virtual ~IStatusText() = default;
    // Shows the text as it is (it is never used as a format).
    virtual void Print(const std::string& text) = 0;
};

// Headless: records the text ("status", "print") and shows nothing.
class CHeadlessStatusText : public IStatusText
{
public:
    void Print(const std::string& text) override;
};

using StatusText = TService<IStatusText, CHeadlessStatusText>;
