/*
 * Fills a text component from its fixed-layout record, reading the fields in stored order through
 * one reader whose failure state is tested once, after the last read. Size and style are therefore
 * already assigned when Load returns false, while the text is set only on success.
 */
#include "Source/BuildingBlocks/Legacy/CTextBIGLegacyImporter.h"

#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/Legacy/CLegacyBlockReader.h"

#include <array>

namespace
{
constexpr std::size_t kLegacyTextSize = 256;
} // namespace

bool CTextBIGLegacyImporter::Load(std::FILE* file)
{
    CLegacyBlockReader reader(file);
    mTarget.mTextSize = reader.ReadInt32();
    mTarget.mTextStyle = reader.ReadInt32();
    // Still read, so that the font name starts at the right byte.
    reader.ReadInt32(); // not used
    std::array<UInt8, CTextBIG::kFontNameCapacity> fontName{};
    reader.ReadBlock(fontName.data(), fontName.size());
    std::array<UInt8, kLegacyTextSize> text{};
    reader.ReadBlock(text.data(), text.size());
    // A lying length keeps the name there was: the record is damaged.
    if (reader.Failed() || !CTextBIG::FontNameFromField(fontName.data(), mTarget.mFontName)) {
        return false;
    }
    mTarget.mText = CLegacyBlockReader::TextAt(text.data(), text.size(), CTextBIG::kTextCapacity);
    return true;
}
