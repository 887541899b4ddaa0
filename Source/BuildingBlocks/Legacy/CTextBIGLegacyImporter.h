#pragma once

#include <cstdio>

class CTextBIG;

// Reads the own fields of an untagged text record (versions 1 and 2): size and style, 4 unused
// bytes, the font name (a Pascal string in 256 bytes) and the text (256 bytes, at most 255
// characters kept).
// Constructed on its component (borrowed), used once.
class CTextBIGLegacyImporter
{
public:
    explicit CTextBIGLegacyImporter(CTextBIG& target) : mTarget(target) {}
    virtual ~CTextBIGLegacyImporter() = default;
    CTextBIGLegacyImporter(const CTextBIGLegacyImporter&) = delete;
    CTextBIGLegacyImporter& operator=(const CTextBIGLegacyImporter&) = delete;

    // False when the stream ends inside the fields or the font name's length byte claims
    // characters the name does not hold.
    virtual bool Load(std::FILE* file);

private:
    CTextBIG& mTarget;
};
