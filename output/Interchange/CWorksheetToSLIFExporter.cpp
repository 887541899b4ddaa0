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
#include "foundation/CXMLDocument/CXMLDocument.h"
#include "foundation/CXMLDocument/CXMLDocumentNode.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/IFileChooser.h"
#include "platform/system/services/IStatusText.h"

#include <charconv>
#include <memory>
#include <optional>
#include <vector>

namespace fs = std::filesystem;
using U = UInterchangeFile;

namespace
{
// "Point_12", "Row_3": the name and the index joined by "%s_%d".
std::string IndexedName(std::string_view name, int index)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    std::string text;
    text.reserve(name.size() + 1 + std::size_t(end - digits));
    text.append(name);
    text += '_';
    text.append(digits, end);
    return text;
}
} // namespace

CWorksheetToSLIFExporter::CWorksheetToSLIFExporter(CWorksheet* worksheet, LCommander* commander)
    : mWorksheet(worksheet), mCommander(commander)
{
}

CWorksheetToSLIFExporter::~CWorksheetToSLIFExporter() = default;

bool CWorksheetToSLIFExporter::Export()
{
    if (!AskForFile()) {
        return false;
    }
    CXMLDocument document;
    BuildDocument(document);
    if (!U::WriteDocument(document, mPath)) {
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

void CWorksheetToSLIFExporter::BuildDocument(CXMLDocument& document)
{
    CErr::CheckNull(mWorksheet, __PRETTY_FUNCTION__, "No valid worksheet reference");
    U::BuildItemToIDMap(*mWorksheet, mItemToID);
    CXMLElementNode* root = U::AddRoot(document);
    U::AddInteger(root, "FileVersion", 2);
    WriteHeader(document, root);
    WriteTerrain(document, root);
    for (const CDDItem* pane : mWorksheet->GetElements()) {
        CCompositeItemGeometry* element = pane->GetElement();
        if (UElementInspector::IsTrackElement(element)) {
            GeometryToSLIFEntity(document, element);
        }
    }
}

void CWorksheetToSLIFExporter::WriteHeader(CXMLDocument& document, CXMLNode* root)
{
    const SWorksheetSettings& settings = mWorksheet->Settings();
    U::AddInteger(root, "TrackCount", int(mItemToID.size()));
    U::AddText(root, "Unit", "Millimetre");
    CXMLElementNode* dimension = U::AddElement(root, "Dimension");
    U::AddInteger(dimension, "Width", settings.width);
    U::AddInteger(dimension, "Height", settings.height);
    U::AddText(root, "Description", settings.description);
    U::AddText(root, "Revision", settings.revision);
    U::AddText(root, "Author", settings.author);
    U::AddModelScales(root, *mWorksheet);
}

void CWorksheetToSLIFExporter::WriteTerrain(CXMLDocument& document, CXMLNode* root)
{
    CXMLElementNode* terrain = U::AddElement(root, "Terrain");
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
    U::AddReal(terrain, "GridSize", grid != nullptr ? grid->GetStep() : 0.0);
    U::AddInteger(terrain, "RowCount", grid != nullptr ? grid->GetNY() + 1 : 0);
    U::AddInteger(terrain, "ColumnCount", grid != nullptr ? grid->GetNX() + 1 : 0);
    if (grid != nullptr) {
        WriteTerrainRows(document, terrain, *grid);
    }
}

void CWorksheetToSLIFExporter::WriteTerrainRows(CXMLDocument&, CXMLNode* terrain, const CTerrainGrid& grid)
{
    const int rows = grid.GetNY() + 1;
    const int columns = grid.GetNX() + 1;
    const std::vector<CPoint>& points = grid.GetPoints();
    for (int k = 1; k <= rows; ++k) {
        CXMLElementNode* row = U::AddElement(terrain, IndexedName("Row", k));
        const int j = rows - k;
        for (int i = 0; i < columns; ++i) {
            const CPoint& p = points[grid.Index(i, j)];
            U::AddPoint(row, IndexedName("Point", i + 1), p.x, FlipY(p.y), p.z);
        }
    }
}

void CWorksheetToSLIFExporter::WriteScale(CXMLDocument&, CXMLNode* parent, SInt32 scale, int count)
{
    U::AddScale(parent, scale, count);
}

void CWorksheetToSLIFExporter::WriteColor(CXMLDocument& document, CXMLNode* parent, const RGBColor& color, bool opaque)
{
    CXMLElementNode* node = U::AddElement(parent, "Color");
    U::AddText(node, "Transparency", opaque ? "Opaque" : "Transparent");
    // Single precision, as the colour components were always computed.
    U::AddReal(node, "Red", double(float(color.red) / 65535.0f));
    U::AddReal(node, "Green", double(float(color.green) / 65535.0f));
    U::AddReal(node, "Blue", double(float(color.blue) / 65535.0f));
}

void CWorksheetToSLIFExporter::WritePoint(CXMLDocument& document, CXMLNode* parent, const CPoint& point, int index,
                                          const char* name)
{
    U::AddPoint(parent, name != nullptr ? std::string(name) : IndexedName("Point", index), point.x, FlipY(point.y),
                point.z);
}

int CWorksheetToSLIFExporter::WriteJunctionType(CXMLDocument&, CXMLNode* junction, CCompositeItemGeometry* element)
{
    return U::AddJunctionType(junction, element);
}

void CWorksheetToSLIFExporter::WriteCommonJunctionTrackAttributes(CXMLDocument& document, CXMLNode* parent,
                                                                  CCompositeItemGeometry* element)
{
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "Invalid CCompositeItemGeometry reference");
    const CBasicItemGeometry* track = element->GetFirstTrackBIG();
    CErr::CheckNull(track, __PRETTY_FUNCTION__, "No track component found in compound geometry");
    U::AddInteger(parent, "ID", U::IdentifierOf(mItemToID, element));
    U::AddText(parent, "Manufacturer", element->GetManufacturer());
    U::AddText(parent, "ProductNumber", element->GetName());
    U::AddReal(parent, "Gauge", track->GetGauge());
    U::AddReal(parent, "TrackbedWidth", track->GetTrackbedWidth());
    U::AddInteger(parent, "Midrail", track->GetMidRailFlag());
    WriteScale(document, parent, element->GetModelScale(), -1);
    WriteColor(document, parent, element->GetFillColor(), element->GetFillMode());
}

void CWorksheetToSLIFExporter::WriteCommonTrackData(CXMLDocument& document, CXMLNode* entity,
                                                    CBasicItemGeometry* component)
{
    const CJoint* start = component->GetJoint(0);
    const CJoint* end = component->GetJoint(1);
    const CPoint& a = start->GetAbsolutePos();
    const CPoint& b = end->GetAbsolutePos();
    U::AddReal(entity, "StartPosX", a.x);
    U::AddReal(entity, "StartPosY", FlipY(a.y));
    U::AddReal(entity, "StartPosZ", a.z);
    U::AddReal(entity, "EndPosX", b.x);
    U::AddReal(entity, "EndPosY", FlipY(b.y));
    U::AddReal(entity, "EndPosZ", b.z);
    U::AddConnections(entity, component, mItemToID);
}

void CWorksheetToSLIFExporter::GeometryToSLIFEntity(CXMLDocument& document, CCompositeItemGeometry* element)
{
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "Invalid CCompositeItemGeometry reference");
    CXMLNode* root = U::RootOf(document);
    const U::ETrackShape shape = U::ShapeOf(element);
    if (shape == U::ETrackShape::kJunction) {
        JunctionToSLIFEntity(document, root, element);
        return;
    }
    if (shape == U::ETrackShape::kNone) {
        return;
    }
    CXMLElementNode* track = U::AddElement(root, "Track");
    WriteCommonJunctionTrackAttributes(document, track, element);
    CBasicItemGeometry* component = element->GetFirstTrackBIG();
    if (shape == U::ETrackShape::kCurve) {
        CurvedTrackToSLIFEntity(document, track, element, component);
    } else if (shape == U::ETrackShape::kFlex) {
        FlexTrackToSLIFEntity(document, track, component, element->GetPosition(), element->GetAngle(),
                              element->GetGrade());
    } else {
        StraightTrackToSLIFEntity(document, track, component);
    }
}

