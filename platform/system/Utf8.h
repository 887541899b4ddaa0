#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Counting and cutting UTF-8 texts by characters (code points), never inside one, and keeping
// a text together on one line.
namespace Utf8
{
bool IsValid(std::string_view text);
std::size_t CountCharacters(std::string_view text);
// The first count characters.
std::string_view FirstCharacters(std::string_view text, std::size_t count);
// Cuts the text to at most maxBytes bytes, dropping a character the cut would split.
void CutToBytes(std::string& text, std::size_t maxBytes);
// The text with its blanks made no-break spaces and a word joiner (U+2060, which shows nothing)
// wherever else a line could break inside it, so that a wrapping label breaks no line within
// it: a name stays whole in a sentence.
std::string KeptOnOneLine(std::string_view text);
} // namespace Utf8
