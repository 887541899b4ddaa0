#pragma once

#include "platform/framework/TService.h"

#include <cstdint>
#include <string>

// The short read-out tag shown beside an element while it is moved or turned. Texts are UTF-8.
class IToolTip
{
public:
    virtual ~IToolTip() = default;
    // At a point of the canvas's port (pixels); the implementation places the tag on screen.
    virtual void ShowTag(std::int32_t h, std::int32_t v, const std::string& text) = 0;
};

// Headless: records ("tooltip", "show", "h v", the text) and shows nothing.
class CHeadlessToolTip : public IToolTip
{
public:
    void ShowTag(std::int32_t h, std::int32_t v, const std::string& text) override;
};

using ToolTip = TService<IToolTip, CHeadlessToolTip>;
