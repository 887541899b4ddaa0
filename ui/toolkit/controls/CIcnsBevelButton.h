#pragma once

#include "platform/framework/LBevelButton.h"

#include <string>

// A rounded bevel button showing an icon file of the bundle's "Icons" folder.
class CIcnsBevelButton : public LBevelButton
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("ICbt");

    CIcnsBevelButton(const SPaneInfo& paneInfo, const SBevelButtonInfo& info);

    // Shows the icon file (a name ending in ".icns" finds the ".png" of the same stem). A
    // file the bundle lacks is an internal error shown to the user; the button keeps its
    // look.
    void SetIconFile(const std::string& fileName);
};
