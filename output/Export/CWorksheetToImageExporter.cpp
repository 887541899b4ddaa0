#include "output/Export/CWorksheetToImageExporter.h"

#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Layouts/Utilities/CQVMPSemaphores.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "output/Export/CGWorldToQTPicture.h"
#include "output/Export/ExportIds.h"
#include "output/Export/UImageEncoders.h"
#include "output/Printing/CBigFatCIGPrintView.h"
#include "output/Printing/UPrintJob.h"
#include "output/URenderWorksheet.h"
#include "platform/framework/CSafeFileWriter.h"
#include "platform/qt/LGWorld.h"
#include "platform/system/MacRoman.h"
#include "ui/toolkit/resources/CQVMouseCursor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <new>
#include <system_error>

namespace
{
constexpr std::int32_t kThemeArrowCursor = 0;
constexpr std::int32_t kThemeWatchCursor = 7;

bool EndsWithNoCase(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && std::equal(end.rbegin(), end.rend(), text.rbegin(), [](char a, char b) {
               return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
           });
}

// The watch while the image is made and written, the arrow again however it ends.
class StWatchCursor
{
public:
    StWatchCursor() { CQVMouseCursor::Instance().SetThemeCursor(kThemeWatchCursor); }
    ~StWatchCursor() { CQVMouseCursor::Instance().SetThemeCursor(kThemeArrowCursor); }
    StWatchCursor(const StWatchCursor&) = delete;
    StWatchCursor& operator=(const StWatchCursor&) = delete;
};

void Alert(STextKey text)
{
    VKUAlerts::ShowAlertStr(ExportIds::kAlertTitle, text);
}

// The alerts about the file name it and say why it failed.
void FileAlert(STextKey text, const std::filesystem::path& file, const std::error_code& error)
{
    VKUAlerts::ShowFileAlertStr(ExportIds::kAlertTitle, text, file, error);
}

// While the image is drawn: the layout at the image's zoom (names and heights follow it) and
// the shared painter drawing into the view; both as they were afterwards.
class StImageDrawState
{
public:
    StImageDrawState(CWorksheet& worksheet, double zoom, LView* view)
        : mWorksheet(worksheet), mSavedZoom(worksheet.GetZoomFactor()),
          mSavedTarget(C2DPainterIF::Instance()->GetTargetView())
    {
        mWorksheet.SetZoomFactor(zoom);
        C2DPainterIF::Instance()->SetTargetView(view);
    }
    ~StImageDrawState()
    {
        C2DPainterIF::Instance()->SetClipping(false);
        C2DPainterIF::Instance()->SetTargetView(mSavedTarget);
        mWorksheet.SetZoomFactor(mSavedZoom);
    }
    StImageDrawState(const StImageDrawState&) = delete;
    StImageDrawState& operator=(const StImageDrawState&) = delete;

private:
    CWorksheet& mWorksheet;
    double mSavedZoom;
    LView* mSavedTarget;
};
} // namespace

CWorksheetToImageExporter::CWorksheetToImageExporter(CWorksheet* worksheet, const SImageExportOptions& options)
    : mWorksheet(worksheet), mOptions(options)
{
}

CWorksheetToImageExporter::~CWorksheetToImageExporter() = default;

std::vector<SFileType> CWorksheetToImageExporter::BuildFormatMenuItems()
{
    const FourCharCode types[kFormatCount] = {CGWorldToQTPicture::kPNG, CGWorldToQTPicture::kJPEG,
                                              CGWorldToQTPicture::kTIFF, CGWorldToQTPicture::kPSD,
                                              CGWorldToQTPicture::kPICT};
    std::vector<SFileType> formats;
    for (int index = 0; index < kFormatCount; ++index) {
        formats.push_back({MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(ExportIds::kFirstFormatName.Plus(index))),
                           ExtensionOf(types[index])});
    }
    return formats;
}

std::string CWorksheetToImageExporter::DefaultFileName(const CWorksheet* worksheet)
{
    std::string name;
    if (worksheet == nullptr || !worksheet->GetFileName(name)) {
        name = VKUStr::GetCStrFromIndString(kUntitledLayoutName);
    } else if (EndsWithNoCase(name, ".wkst") && name.size() > 5) {
        name.resize(name.size() - 5);
    }
    return "Gfx_" + name;
}

