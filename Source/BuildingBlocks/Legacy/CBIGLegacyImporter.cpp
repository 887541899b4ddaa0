/*
 * Picks the field layout by version and reads it straight into the component, field by field in
 * stream order. A stream that ends early returns false without an alert and leaves zeros in the
 * fields not reached, so a failed component is partly overwritten.
 */
#include "Source/BuildingBlocks/Legacy/CBIGLegacyImporter.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/Legacy/CLegacyBlockReader.h"

namespace
{
void ReadFirstFields(CLegacyBlockReader& reader, double& x, double& y, double& gauge, double& angle, bool (&allowed)[2])
{
    x = reader.ReadDouble();
    y = reader.ReadDouble();
    gauge = reader.ReadDouble();
    angle = reader.ReadDouble();
    allowed[0] = reader.ReadFlag();
    allowed[1] = reader.ReadFlag();
}
} // namespace

bool CBIGLegacyImporter::Load(std::FILE* file, SInt32 version)
{
    switch (version) {
    case 1:
        return LoadCommonFields(file);
    case 2:
        return LoadCommonFieldsV2(file);
    default:
        CBasicItemGeometry::ShowUnreadableVersionAlert();
        return false;
    }
}

bool CBIGLegacyImporter::LoadCommonFields(std::FILE* file)
{
    CLegacyBlockReader reader(file);
    CBasicItemGeometry& c = mTarget;
    ReadFirstFields(reader, c.mItemXOffset, c.mItemYOffset, c.mGauge, c.mAngle, c.mJointAllowed);
    return !reader.Failed();
}

bool CBIGLegacyImporter::LoadCommonFieldsV2(std::FILE* file)
{
    CLegacyBlockReader reader(file);
    CBasicItemGeometry& c = mTarget;
    ReadFirstFields(reader, c.mItemXOffset, c.mItemYOffset, c.mGauge, c.mAngle, c.mJointAllowed);
    c.mTrackbedWidth = reader.ReadDouble();
    c.mRailWidth = reader.ReadDouble();
    c.mMidRailFlag = reader.ReadInt32();
    // The value is dropped, but its six bytes must be consumed so that the stream stands at the
    // start of the next fields.
    reader.ReadColor();
    c.mFixedColor = {0, 0, 0};
    return !reader.Failed();
}
