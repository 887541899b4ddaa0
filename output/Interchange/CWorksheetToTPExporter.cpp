#include "output/Interchange/CWorksheetToTPExporter.h"

#include "output/Interchange/InterchangeIds.h"
#include "output/URenderWorksheet.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CXMLDocument/CXMLDocument.h"
#include "foundation/CXMLDocument/CXMLDocumentNode.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUFiles/CSafeFileWriter.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/IFileChooser.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <optional>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;
using U = UInterchangeFile;

CWorksheetToTPExporter::CWorksheetToTPExporter(CWorksheet* worksheet, LCommander* commander)
    : mWorksheet(worksheet), mCommander(commander)
{
}

CWorksheetToTPExporter::~CWorksheetToTPExporter() = default;

bool CWorksheetToTPExporter::Export()
{
    if (!AskForFile()) {
        return false;
    }
    CXMLDocument document;
    BuildDocument(document);
    if (!U::WriteDocument(document, mPath)) {
        return false;
    }
    if (!WriteLayoutPicture(mPicturePath)) {
        VKUAlerts::ShowInternalError("Error occured when exporting graphic file for SLIF export.");
    }
    VKUAlerts::ShowAlert(VKUStr::GetCStrFromIndString(InterchangeIds::kExportedTitle).c_str(), nullptr);
    return true;
}

bool CWorksheetToTPExporter::AskForFile()
{
    const std::string name = VKUStr::Format("%s TP", U::LayoutName(*mWorksheet).c_str());
    const std::optional<SSaveChoice> choice = FileChooser::Get().ChooseFileToSave("", MacRoman::ToUtf8(name), {});
    if (!choice || choice->file.empty()) {
        return false;
    }
    // Both names are decided before anything is written; neither file is the other.
    const fs::path file = U::WithSuffix(choice->file, U::kSuffix);
    const fs::path picture = U::WithSuffix(choice->file, U::kPictureSuffix);
    if (!U::MayReplace(file, choice->file) || !U::MayReplace(picture, choice->file)) {
        return false;
    }
    mPath = file;
    mPicturePath = picture;
    return true;
}

void CWorksheetToTPExporter::BuildDocument(CXMLDocument& document)
{
    CErr::CheckNull(mWorksheet, __PRETTY_FUNCTION__, "No valid worksheet reference");
    U::BuildItemToIDMap(*mWorksheet, mItemToID);
    CXMLElementNode* root = U::AddRoot(document);
    U::AddInteger(root, "FileVersion", 1);
    WriteHeader(document, root);
    for (const CDDItem* pane : mWorksheet->GetElements()) {
        CCompositeItemGeometry* element = pane->GetElement();
        if (UElementInspector::IsTrackElement(element)) {
            GeometryToSLIFEntity(document, element, U::IdentifierOf(mItemToID, element));
        }
    }
}

