#include "output/Interchange/CWorksheetToSLIFExporter.h"

#include "output/Interchange/InterchangeIds.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Rendering/Terrain/CTerrainGenerator.h"
#include "Source/Elements/Rendering/Terrain/CTerrainGrid.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CXMLDocument/CXMLStreamWriter.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/IFileChooser.h"
#include "platform/system/services/IStatusText.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace fs = std::filesystem;
using U = UInterchangeFile;

namespace
{
// "Point_12", "Row_3": the name and the index joined by "%s_%d", without a heap string.
struct SIndexedName
{
    char text[48];
    std::size_t size;

    SIndexedName(std::string_view name, int index)
    {
        const std::size_t length = std::min(name.size(), sizeof text - 16);
        std::memcpy(text, name.data(), length);
        text[length] = '_';
        const auto end = std::to_chars(text + length + 1, text + sizeof text, index).ptr;
        size = std::size_t(end - text);
    }
    std::string_view View() const { return {text, size}; }
};
} // namespace

CWorksheetToSLIFExporter::CWorksheetToSLIFExporter(CWorksheet* worksheet, LCommander* commander)
    : mWorksheet(worksheet), mCommander(commander)
{
}

CWorksheetToSLIFExporter::~CWorksheetToSLIFExporter() = default;

bool CWorksheetToSLIFExporter::Export()
{
    if (!AskForFile() || !WriteFile(mPath)) {
        return false;
    }
    const std::string status = VKUStr::FormatIndString(InterchangeIds::kWrittenStatus, U::DisplayPath(mPath).c_str());
    StatusText::Get().Print(MacRoman::ToUtf8(status));
    return true;
}

bool CWorksheetToSLIFExporter::AskForFile()
{
    // The whole name is decided before anything is written, so the question about replacing
    // a file is always about the file really written.
    const std::string name = U::LayoutName(*mWorksheet) + "." + U::kSuffix;
    const std::optional<SSaveChoice> choice = FileChooser::Get().ChooseFileToSave("", MacRoman::ToUtf8(name), {});
    if (!choice || choice->file.empty()) {
        return false;
    }
    const fs::path file = U::WithSuffix(choice->file, U::kSuffix);
    if (!U::MayReplace(file, choice->file)) {
        return false;
    }
    mPath = file;
    return true;
}

bool CWorksheetToSLIFExporter::WriteFile(const fs::path& file)
{
    return U::WriteFile(file, [this](CXMLStreamWriter& out) { BuildDocument(out); });
}

void CWorksheetToSLIFExporter::BuildDocument(CXMLStreamWriter& out)
{
    CErr::CheckNull(mWorksheet, __PRETTY_FUNCTION__, "No valid worksheet reference");
    U::BuildItemToIDMap(*mWorksheet, mItemToID);
    U::WriteDeclaration(out);
    out.Open(U::kRootName);
    U::AddInteger(out, "FileVersion", 2);
    WriteHeader(out);
    WriteTerrain(out);
    for (const CDDItem* pane : mWorksheet->GetElements()) {
        CCompositeItemGeometry* element = pane->GetElement();
        if (UElementInspector::IsTrackElement(element)) {
            GeometryToSLIFEntity(out, element);
        }
    }
    out.Close(U::kRootName);
}

void CWorksheetToSLIFExporter::WriteHeader(CXMLStreamWriter& out)
{
    const SWorksheetSettings& settings = mWorksheet->Settings();
    U::AddInteger(out, "TrackCount", int(mItemToID.size()));
    U::AddText(out, "Unit", "Millimetre");
    out.Open("Dimension");
    U::AddInteger(out, "Width", settings.width);
    U::AddInteger(out, "Height", settings.height);
    out.Close("Dimension");
    U::AddText(out, "Description", settings.description);
    U::AddText(out, "Revision", settings.revision);
    U::AddText(out, "Author", settings.author);
    U::AddModelScales(out, *mWorksheet);
}

