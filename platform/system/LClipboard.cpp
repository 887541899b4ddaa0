#include "platform/system/LClipboard.h"

#include "platform/system/MacRoman.h"
#include "platform/system/services/IClipboard.h"

#include <optional>
#include <string_view>

namespace
{
LClipboard*& TheClipboard()
{
    static LClipboard* clipboard = nullptr;
    return clipboard;
}
} // namespace

LClipboard::LClipboard() : LAttachment(msg_Nothing)
{
    TheClipboard() = this;
}

LClipboard::~LClipboard()
{
    if (TheClipboard() == this) {
        TheClipboard() = nullptr;
    }
}

LClipboard* LClipboard::GetClipboard()
{
    return TheClipboard();
}

void LClipboard::SetData(ResType type, const std::vector<std::uint8_t>& data, bool reset)
{
    IClipboard& clipboard = Clipboard::Get();
    if (reset) {
        clipboard.Clear();
    }
    if (type == kScrapFlavorTypeText) {
        clipboard.PutText(MacRoman::ToUtf8(std::string_view(reinterpret_cast<const char*>(data.data()), data.size())));
    } else {
        clipboard.PutData(type, data);
    }
}

void LClipboard::SetData(ResType type, const void* data, std::size_t length, bool reset)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    SetData(type, bytes != nullptr ? std::vector<std::uint8_t>(bytes, bytes + length) : std::vector<std::uint8_t>(),
            reset);
}

std::int32_t LClipboard::GetData(ResType type, std::vector<std::uint8_t>* outData) const
{
    std::vector<std::uint8_t> bytes;
    IClipboard& clipboard = Clipboard::Get();
    if (type == kScrapFlavorTypeText) {
        std::optional<std::string> text = clipboard.GetText();
        if (text) {
            std::string macRoman = MacRoman::FromUtf8(*text);
            bytes.assign(macRoman.begin(), macRoman.end());
        }
    } else if (std::optional<std::vector<std::uint8_t>> data = clipboard.GetData(type)) {
        bytes = std::move(*data);
    }
    if (outData != nullptr) {
        *outData = bytes;
    }
    return std::int32_t(bytes.size());
}

bool LClipboard::HasData(ResType type) const
{
    IClipboard& clipboard = Clipboard::Get();
    return type == kScrapFlavorTypeText ? clipboard.GetText().has_value() : clipboard.HasData(type);
}
