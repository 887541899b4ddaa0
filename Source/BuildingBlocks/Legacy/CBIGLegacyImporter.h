#pragma once

#include "platform/system/MacTypes.h"

#include <cstdio>

class CBasicItemGeometry;

// Reads the common fields of an untagged component record (versions 1 and 2) into its
// component, which the component reader then completes (joints open where allowed, the
// trackbed at least twice the gauge). Constructed on its component (borrowed), used once.
class CBIGLegacyImporter
{
public:
    explicit CBIGLegacyImporter(CBasicItemGeometry& target) : mTarget(target) {}
    virtual ~CBIGLegacyImporter() = default;
    CBIGLegacyImporter(const CBIGLegacyImporter&) = delete;
    CBIGLegacyImporter& operator=(const CBIGLegacyImporter&) = delete;

    // The fields of version 1 or 2; another version is refused with an alert. False when
    // refused or when the stream ends inside the fields.
    virtual bool Load(std::FILE* file, SInt32 version);
    // Version 1 (34 bytes): x and y offset, gauge, angle, joint 0 and joint 1 allowed.
    virtual bool LoadCommonFields(std::FILE* file);
    // Version 2 (60 bytes): those, then trackbed and rail width, the mid-rail flag and a
    // fixed colour that is not kept (the component's becomes black).
    virtual bool LoadCommonFieldsV2(std::FILE* file);

private:
    CBasicItemGeometry& mTarget;
};
