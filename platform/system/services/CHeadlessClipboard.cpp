#include "platform/system/services/IClipboard.h"

#include <cctype>

std::string IClipboard::MimeTypeOf(FourCharCode flavour)
{
    std::string code;
    for (int shift = 24; shift >= 0; shift -= 8) {
        code += static_cast<char>(std::tolower(static_cast<unsigned char>((flavour >> shift) & 0xFF)));
    }
    return "application/x-quorvel-" + code;
}

void CHeadlessClipboard::Clear()
{
    mData.clear();
    mText.reset();
}

void CHeadlessClipboard::PutData(FourCharCode flavour, const std::vector<std::uint8_t>& bytes)
{
    mData[flavour] = bytes;
}

void CHeadlessClipboard::PutText(const std::string& utf8)
{
    mText = utf8;
}

std::optional<std::vector<std::uint8_t>> CHeadlessClipboard::GetData(FourCharCode flavour)
{
    auto found = mData.find(flavour);
    if (found == mData.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::string> CHeadlessClipboard::GetText()
{
    return mText;
}

bool CHeadlessClipboard::HasData(FourCharCode flavour)
{
    return mData.count(flavour) != 0;
}
