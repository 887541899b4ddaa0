#pragma once

#include <string>
#include <string_view>

// The Mac OS Roman character set of every stored text field. Model texts are Mac Roman
// bytes; they become UTF-8 only at the user interface, XML and text-file boundaries.
namespace MacRoman
{
// The Unicode code point of one Mac Roman byte.
char32_t ToUnicode(unsigned char byte);
// The Mac Roman byte of a code point; '?' when Mac Roman has none (found is then false).
unsigned char FromUnicode(char32_t codePoint, bool* found = nullptr);

std::string ToUtf8(std::string_view macRoman);
// Characters Mac Roman cannot hold, and invalid UTF-8, become '?'; lossless tells whether none did.
std::string FromUtf8(std::string_view utf8, bool* lossless = nullptr);
} // namespace MacRoman
