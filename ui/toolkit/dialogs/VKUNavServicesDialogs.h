#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/system/MacTypes.h"
#include "platform/system/services/IFileChooser.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The program's file dialogs over the file-chooser service: choosing one file to open, and
// choosing where to save a file in one of several formats. Cancel is a normal answer (false).
class VKUNavServicesDialogs
{
public:
    // Any kind of file may be chosen.
    static constexpr FourCharCode kAnyFileType = MakeFourCharCode("????");

    // The prompt is a text of the language resources (Mac Roman). With kAnyFileType every file may be
    // chosen; with a type the program knows ('RSet': track libraries) the dialog shows files
    // of that kind; other types do not narrow the choice (files are recognised by their
    // contents when they are read).
    static bool AskChooseFile(std::filesystem::path& outFile, STextKey prompt, FourCharCode fileType);
    // The same; the choice as an absolute path without links ("." or ".." steps), and false
    // also when the file cannot be resolved (it went away meanwhile).
    static bool AskChooseFileRef(std::filesystem::path& outFile, STextKey prompt, FourCharCode fileType);

    // Where to save, offering the formats (their order is the dialog's format menu). The
    // default name is Mac Roman. When confirmed: the file and its file URL when asked for,
    // whether a file of that name exists (the user agreed to replace it), and the index of
    // the format chosen (0, the first, when the user never changed it).
    static bool AskSaveFileWithFormat(const std::string& defaultName, std::filesystem::path* outFile,
                                      std::string* outURL, bool* outReplacing, const std::vector<SFileType>& formats,
                                      std::int32_t& outFormatIndex);

    // The image formats by their index in the export dialogs' format menu: 'PNGf', 'JPEG',
    // 'TIFF', '8BPS', 'PICT'. Any other index is an internal error (an alert) and gives 'PICT'.
    static FourCharCode FormatIndexToFileType(std::int32_t index);

    // The file URL of a file that may not exist yet. Its name may hold a partial path: the
    // part before the last ":" names a folder inside the file's folder (":" separates its
    // steps), and a name ending in ":" is a folder itself (its URL ends in "/"). The folder
    // must exist; fnfErr and an empty URL otherwise.
    static OSErr FileSpecToURL(const std::filesystem::path& fileSpec, std::string& outURL);
};