void CWorksheetToSLIFExporter::WriteTerrain(CXMLStreamWriter& out)
{
    out.Open("Terrain");
    std::unique_ptr<CTerrainGenerator> generator;
    const CTerrainGrid* grid = mGivenGrid;
    if (grid == nullptr) {
        const SWorksheetSettings& settings = mWorksheet->Settings();
        const double cell = CTerrainGenerator::CellSizeFor(mWorksheet->GetElements(), settings.halfSizeTerrainGrid);
        generator = std::make_unique<CTerrainGenerator>(double(settings.width), double(settings.height), *mWorksheet,
                                                        cell, settings.terrainCode, settings.terrainCode2);
        grid = generator->GetGrid();
    }
    // A layout without area has no grid: no rows.
    U::AddReal(out, "GridSize", grid != nullptr ? grid->GetStep() : 0.0);
    U::AddInteger(out, "RowCount", grid != nullptr ? grid->GetNY() + 1 : 0);
    U::AddInteger(out, "ColumnCount", grid != nullptr ? grid->GetNX() + 1 : 0);
    if (grid != nullptr) {
        WriteTerrainRows(out, *grid);
    }
    out.Close("Terrain");
}

void CWorksheetToSLIFExporter::WriteTerrainRows(CXMLStreamWriter& out, const CTerrainGrid& grid)
{
    const int rows = grid.GetNY() + 1;
    const int columns = grid.GetNX() + 1;
    const std::vector<CPoint>& points = grid.GetPoints();
    for (int k = 1; k <= rows; ++k) {
        const SIndexedName row("Row", k);
        out.Open(row.View());
        const int j = rows - k;
        for (int i = 0; i < columns; ++i) {
            const CPoint& p = points[grid.Index(i, j)];
            U::AddPoint(out, SIndexedName("Point", i + 1).View(), p.x, FlipY(p.y), p.z);
        }
        out.Close(row.View());
    }
}

void CWorksheetToSLIFExporter::WriteScale(CXMLStreamWriter& out, SInt32 scale, int count)
{
    U::AddScale(out, scale, count);
}

void CWorksheetToSLIFExporter::WriteColor(CXMLStreamWriter& out, const RGBColor& color, bool opaque)
{
    out.Open("Color");
    U::AddText(out, "Transparency", opaque ? "Opaque" : "Transparent");
    // Single precision, as the colour components were always computed.
    U::AddReal(out, "Red", double(float(color.red) / 65535.0f));
    U::AddReal(out, "Green", double(float(color.green) / 65535.0f));
    U::AddReal(out, "Blue", double(float(color.blue) / 65535.0f));
    out.Close("Color");
}

void CWorksheetToSLIFExporter::WritePoint(CXMLStreamWriter& out, const CPoint& point, int index, const char* name)
{
    if (name != nullptr) {
        U::AddPoint(out, name, point.x, FlipY(point.y), point.z);
    } else {
        U::AddPoint(out, SIndexedName("Point", index).View(), point.x, FlipY(point.y), point.z);
    }
}

int CWorksheetToSLIFExporter::WriteJunctionType(CXMLStreamWriter& out, CCompositeItemGeometry* element)
{
    return U::AddJunctionType(out, element);
}

void CWorksheetToSLIFExporter::WriteCommonJunctionTrackAttributes(CXMLStreamWriter& out,
                                                                  CCompositeItemGeometry* element)
{
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "Invalid CCompositeItemGeometry reference");
    const CBasicItemGeometry* track = element->GetFirstTrackBIG();
    CErr::CheckNull(track, __PRETTY_FUNCTION__, "No track component found in compound geometry");
    U::AddInteger(out, "ID", U::IdentifierOf(mItemToID, element));
    U::AddText(out, "Manufacturer", element->GetManufacturer());
    U::AddText(out, "ProductNumber", U::ProductNumber(element));
    U::AddReal(out, "Gauge", track->GetGauge());
    U::AddReal(out, "TrackbedWidth", track->GetTrackbedWidth());
    U::AddInteger(out, "Midrail", track->GetMidRailFlag());
    WriteScale(out, element->GetModelScale(), -1);
    WriteColor(out, element->GetFillColor(), element->GetFillMode());
}

