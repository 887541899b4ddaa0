#pragma once

#include <cstdio>

class CStraightBIG;

// Reads the own field of an untagged straight record (versions 1 and 2): the length.
// Constructed on its component (borrowed), used once.
class CStraightBIGLegacyImporter
{
public:
    explicit CStraightBIGLegacyImporter(CStraightBIG& target) : mTarget(target) {}
    virtual ~CStraightBIGLegacyImporter() = default;
    CStraightBIGLegacyImporter(const CStraightBIGLegacyImporter&) = delete;
    CStraightBIGLegacyImporter& operator=(const CStraightBIGLegacyImporter&) = delete;

    // False when the stream ends inside the fields.
    virtual bool Load(std::FILE* file);

private:
    CStraightBIG& mTarget;
};
