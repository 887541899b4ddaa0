#pragma once

#include <cstdio>

class CCurveBIG;

// Reads the own fields of an untagged curve record (versions 1 and 2): radius and arc angle.
// Constructed on its component (borrowed), used once.
class CCurveBIGLegacyImporter
{
public:
    explicit CCurveBIGLegacyImporter(CCurveBIG& target) : mTarget(target) {}
    virtual ~CCurveBIGLegacyImporter() = default;
    CCurveBIGLegacyImporter(const CCurveBIGLegacyImporter&) = delete;
    CCurveBIGLegacyImporter& operator=(const CCurveBIGLegacyImporter&) = delete;

    // False when the stream ends inside the fields.
    virtual bool Load(std::FILE* file);

private:
    CCurveBIG& mTarget;
};
