/*
 * Reads two doubles, 16 bytes in all; where the stream ends early, the fields not reached become
 * zero.
 */
#include "Source/BuildingBlocks/Legacy/CCurveBIGLegacyImporter.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/Legacy/CLegacyBlockReader.h"

bool CCurveBIGLegacyImporter::Load(std::FILE* file)
{
    CLegacyBlockReader reader(file);
    mTarget.mRadius = reader.ReadDouble();
    mTarget.mArcAngle = reader.ReadDouble();
    return !reader.Failed();
}
