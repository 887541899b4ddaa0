#pragma once

#include <cstdio>

class COvalBIG;

// Reads the own fields of an untagged circle record (versions 1 and 2): x and y radius and
// the line thickness.
// Constructed on its component (borrowed), used once.
class COvalBIGLegacyImporter
{
public:
    explicit COvalBIGLegacyImporter(COvalBIG& target) : mTarget(target) {}
    virtual ~COvalBIGLegacyImporter() = default;
    COvalBIGLegacyImporter(const COvalBIGLegacyImporter&) = delete;
    COvalBIGLegacyImporter& operator=(const COvalBIGLegacyImporter&) = delete;

    // False when the stream ends inside the fields.
    virtual bool Load(std::FILE* file);

private:
    COvalBIG& mTarget;
};
