/*
 * Reads a straight's length as one double from the stream and reports whether the read succeeded.
 */
#include "Source/BuildingBlocks/Legacy/CStraightBIGLegacyImporter.h"

#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/Legacy/CLegacyBlockReader.h"

bool CStraightBIGLegacyImporter::Load(std::FILE* file)
{
    CLegacyBlockReader reader(file);
    mTarget.mLength = reader.ReadDouble();
    return !reader.Failed();
}
