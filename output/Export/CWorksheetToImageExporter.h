#pragma once

#include "platform/system/MacTypes.h"
#include "platform/system/services/IFileChooser.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CWorksheet;
class LGWorld;

// What the image is made of: its size in pixels and the zoom (pixels per millimetre).
struct SImageExportOptions
{
    int width = 0;
    int height = 0;
    double zoom = 1.0;
};

// The image export: draws the whole layout at the options' zoom into an image and writes it
// in a format. The file is written through a temporary file that takes the chosen name only
// when everything was written: a failure leaves no file behind and an existing file as it was.
class CWorksheetToImageExporter
{
public:
    static constexpr int kFormatCount = 5;

    CWorksheetToImageExporter(CWorksheet* worksheet, const SImageExportOptions& options);
    virtual ~CWorksheetToImageExporter();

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
    static std::string DefaultFileName(const CWorksheet* worksheet);

    const SImageExportOptions& GetOptions() const { return mOptions; }

private:
    // The layout's elements drawn into the world at the zoom, as the print view draws a page;
    // false when the layout's size at that zoom is refused.
    bool DrawWorksheet(LGWorld& world);

    CWorksheet* mWorksheet;
    SImageExportOptions mOptions;
};
