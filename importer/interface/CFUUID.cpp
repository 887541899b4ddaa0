/*
 * Converts UUIDs between 36-character text and sixteen bytes, two hexadecimal digits a byte with
 * the high half first, so that FromString reads back what ToString writes.
 */
#include "importer/interface/CFUUID.h"

namespace
{
int HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsDashPosition(std::size_t i)
{
    return i == 8 || i == 13 || i == 18 || i == 23;
}
} // namespace

std::optional<CFUUID> CFUUID::FromString(std::string_view text)
{
    if (text.size() != 36) {
        return std::nullopt;
    }
    CFUUIDBytes bytes;
    std::size_t digit = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsDashPosition(i)) {
            if (text[i] != '-') {
                return std::nullopt;
            }
            continue;
        }
        int value = HexValue(text[i]);
        if (value < 0) {
            return std::nullopt;
        }
        // digit skips the dashes, so digits 0 and 1 fill byte 0: '8' stores 0x80, then 'B' makes
        // it 0x8B.
        std::uint8_t& byte = bytes.bytes[digit / 2];
        byte = std::uint8_t(digit % 2 == 0 ? value << 4 : byte | value);
        ++digit;
    }
    return CFUUID(bytes);
}

std::string CFUUID::ToString() const
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < mBytes.bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, where
        // FromString expects them.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += kDigits[mBytes.bytes[i] >> 4];
        text += kDigits[mBytes.bytes[i] & 0x0F];
    }
    return text;
}