std::string CWorksheetToImageExporter::ExtensionOf(FourCharCode type)
{
    switch (type) {
    case CGWorldToQTPicture::kPNG:
        return "png";
    case CGWorldToQTPicture::kJPEG:
        return "jpg";
    case CGWorldToQTPicture::kTIFF:
        return "tif";
    case CGWorldToQTPicture::kPSD:
        return "psd";
    case CGWorldToQTPicture::kPICT:
        return "pct";
    default:
        return {};
    }
}

std::filesystem::path CWorksheetToImageExporter::SetFileExtension(const std::filesystem::path& file, FourCharCode type)
{
    const std::string extension = ExtensionOf(type);
    const std::string name = file.filename().string();
    if (extension.empty() || name.empty() || EndsWithNoCase(name, "." + extension)) {
        return file;
    }
    // The whole name is kept: the name the save dialog asked about is not cut.
    return file.parent_path() / (name + "." + extension);
}

bool CWorksheetToImageExporter::ExportToFile(const std::filesystem::path& file, FourCharCode type)
{
    CErr::CheckNull(mWorksheet, __PRETTY_FUNCTION__, "No valid worksheet reference");
    StWatchCursor watch;
    if (mOptions.width <= 0 || mOptions.height <= 0 || mOptions.width >= URenderWorksheet::kMaxPixels ||
        mOptions.height >= URenderWorksheet::kMaxPixels ||
        (type == CGWorldToQTPicture::kPSD &&
         (mOptions.width > UImageEncoders::kMaxPSDSide || mOptions.height > UImageEncoders::kMaxPSDSide))) {
        Alert(ExportIds::kTooLargeText);
        return false;
    }
    // The file is made (unnamed, in the chosen folder) before anything is drawn, so a folder
    // that takes no file is known at once; it gets its name only once it is whole.
    CSafeFileWriter writer(file);
    if (writer.File() == nullptr) {
        FileAlert(ExportIds::kCannotWriteText, file, writer.Error());
        return false;
    }
    std::unique_ptr<LGWorld> world;
    try {
        world = std::make_unique<LGWorld>(SRect32{0, 0, mOptions.height, mOptions.width});
    } catch (const std::bad_alloc&) {
        writer.Abandon();
        Alert(ExportIds::kNoMemoryText);
        return false;
    }
    if (world->GetImage().isNull() || world->GetImage().width() != mOptions.width ||
        world->GetImage().height() != mOptions.height) {
        writer.Abandon();
        Alert(ExportIds::kNoImageText);
        return false;
    }

    UElementSelection::UnselectAll(mWorksheet->GetElements(), true);
    if (!DrawWorksheet(*world)) {
        writer.Abandon();
        Alert(ExportIds::kRenderFailedText);
        return false;
    }
    const OSErr result = CGWorldToQTPicture(type, world->GetImage()).Export(writer.File());
    if (result != noErr) {
        const std::error_code error = writer.Abandon();
        if (result == memFullErr) {
            Alert(ExportIds::kRenderFailedText);
        } else {
            FileAlert(ExportIds::kExportFailedText, file, error);
        }
        return false;
    }
    world.reset();
    if (const std::error_code error = writer.Commit()) {
        FileAlert(ExportIds::kExportFailedText, file, error);
        return false;
    }
    return true;
}

bool CWorksheetToImageExporter::DrawWorksheet(LGWorld& world)
{
    const std::int32_t width = UPrintJob::SizeAtZoom(mWorksheet->Settings().width, mOptions.zoom);
    const std::int32_t height = UPrintJob::SizeAtZoom(mWorksheet->Settings().height, mOptions.zoom);
    if (width <= 0 || height <= 0 || width >= URenderWorksheet::kMaxPixels || height >= URenderWorksheet::kMaxPixels) {
        return false;
    }
    // The whole layout is one page of the print view: a root view at the image's origin, so
    // its port coordinates are the image's pixels.
    CBigFatCIGPrintView view(SPaneInfo{}, SViewInfo{});
    view.ResizeFrameTo(width, height, false);
    view.ResizeImageTo(width, height, false);
    view.SetPrintZoom(mOptions.zoom);
    view.SetDrawsLeftTopEdges(false);
    view.SetCentresNamesAsCanvas(true);
    std::vector<CCompositeItemGeometry*> geometries;
    UItemVecOperations::GetGeometryVector(mWorksheet->GetElements(), geometries);
    view.SetElements(geometries);

    StImageDrawState state(*mWorksheet, mOptions.zoom, &view);
    // The connect-with-tracks search may be building trial elements meanwhile.
    StQVSemaphore elements(CQVMPSemaphores::kElementDrawing);
    world.BeginDrawing();
    view.Draw(nullptr);
    world.EndDrawing();
    return true;
}
