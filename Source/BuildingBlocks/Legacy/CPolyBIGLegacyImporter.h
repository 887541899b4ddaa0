#pragma once

#include <cstdio>

class CPolyBIG;

// Reads the own fields of an untagged polygon record (versions 1 and 2): the number of points,
// the points (x and y; z is 0), the close flag, the sub-type and the line thickness.
// Constructed on its component (borrowed), used once.
class CPolyBIGLegacyImporter
{
public:
    explicit CPolyBIGLegacyImporter(CPolyBIG& target) : mTarget(target) {}
    virtual ~CPolyBIGLegacyImporter() = default;
    CPolyBIGLegacyImporter(const CPolyBIGLegacyImporter&) = delete;
    CPolyBIGLegacyImporter& operator=(const CPolyBIGLegacyImporter&) = delete;

    // False when the stream ends inside the fields or promises more points than
    // the stream holds (then no point is read for it).
    virtual bool Load(std::FILE* file);

private:
    CPolyBIG& mTarget;
};
