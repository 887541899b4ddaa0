#include "ui/toolkit/dialogs/VKUNavServicesDialogs.h"

#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/MacRoman.h"

#include <QString>
#include <QUrl>

#include <array>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
// The kinds of file a dialog can narrow the choice to.
struct SKnownType
{
    FourCharCode fileType;
    SFileType type;
};
const std::array<SKnownType, 1> kKnownTypes = {{{MakeFourCharCode("RSet"), {"Railset", "rset"}}}};

std::vector<SFileType> TypesOf(FourCharCode fileType)
{
    for (const SKnownType& known : kKnownTypes) {
        if (known.fileType == fileType) {
            return {known.type};
        }
    }
    return {};
}
} // namespace

bool VKUNavServicesDialogs::AskChooseFile(fs::path& outFile, STextKey prompt, FourCharCode fileType)
{
    std::optional<fs::path> chosen =
        FileChooser::Get().ChooseFileToOpen(MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(prompt)),
                                            fileType == kAnyFileType ? std::vector<SFileType>() : TypesOf(fileType));
    if (!chosen) {
        return false;
    }
    outFile = *chosen;
    return true;
}

bool VKUNavServicesDialogs::AskChooseFileRef(fs::path& outFile, STextKey prompt, FourCharCode fileType)
{
    fs::path chosen;
    if (!AskChooseFile(chosen, prompt, fileType)) {
        return false;
    }
    std::error_code error;
    fs::path resolved = fs::canonical(chosen, error);
    if (error) {
        return false;
    }
    outFile = resolved;
    return true;
}

bool VKUNavServicesDialogs::AskSaveFileWithFormat(const std::string& defaultName, fs::path* outFile,
                                                  std::string* outURL, bool* outReplacing,
                                                  const std::vector<SFileType>& formats, std::int32_t& outFormatIndex)
{
    std::optional<SSaveChoice> choice = FileChooser::Get().ChooseFileToSave("", MacRoman::ToUtf8(defaultName), formats);
    if (!choice) {
        return false;
    }
    if (outFile != nullptr) {
        *outFile = choice->file;
    }
    if (outURL != nullptr) {
        FileSpecToURL(choice->file, *outURL);
    }
    if (outReplacing != nullptr) {
        std::error_code error;
        *outReplacing = fs::exists(choice->file, error);
    }
    // A chooser that cannot tell (the user never touched the format menu) means the first.
    const bool known = choice->formatIndex >= 0 && std::size_t(choice->formatIndex) < formats.size();
    outFormatIndex = known ? choice->formatIndex : 0;
    return true;
}

FourCharCode VKUNavServicesDialogs::FormatIndexToFileType(std::int32_t index)
{
    static constexpr std::array<FourCharCode, 5> kImageTypes = {MakeFourCharCode("PNGf"), MakeFourCharCode("JPEG"),
                                                                MakeFourCharCode("TIFF"), MakeFourCharCode("8BPS"),
                                                                MakeFourCharCode("PICT")};
    if (index < 0 || std::size_t(index) >= kImageTypes.size()) {
        VKUAlerts::ShowInternalError(
            UDisplayFormat::Format("Unsupported file format (%d) returned from Save dialog.", int(index)));
        return MakeFourCharCode("PICT");
    }
    return kImageTypes[std::size_t(index)];
}

OSErr VKUNavServicesDialogs::FileSpecToURL(const fs::path& fileSpec, std::string& outURL)
{
    outURL.clear();
    std::string name = fileSpec.filename().string();
    const bool isFolder = !name.empty() && name.back() == ':';
    if (isFolder) {
        name.pop_back();
    }
    fs::path folder = fileSpec.parent_path();
    const std::size_t lastColon = name.rfind(':');
    if (lastColon != std::string::npos) {
        const std::string steps = name.substr(0, lastColon);
        name.erase(0, lastColon + 1);
        std::size_t start = 0;
        while (start <= steps.size()) {
            const std::size_t end = std::min(steps.find(':', start), steps.size());
            if (end > start) {
                folder /= steps.substr(start, end - start);
            }
            start = end + 1;
        }
    }
    std::error_code error;
    const fs::path resolved = fs::canonical(folder.empty() ? fs::path(".") : folder, error);
    if (error || name.empty() || name == "." || name == ".." || !fs::is_directory(resolved, error)) {
        return fnfErr;
    }
    QString local = QString::fromStdString((resolved / name).string());
    if (isFolder) {
        local += QLatin1Char('/');
    }
    outURL = QUrl::fromLocalFile(local).toString(QUrl::FullyEncoded).toStdString();
    return noErr;
}
