#pragma once

#include "output/Export/CWorksheetToImageExporter.h"
#include "platform/system/MacTypes.h"

#include <filesystem>
#include <string>

class CWorksheet;
class LCommander;

// The image export command: asks for the zoom (the graphic-export dialog) and for the file
// and format, and hands them to the export of the layout.
class CImageExportCommand
{
public:
    CImageExportCommand(CWorksheet* worksheet, LCommander* commander);

    // Zoom, then file, then the export; Cancel anywhere ends it silently.
    void Export();
    // The zoom from the graphic-export dialog; false after Cancel or (with its alert) when the
    // image would be too large.
    bool AskForZoomFactor();
    // The file and its type from the save dialog; the file's name ends in the type's
    // extension. False after Cancel.
    bool AskForFile(std::filesystem::path& outFile, FourCharCode& outType);
    // "Gfx_" and the layout's name without ".wkst" (Mac Roman).
    std::string DefaultFileName() const;

    int GetWidth() const { return mOptions.width; }
    int GetHeight() const { return mOptions.height; }
    double GetZoom() const { return mOptions.zoom; }

private:
    CWorksheet* mWorksheet;
    LCommander* mCommander;
    SImageExportOptions mOptions;
};