void CWorksheetToSLIFExporter::WriteCommonTrackData(CXMLStreamWriter& out, CBasicItemGeometry* component)
{
    const CJoint* start = component->GetJoint(0);
    const CJoint* end = component->GetJoint(1);
    const CPoint& a = start->GetAbsolutePos();
    const CPoint& b = end->GetAbsolutePos();
    U::AddReal(out, "StartPosX", a.x);
    U::AddReal(out, "StartPosY", FlipY(a.y));
    U::AddReal(out, "StartPosZ", a.z);
    U::AddReal(out, "EndPosX", b.x);
    U::AddReal(out, "EndPosY", FlipY(b.y));
    U::AddReal(out, "EndPosZ", b.z);
    U::AddConnections(out, component, mItemToID);
}

void CWorksheetToSLIFExporter::GeometryToSLIFEntity(CXMLStreamWriter& out, CCompositeItemGeometry* element)
{
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "Invalid CCompositeItemGeometry reference");
    const U::ETrackShape shape = U::ShapeOf(element);
    if (shape == U::ETrackShape::kJunction) {
        JunctionToSLIFEntity(out, element);
        return;
    }
    if (shape == U::ETrackShape::kNone) {
        return;
    }
    out.Open("Track");
    WriteCommonJunctionTrackAttributes(out, element);
    CBasicItemGeometry* component = element->GetFirstTrackBIG();
    if (shape == U::ETrackShape::kCurve) {
        CurvedTrackToSLIFEntity(out, element, component);
    } else if (shape == U::ETrackShape::kFlex) {
        FlexTrackToSLIFEntity(out, component, element->GetPosition(), element->GetAngle(), element->GetGrade());
    } else {
        StraightTrackToSLIFEntity(out, component);
    }
    out.Close("Track");
}

void CWorksheetToSLIFExporter::JunctionToSLIFEntity(CXMLStreamWriter& out, CCompositeItemGeometry* element)
{
    out.Open("Junction");
    const int count = WriteJunctionType(out, element);
    WriteCommonJunctionTrackAttributes(out, element);
    U::AddInteger(out, "ComponentCount", count);
    U::ForEachJunctionTrack(
        element, [&](CBasicItemGeometry* c) { CurvedTrackToSLIFEntity(out, element, c); },
        [&](CBasicItemGeometry* c) { StraightTrackToSLIFEntity(out, c); });
    out.Close("Junction");
}

void CWorksheetToSLIFExporter::StraightTrackToSLIFEntity(CXMLStreamWriter& out, CBasicItemGeometry* component)
{
    if (U::OpenStraightTrack(out, component, TrackEnds(out))) {
        out.Close(U::kStraightTrack);
    }
}

void CWorksheetToSLIFExporter::CurvedTrackToSLIFEntity(CXMLStreamWriter& out, CCompositeItemGeometry* element,
                                                       CBasicItemGeometry* component)
{
    if (!U::OpenCurvedTrack(out, component, TrackEnds(out))) {
        return;
    }
    auto* curve = static_cast<CCurveBIG*>(component);
    // Not reduced to a range: readers add the angles as they are.
    U::AddReal(out, "StartAngle", curve->GetAngle() + element->GetAngle());
    const CPoint centre = curve->GetCenterPoint(1.0, element->GetAngle()) + element->GetPosition();
    WritePoint(out, centre, 0, "CurveCenter");
    out.Close(U::kCurvedTrack);
}

void CWorksheetToSLIFExporter::FlexTrackToSLIFEntity(CXMLStreamWriter& out, CBasicItemGeometry* component,
                                                     const CPoint& position, double angle, const CGradeVector& grade)
{
    U::AddFlexTrack(out, component, position, angle, &grade, TrackEnds(out),
                    [&](const CPoint& p, int index) { WritePoint(out, p, index, nullptr); });
}

UInterchangeFile::TTrackEnds CWorksheetToSLIFExporter::TrackEnds(CXMLStreamWriter& out)
{
    return [this, &out](CBasicItemGeometry* c) { WriteCommonTrackData(out, c); };
}

double CWorksheetToSLIFExporter::FlipY(double y) const
{
    return double(mWorksheet->Settings().height) - y;
}
