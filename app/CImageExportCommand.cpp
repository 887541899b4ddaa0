#include "app/CImageExportCommand.h"

#include "app/Dialogs/CGraphicExportDialog.h"

#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "output/Export/ExportIds.h"
#include "output/URenderWorksheet.h"
#include "ui/toolkit/dialogs/VKUNavServicesDialogs.h"

CImageExportCommand::CImageExportCommand(CWorksheet* worksheet, LCommander* commander)
    : mWorksheet(worksheet), mCommander(commander)
{
    if (mWorksheet != nullptr) {
        mOptions.width = int(mWorksheet->Settings().width);
        mOptions.height = int(mWorksheet->Settings().height);
    }
}

void CImageExportCommand::Export()
{
    std::filesystem::path file;
    FourCharCode type = 0;
    if (AskForZoomFactor() && AskForFile(file, type)) {
        CWorksheetToImageExporter(mWorksheet, mOptions).ExportToFile(file, type);
    }
}

bool CImageExportCommand::AskForZoomFactor()
{
    CErr::CheckNull(mWorksheet, __PRETTY_FUNCTION__, "No valid worksheet reference");
    CGraphicExportDialog& dialog = CGraphicExportDialog::Instance();
    double width = mWorksheet->Settings().width;
    double height = mWorksheet->Settings().height;
    if (!dialog.Execute(mCommander, width, height)) {
        return false;
    }
    if (width >= URenderWorksheet::kMaxPixels || height >= URenderWorksheet::kMaxPixels) {
        VKUAlerts::ShowAlertStr(ExportIds::kAlertTitle, ExportIds::kTooLargeText);
        return false;
    }
    mOptions = SImageExportOptions{int(width), int(height), dialog.GetZoom()};
    return true;
}

std::string CImageExportCommand::DefaultFileName() const
{
    return CWorksheetToImageExporter::DefaultFileName(mWorksheet);
}

bool CImageExportCommand::AskForFile(std::filesystem::path& outFile, FourCharCode& outType)
{
    std::filesystem::path chosen;
    std::int32_t index = 0;
    if (!VKUNavServicesDialogs::AskSaveFileWithFormat(DefaultFileName(), &chosen, nullptr, nullptr,
                                                      CWorksheetToImageExporter::BuildFormatMenuItems(), index)) {
        return false;
    }
    outType = VKUNavServicesDialogs::FormatIndexToFileType(index);
    outFile = CWorksheetToImageExporter::SetFileExtension(chosen, outType);
    return true;
}
