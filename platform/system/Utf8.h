#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Counting and cutting UTF-8 texts by characters (code points), never inside one.
namespace Utf8
{
bool IsValid(std::string_view text);
std::size_t CountCharacters(std::string_view text);
// The first count characters.
std::string_view FirstCharacters(std::string_view text, std::size_t count);
// Cuts the text to at most maxBytes bytes, dropping a character the cut would split.
void CutToBytes(std::string& text, std::size_t maxBytes);
} // namespace Utf8
