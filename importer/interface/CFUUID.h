#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The sixteen bytes of a UUID in the order of its text, as interfaces hand them over.
struct CFUUIDBytes
{
    std::array<std::uint8_t, 16> bytes{};

    friend bool operator==(const CFUUIDBytes&, const CFUUIDBytes&) = default;
};

// An interface identifier arrives as the raw bytes, passed by value.
using REFIID = CFUUIDBytes;

// A UUID as a value: copying it stands for retaining it.
class CFUUID
{
public:
    constexpr CFUUID() = default;
    constexpr explicit CFUUID(const CFUUIDBytes& bytes) : mBytes(bytes) {}

    // From the text form of 8-4-4-4-12 hexadecimal digits (either case); nothing for
    // any other text.
    static std::optional<CFUUID> FromString(std::string_view text);

    constexpr const CFUUIDBytes& GetBytes() const { return mBytes; }
    // Upper-case 8-4-4-4-12 text.
    std::string ToString() const;

    friend bool operator==(const CFUUID&, const CFUUID&) = default;

private:
    CFUUIDBytes mBytes;
};

using CFUUIDRef = const CFUUID*;
