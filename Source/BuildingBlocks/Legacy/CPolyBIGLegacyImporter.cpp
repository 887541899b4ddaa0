#include "Source/BuildingBlocks/Legacy/CPolyBIGLegacyImporter.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/Legacy/CLegacyBlockReader.h"
#include "foundation/CErr/CErr.h"

#include <algorithm>

namespace
{
// x and y of a point, two legacy doubles.
constexpr long kBytesPerPoint = 2 * CLegacyBlockReader::kDoubleSize;
} // namespace

bool CPolyBIGLegacyImporter::Load(std::FILE* file)
{
    mTarget.PointsChanged();
    std::vector<CPoint>& points = mTarget.mPoints;
    CErr::CheckError(static_cast<OSErr>(std::min<std::size_t>(points.size(), 32767)), __PRETTY_FUNCTION__,
                     "Vector not empty");
    CLegacyBlockReader reader(file);
    const SInt32 count = reader.ReadInt32();
    // A count the rest of the stream cannot hold is damage: no point is read for it. (The old
    // reader appended points until the count was reached, whatever the file held.)
    const long left = CPolyBIG::StreamBytesLeft(file);
    if (reader.Failed() || count < 0 || (left >= 0 && count > left / kBytesPerPoint)) {
        return false;
    }
    for (SInt32 i = 0; i < count && !reader.Failed(); ++i) {
        const double x = reader.ReadDouble();
        const double y = reader.ReadDouble();
        points.emplace_back(x, y, 0.0);
    }
    mTarget.mClosed = reader.ReadFlag();
    mTarget.mSubType = reader.ReadInt32();
    mTarget.TakeReadLineThickness(reader.ReadInt32());
    return !reader.Failed();
}
