#pragma once

#include <cstdio>

class CFlexTrackBIG;

// Reads the last field of an untagged flexible-track record (versions 1 and 2), the maximum
// length; its polygon fields before it are the polygon importer's.
// Constructed on its component (borrowed), used once.
class CFlextrackBIGLegacyImporter
{
public:
    explicit CFlextrackBIGLegacyImporter(CFlexTrackBIG& target) : mTarget(target) {}
    virtual ~CFlextrackBIGLegacyImporter() = default;
    CFlextrackBIGLegacyImporter(const CFlextrackBIGLegacyImporter&) = delete;
    CFlextrackBIGLegacyImporter& operator=(const CFlextrackBIGLegacyImporter&) = delete;

    // False when the stream ends inside the fields.
    virtual bool Load(std::FILE* file);

private:
    CFlexTrackBIG& mTarget;
};
