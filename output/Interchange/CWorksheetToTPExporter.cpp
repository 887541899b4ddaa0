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
#include "foundation/CXMLDocument/CXMLStreamWriter.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/CSafeFileWriter.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/IFileChooser.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <cstdio>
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
    // The picture first: a layout that cannot have one writes nothing.
    const std::optional<std::string> picture = MakeLayoutPicture();
    if (!picture || !WriteBothFiles(*picture)) {
        return false;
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

void CWorksheetToTPExporter::BuildDocument(CXMLStreamWriter& out)
{
    CErr::CheckNull(mWorksheet, __PRETTY_FUNCTION__, "No valid worksheet reference");
    U::BuildItemToIDMap(*mWorksheet, mItemToID);
    U::WriteDeclaration(out);
    out.Open(U::kRootName);
    U::AddInteger(out, "FileVersion", 1);
    WriteHeader(out);
    for (const CDDItem* pane : mWorksheet->GetElements()) {
        CCompositeItemGeometry* element = pane->GetElement();
        if (UElementInspector::IsTrackElement(element)) {
            GeometryToSLIFEntity(out, element, U::IdentifierOf(mItemToID, element));
        }
    }
    out.Close(U::kRootName);
}

std::optional<std::string> CWorksheetToTPExporter::MakeLayoutPicture()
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
        return std::nullopt;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(*picture)) {
        VKUAlerts::ShowAlertStr(InterchangeIds::kNotWrittenTitle, InterchangeIds::kPictureNotWrittenText,
                                U::DisplayPath(mPicturePath).c_str(),
                                MacRoman::FromUtf8(writer.errorString().toStdString()).c_str());
        return std::nullopt;
    }
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

bool CWorksheetToTPExporter::WriteBothFiles(const std::string& picture)
{
    const auto failed = [](STextKey text, const fs::path& file, const std::error_code& error) {
        VKUAlerts::ShowFileAlertStr(InterchangeIds::kNotWrittenTitle, text, file, error);
        return false;
    };
    // Neither file takes its name before both are written whole; a writer not committed
    // drops its file and leaves an existing one as it was.
    CSafeFileWriter file(mPath);
    if (file.File() == nullptr) {
        return failed(InterchangeIds::kFileNotWrittenText, mPath, file.Error());
    }
    CSafeFileWriter image(mPicturePath);
    if (image.File() == nullptr) {
        return failed(InterchangeIds::kPictureNotWrittenText, mPicturePath, image.Error());
    }
    bool written = false;
    {
        CXMLStreamWriter out(file.File());
        BuildDocument(out);
        written = out.Flush();
    }
    if (!written || std::fflush(file.File()) != 0) {
        return failed(InterchangeIds::kFileNotWrittenText, mPath, file.Abandon());
    }
    if (std::fwrite(picture.data(), 1, picture.size(), image.File()) != picture.size() ||
        std::fflush(image.File()) != 0) {
        return failed(InterchangeIds::kPictureNotWrittenText, mPicturePath, image.Abandon());
    }
    // The picture takes its name first: should the interchange file then fail, the export
    // leaves no interchange file without its picture.
    if (const std::error_code error = image.Commit()) {
        return failed(InterchangeIds::kPictureNotWrittenText, mPicturePath, error);
    }
    if (const std::error_code error = file.Commit()) {
        return failed(InterchangeIds::kFileNotWrittenText, mPath, error);
    }
    return true;
}

void CWorksheetToTPExporter::WriteHeader(CXMLStreamWriter& out)
{
    const SWorksheetSettings& settings = mWorksheet->Settings();
    U::AddInteger(out, "TrackCount", int(mItemToID.size()));
    out.Open("Dimension");
    U::AddInteger(out, "Width", settings.width);
    U::AddInteger(out, "Height", settings.height);
    out.Close("Dimension");
    U::AddModelScales(out, *mWorksheet);
}

void CWorksheetToTPExporter::WriteScale(CXMLStreamWriter& out, SInt32 scale, int count)
{
    U::AddScale(out, scale, count);
}

void CWorksheetToTPExporter::WriteTrackHeader(CXMLStreamWriter& out, CCompositeItemGeometry* element, int id)
{
    out.Open("Track");
    U::AddInteger(out, "ID", id);
    U::AddText(out, "ProductNumber", U::ProductNumber(element));
    WriteScale(out, element->GetModelScale(), -1);
}

