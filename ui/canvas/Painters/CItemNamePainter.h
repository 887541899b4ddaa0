#pragma once

#include "platform/framework/DrawTypes.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/system/MacTypes.h"

#include <string>
#include <string_view>

class CDDItem;

// Draws an element pane's name centred in its frame, optionally with a light halo.
// Made on the stack for one drawing.
class CItemNamePainter
{
public:
    static constexpr RGBColor kHaloColor{0xF000, 0xF000, 0xF000};
    // At most this many characters of a name are drawn.
    static constexpr std::size_t kMaxNameLength = 64;

    explicit CItemNamePainter(CDDItem* pane) : mPane(pane) {}

    // The font and size of every element name (and of the joint heights).
    static void SetTextStyle(const std::string& family, std::int16_t size);
    static const STextStyle& GetTextStyle() { return sTextStyle; }

    // The pane's name in its local frame; nothing for an element without a name.
    void Draw(const RGBColor& colour);
    // The text centred in the frame (local coordinates). With the worksheet's outlined names
    // the halo goes at the four diagonal neighbours only.
    static void DrawName(std::string_view text, SPoint32 topLeft, SPoint32 bottomRight, const RGBColor& colour);

private:
    static STextStyle sTextStyle;

    CDDItem* mPane;
};