bool CWorksheetToTPExporter::WriteLayoutPicture(const fs::path& file)
{
    const SWorksheetSettings& settings = mWorksheet->Settings();
    const int maxSide = URenderWorksheet::kMaxPixels - 1;
    std::optional<QImage> picture;
    if (settings.width > 0 && settings.height > 0 && settings.width <= maxSide && settings.height <= maxSide) {
        picture = URenderWorksheet::RenderWorksheetToPicture(settings.width, settings.height, 1.0, 1);
    }
    if (!picture) {
        VKUAlerts::ShowAlertStr(InterchangeIds::kNotWrittenTitle, InterchangeIds::kPictureNotDrawnText, settings.width,
                                settings.height, maxSide);
        return false;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    std::string reason;
    if (!writer.write(*picture)) {
        reason = writer.errorString().toStdString();
    } else if (const std::error_code failed = CSafeFileWriter::WriteWholeFile(
                   file, std::string_view(bytes.constData(), std::size_t(bytes.size())))) {
        reason = failed.message();
    } else {
        return true;
    }
    VKUAlerts::ShowAlertStr(InterchangeIds::kNotWrittenTitle, InterchangeIds::kPictureNotWrittenText,
                            U::DisplayPath(file).c_str(), MacRoman::FromUtf8(reason).c_str());
    return false;
}

void CWorksheetToTPExporter::WriteHeader(CXMLDocument& document, CXMLNode* root)
{
    const SWorksheetSettings& settings = mWorksheet->Settings();
    U::AddInteger(root, "TrackCount", int(mItemToID.size()));
    CXMLElementNode* dimension = U::AddElement(root, "Dimension");
    U::AddInteger(dimension, "Width", settings.width);
    U::AddInteger(dimension, "Height", settings.height);
    U::AddModelScales(root, *mWorksheet);
}

void CWorksheetToTPExporter::WriteScale(CXMLDocument&, CXMLNode* parent, SInt32 scale, int count)
{
    U::AddScale(parent, scale, count);
}

CXMLElementNode* CWorksheetToTPExporter::WriteTrackHeader(CXMLDocument& document, CXMLNode* root,
                                                          CCompositeItemGeometry* element, int id)
{
    CXMLElementNode* track = U::AddElement(root, "Track");
    U::AddInteger(track, "ID", id);
    U::AddText(track, "ProductNumber", element->GetName());
    WriteScale(document, track, element->GetModelScale(), -1);
    return track;
}

int CWorksheetToTPExporter::WriteJunctionType(CXMLDocument&, CXMLNode* junction, CCompositeItemGeometry* element)
{
    return U::AddJunctionType(junction, element);
}

void CWorksheetToTPExporter::WriteCommonTrackData(CXMLDocument& document, CXMLNode* entity,
                                                  CBasicItemGeometry* component)
{
    double x = 0.0;
    double y = 0.0;
    component->GetJointPos(0, x, y);
    U::AddReal(entity, "StartPosX", x);
    U::AddReal(entity, "StartPosY", y);
    component->GetJointPos(1, x, y);
    U::AddReal(entity, "EndPosX", x);
    U::AddReal(entity, "EndPosY", y);
    U::AddConnections(entity, component, mItemToID);
}

void CWorksheetToTPExporter::GeometryToSLIFEntity(CXMLDocument& document, CCompositeItemGeometry* element, int id)
{
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "Invalid CCompositeItemGeometry reference");
    CXMLNode* root = U::RootOf(document);
    const U::ETrackShape shape = U::ShapeOf(element);
    if (shape == U::ETrackShape::kJunction) {
        JunctionToSLIFEntity(document, root, element, id);
        return;
    }
    if (shape == U::ETrackShape::kNone) {
        return;
    }
    CBasicItemGeometry* component = element->GetFirstTrackBIG();
    CErr::CheckNull(component, __PRETTY_FUNCTION__, "No track component found in compound geometry");
    CXMLElementNode* track = WriteTrackHeader(document, root, element, id);
    if (shape == U::ETrackShape::kCurve) {
        CurvedTrackToSLIFEntity(document, track, component);
    } else if (shape == U::ETrackShape::kFlex) {
        FlexTrackToSLIFEntity(document, track, component, element->GetPosition(), element->GetAngle());
    } else {
        StraightTrackToSLIFEntity(document, track, component);
    }
}

void CWorksheetToTPExporter::JunctionToSLIFEntity(CXMLDocument& document, CXMLNode* root,
                                                  CCompositeItemGeometry* element, int id)
{
    CXMLElementNode* junction = U::AddElement(root, "Junction");
    U::AddInteger(junction, "ID", id);
    U::AddText(junction, "ProductNumber", element->GetName());
    const int count = WriteJunctionType(document, junction, element);
    U::AddInteger(junction, "ComponentCount", count);
    WriteScale(document, junction, element->GetModelScale(), -1);
    U::ForEachJunctionTrack(
        element, [&](CBasicItemGeometry* c) { CurvedTrackToSLIFEntity(document, junction, c); },
        [&](CBasicItemGeometry* c) { StraightTrackToSLIFEntity(document, junction, c); });
}

void CWorksheetToTPExporter::StraightTrackToSLIFEntity(CXMLDocument& document, CXMLNode* parent,
                                                       CBasicItemGeometry* component)
{
    U::AddStraightTrack(parent, component, TrackEnds(document));
}

void CWorksheetToTPExporter::CurvedTrackToSLIFEntity(CXMLDocument& document, CXMLNode* parent,
                                                     CBasicItemGeometry* component)
{
    U::AddCurvedTrack(parent, component, TrackEnds(document));
}

void CWorksheetToTPExporter::FlexTrackToSLIFEntity(CXMLDocument& document, CXMLNode* parent,
                                                   CBasicItemGeometry* component, const CPoint& position, double angle)
{
    // Level: version 1 has no heights.
    U::AddFlexTrack(parent, component, position, angle, nullptr, TrackEnds(document),
                    [&](CXMLNode* points, const CPoint& p, int index) { WritePoint(document, points, p, index); });
}

UInterchangeFile::TTrackEnds CWorksheetToTPExporter::TrackEnds(CXMLDocument& document)
{
    return [this, &document](CXMLNode* entity, CBasicItemGeometry* c) { WriteCommonTrackData(document, entity, c); };
}

void CWorksheetToTPExporter::WritePoint(CXMLDocument& document, CXMLNode* parent, const CPoint& point, int index)
{
    CXMLElementNode* node = U::AddElement(parent, VKUStr::Format("%s%03d", "Point", index));
    U::AddReal(node, "PointPosX", point.x);
    U::AddReal(node, "PointPosY", point.y);
}