int CWorksheetToTPExporter::WriteJunctionType(CXMLStreamWriter& out, CCompositeItemGeometry* element)
{
    return U::AddJunctionType(out, element);
}

void CWorksheetToTPExporter::WriteCommonTrackData(CXMLStreamWriter& out, CBasicItemGeometry* component)
{
    double x = 0.0;
    double y = 0.0;
    component->GetJointPos(0, x, y);
    U::AddReal(out, "StartPosX", x);
    U::AddReal(out, "StartPosY", y);
    component->GetJointPos(1, x, y);
    U::AddReal(out, "EndPosX", x);
    U::AddReal(out, "EndPosY", y);
    U::AddConnections(out, component, mItemToID);
}

void CWorksheetToTPExporter::GeometryToSLIFEntity(CXMLStreamWriter& out, CCompositeItemGeometry* element, int id)
{
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "Invalid CCompositeItemGeometry reference");
    const U::ETrackShape shape = U::ShapeOf(element);
    if (shape == U::ETrackShape::kJunction) {
        JunctionToSLIFEntity(out, element, id);
        return;
    }
    if (shape == U::ETrackShape::kNone) {
        return;
    }
    CBasicItemGeometry* component = element->GetFirstTrackBIG();
    CErr::CheckNull(component, __PRETTY_FUNCTION__, "No track component found in compound geometry");
    WriteTrackHeader(out, element, id);
    if (shape == U::ETrackShape::kCurve) {
        CurvedTrackToSLIFEntity(out, component);
    } else if (shape == U::ETrackShape::kFlex) {
        FlexTrackToSLIFEntity(out, component, element->GetPosition(), element->GetAngle());
    } else {
        StraightTrackToSLIFEntity(out, component);
    }
    out.Close("Track");
}

void CWorksheetToTPExporter::JunctionToSLIFEntity(CXMLStreamWriter& out, CCompositeItemGeometry* element, int id)
{
    out.Open("Junction");
    U::AddInteger(out, "ID", id);
    U::AddText(out, "ProductNumber", U::ProductNumber(element));
    const int count = WriteJunctionType(out, element);
    U::AddInteger(out, "ComponentCount", count);
    WriteScale(out, element->GetModelScale(), -1);
    U::ForEachJunctionTrack(
        element, [&](CBasicItemGeometry* c) { CurvedTrackToSLIFEntity(out, c); },
        [&](CBasicItemGeometry* c) { StraightTrackToSLIFEntity(out, c); });
    out.Close("Junction");
}

void CWorksheetToTPExporter::StraightTrackToSLIFEntity(CXMLStreamWriter& out, CBasicItemGeometry* component)
{
    if (U::OpenStraightTrack(out, component, TrackEnds(out))) {
        out.Close(U::kStraightTrack);
    }
}

void CWorksheetToTPExporter::CurvedTrackToSLIFEntity(CXMLStreamWriter& out, CBasicItemGeometry* component)
{
    if (U::OpenCurvedTrack(out, component, TrackEnds(out))) {
        out.Close(U::kCurvedTrack);
    }
}

void CWorksheetToTPExporter::FlexTrackToSLIFEntity(CXMLStreamWriter& out, CBasicItemGeometry* component,
                                                   const CPoint& position, double angle)
{
    // Level: version 1 has no heights.
    U::AddFlexTrack(out, component, position, angle, nullptr, TrackEnds(out),
                    [&](const CPoint& p, int index) { WritePoint(out, p, index); });
}

UInterchangeFile::TTrackEnds CWorksheetToTPExporter::TrackEnds(CXMLStreamWriter& out)
{
    return [this, &out](CBasicItemGeometry* c) { WriteCommonTrackData(out, c); };
}

void CWorksheetToTPExporter::WritePoint(CXMLStreamWriter& out, const CPoint& point, int index)
{
    const std::string name = VKUStr::Format("%s%03d", "Point", index);
    out.Open(name);
    U::AddReal(out, "PointPosX", point.x);
    U::AddReal(out, "PointPosY", point.y);
    out.Close(name);
}
