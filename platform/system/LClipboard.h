#pragma once

#include "platform/framework/LAttachment.h"
#include "platform/system/MacTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The program's clipboard object, as the class library offers it: made once at start-up
// (and usually handed to the application as an attachment), it reads and writes the
// clipboard service (IClipboard) by flavour. Our record flavours ('RElm', 'RGrp', 'RCig',
// 'RBig') travel with their bytes unchanged; 'TEXT' is the program's Mac Roman text, which
// the clipboard holds as UTF-8 so that other programs read it.
//
// Data read back may come from another program: callers check every byte.
class LClipboard : public LAttachment
{
public:
    // Becomes the program's clipboard object for its lifetime.
    LClipboard();
    ~LClipboard() override;

    // The clipboard object, or null before the program made one.
    static LClipboard* GetClipboard();

    // Puts one flavour; reset empties the clipboard first, so the flavours put afterwards
    // form one clipping.
    void SetData(ResType type, const std::vector<std::uint8_t>& data, bool reset = true);
    void SetData(ResType type, const void* data, std::size_t length, bool reset = true);
    // The size of the flavour's data (0 when the clipboard holds none), and the data itself
    // when outData is given.
    std::int32_t GetData(ResType type, std::vector<std::uint8_t>* outData) const;
    bool HasData(ResType type) const;
};

inline constexpr ResType kScrapFlavorTypeText = MakeFourCharCode("TEXT");
