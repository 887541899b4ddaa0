/*
 * Reads two doubles and a 32-bit integer, 20 bytes in stream order; the fields a short stream does
 * not reach become zero.
 */
#include "Source/BuildingBlocks/Legacy/COvalBIGLegacyImporter.h"

#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/Legacy/CLegacyBlockReader.h"

bool COvalBIGLegacyImporter::Load(std::FILE* file)
{
    CLegacyBlockReader reader(file);
    mTarget.mRadiusX = reader.ReadDouble();
    mTarget.mRadiusY = reader.ReadDouble();
    mTarget.mLineThickness = reader.ReadInt32();
    return !reader.Failed();
}
