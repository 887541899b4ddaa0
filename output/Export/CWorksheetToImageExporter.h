#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/system/MacTypes.h"
#include "platform/system/services/IFileChooser.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CWorksheet;
class LCommander;

// The image export command: asks for the zoom (the graphic-export dialog) and for the file
// and format, draws the whole layout through its canvas into an image and writes it. The
// file is written through a temporary file that takes the chosen name only when everything
// was written: a failure leaves no file behind and an existing file as it was.
class CWorksheetToImageExporter
{
public:
    // Texts of the shared list: the alerts' title and texts, the formats' names.
    static constexpr STextKey kAlertTitle = ProgramText(145);
    static constexpr STextKey kCannotWriteText = ProgramText(146);
    static constexpr STextKey kNoMemoryText = ProgramText(147);
    static constexpr STextKey kNoImageText = ProgramText(148);
    static constexpr STextKey kRenderFailedText = ProgramText(149);
    static constexpr STextKey kExportFailedText = ProgramText(150);
    static constexpr STextKey kTooLargeText = ProgramText(151);
    static constexpr STextKey kFirstFormatName = ProgramText(333);
    static constexpr STextKey kUntitledName = ProgramText(77);
    static constexpr int kFormatCount = 5;

    CWorksheetToImageExporter(CWorksheet* worksheet, LCommander* commander);
    virtual ~CWorksheetToImageExporter();

    // The command: zoom, then file, then the export; Cancel anywhere ends it silently.
    void Export();
    // The zoom from the graphic-export dialog; false after Cancel or (with its alert) when the
    // image would be too large.
    bool AskForZoomFactor();
    // The file and its type from the save dialog; the file's name ends in the type's
    // extension. False after Cancel.
    bool AskForFile(std::filesystem::path& outFile, FourCharCode& outType);
    // The save dialog's formats, in the order of the format menu.
    static std::vector<SFileType> BuildFormatMenuItems();
    // Draws the layout at the zoom and writes the file. False, with its alert, when the file
    // could not be made, the image not created or drawn, or the file not written.
    bool ExportToFile(const std::filesystem::path& file, FourCharCode type);

    // The name the file of a type is written under: the type's extension appended unless
    // the name ends in it already (in any case). Other types keep the name.
    static std::filesystem::path SetFileExtension(const std::filesystem::path& file, FourCharCode type);
    // The extension of a type without the dot; empty for other types.
    static std::string ExtensionOf(FourCharCode type);
    // "Gfx_" and the layout's name without ".wkst" (Mac Roman).
    std::string DefaultFileName() const;

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    double GetZoom() const { return mZoom; }
    // The image's size and zoom, as the dialog sets them.
    void SetImageSize(int width, int height, double zoom);

private:
    CWorksheet* mWorksheet;
    LCommander* mCommander;
    int mWidth = 0;
    int mHeight = 0;
    double mZoom = 1.0;
};