void CWorksheetToSLIFExporter::JunctionToSLIFEntity(CXMLDocument& document, CXMLNode* root,
                                                    CCompositeItemGeometry* element)
{
    CXMLElementNode* junction = U::AddElement(root, "Junction");
    const int count = WriteJunctionType(document, junction, element);
    WriteCommonJunctionTrackAttributes(document, junction, element);
    U::AddInteger(junction, "ComponentCount", count);
    U::ForEachJunctionTrack(
        element, [&](CBasicItemGeometry* c) { CurvedTrackToSLIFEntity(document, junction, element, c); },
        [&](CBasicItemGeometry* c) { StraightTrackToSLIFEntity(document, junction, c); });
}

void CWorksheetToSLIFExporter::StraightTrackToSLIFEntity(CXMLDocument& document, CXMLNode* parent,
                                                         CBasicItemGeometry* component)
{
    U::AddStraightTrack(parent, component, TrackEnds(document));
}

void CWorksheetToSLIFExporter::CurvedTrackToSLIFEntity(CXMLDocument& document, CXMLNode* parent,
                                                       CCompositeItemGeometry* element, CBasicItemGeometry* component)
{
    CXMLElementNode* entity = U::AddCurvedTrack(parent, component, TrackEnds(document));
    if (entity == nullptr) {
        return;
    }
    auto* curve = static_cast<CCurveBIG*>(component);
    // Not reduced to a range: readers add the angles as they are.
    U::AddReal(entity, "StartAngle", curve->GetAngle() + element->GetAngle());
    const CPoint centre = curve->GetCenterPoint(1.0, element->GetAngle()) + element->GetPosition();
    WritePoint(document, entity, centre, 0, "CurveCenter");
}

void CWorksheetToSLIFExporter::FlexTrackToSLIFEntity(CXMLDocument& document, CXMLNode* parent,
                                                     CBasicItemGeometry* component, const CPoint& position,
                                                     double angle, const CGradeVector& grade)
{
    U::AddFlexTrack(
        parent, component, position, angle, &grade, TrackEnds(document),
        [&](CXMLNode* points, const CPoint& p, int index) { WritePoint(document, points, p, index, nullptr); });
}

UInterchangeFile::TTrackEnds CWorksheetToSLIFExporter::TrackEnds(CXMLDocument& document)
{
    return [this, &document](CXMLNode* entity, CBasicItemGeometry* c) { WriteCommonTrackData(document, entity, c); };
}

double CWorksheetToSLIFExporter::FlipY(double y) const
{
    return double(mWorksheet->Settings().height) - y;
}
