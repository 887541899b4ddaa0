/*
 * Reads a single eight-byte double from the stream's current position; a short read stores zero
 * and returns false.
 */
#include "Source/BuildingBlocks/Legacy/CFlextrackBIGLegacyImporter.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/Legacy/CLegacyBlockReader.h"

bool CFlextrackBIGLegacyImporter::Load(std::FILE* file)
{
    CLegacyBlockReader reader(file);
    mTarget.mMaxLength = reader.ReadDouble();
    return !reader.Failed();
}
