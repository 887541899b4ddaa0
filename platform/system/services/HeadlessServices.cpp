#include "platform/system/services/CServiceRecorder.h"
#include "platform/system/services/IAlertService.h"
#include "platform/system/services/IFileChooser.h"
#include "platform/system/services/IIconPlotter.h"
#include "platform/system/services/IUrlOpener.h"

#include <cstdio>
#include <string>

namespace
{
std::string TypeList(const std::vector<SFileType>& types)
{
    std::string list;
    for (const SFileType& type : types) {
        list += (list.empty() ? "" : " ") + type.extension;
    }
    return list;
}

} // namespace

const char* AlertLevelName(EAlertLevel level)
{
    switch (level) {
    case EAlertLevel::Note:
        return "note";
    case EAlertLevel::Caution:
        return "caution";
    case EAlertLevel::Stop:
        return "stop";
    }
    return "note";
}

void CHeadlessAlertService::ShowAlert(EAlertLevel level, const std::string& title, const std::string& message)
{
    std::fprintf(stderr, "[%s] %s\n%s\n", AlertLevelName(level), title.c_str(), message.c_str());
    CServiceRecorder::Instance().Record({"alert", AlertLevelName(level), title, message});
}

bool CHeadlessAlertService::AskOKCancel(const std::string& title, const std::string& question)
{
    bool answer = CServiceRecorder::Instance().TakeAnswer();
    CServiceRecorder::Instance().Record({"ask", answer ? "ok" : "cancel", title, question});
    return answer;
}

bool CHeadlessAlertService::AskWithButtons(const std::string& title, const std::string& question,
                                           const std::string& button1, const std::string& button2)
{
    bool answer = CServiceRecorder::Instance().TakeAnswer();
    CServiceRecorder::Instance().Record({"ask", answer ? button1 : button2, title, question});
    return answer;
}

int CHeadlessAlertService::AskWithThreeButtons(const std::string& title, const std::string& question,
                                               const std::string& button1, const std::string& button2,
                                               const std::string& button3)
{
    CServiceRecorder& recorder = CServiceRecorder::Instance();
    const int answer = recorder.TakeAnswer() ? 1 : recorder.TakeAnswer() ? 2 : 3;
    recorder.Record({"ask", answer == 1 ? button1 : answer == 2 ? button2 : button3, title, question});
    return answer;
}

bool CHeadlessUrlOpener::OpenUrl(const std::string& url, TNotOpened)
{
    CServiceRecorder::Instance().Record({"url", "open", "", url});
    return true;
}

bool CHeadlessUrlOpener::OpenDocument(const std::filesystem::path& file, TNotOpened)
{
    CServiceRecorder::Instance().Record({"url", "document", "", file.string()});
    return true;
}

void CHeadlessIconPlotter::PlotIcon(std::int32_t iconId, const SRect32& box, std::int32_t transform,
                                    std::int32_t alignment, IDrawPort* port)
{
    if (!port) {
        return;
    }
    std::string where = "box " + std::to_string(box.top) + " " + std::to_string(box.left) + " " +
                        std::to_string(box.bottom) + " " + std::to_string(box.right) + " transform " +
                        std::to_string(transform) + " alignment " + std::to_string(alignment);
    CServiceRecorder::Instance().Record({"icon", "plot", std::to_string(iconId), where});
}

void RecordFileChoice(bool save, const std::string& prompt, const std::string& defaultName,
                      const std::vector<SFileType>& types, const std::filesystem::path* chosen)
{
    const std::string outcome = " -> " + (chosen != nullptr ? chosen->string() : std::string("cancelled"));
    CServiceRecorder::Instance().Record(
        {"chooser", save ? "save" : "open", prompt,
         save ? defaultName + " [" + TypeList(types) + "]" + outcome : TypeList(types) + outcome});
}

std::optional<std::filesystem::path> CHeadlessFileChooser::ChooseFileToOpen(const std::string& prompt,
                                                                            const std::vector<SFileType>& types)
{
    auto chosen = CServiceRecorder::Instance().TakeChosenFile();
    RecordFileChoice(false, prompt, "", types, chosen ? &chosen->first : nullptr);
    if (!chosen) {
        return std::nullopt;
    }
    return chosen->first;
}

std::optional<std::filesystem::path> CHeadlessFileChooser::ChooseFileToOpenIn(const std::string& prompt,
                                                                              const std::vector<SFileType>& types,
                                                                              const std::filesystem::path& folder)
{
    CServiceRecorder::Instance().Record({"chooser", "folder", prompt, folder.string()});
    return ChooseFileToOpen(prompt, types);
}

std::optional<SSaveChoice> CHeadlessFileChooser::ChooseFileToSaveIn(const std::string& prompt,
                                                                    const std::string& defaultName,
                                                                    const std::vector<SFileType>& formats,
                                                                    const std::filesystem::path& folder)
{
    CServiceRecorder::Instance().Record({"chooser", "folder", prompt, folder.string()});
    return ChooseFileToSave(prompt, defaultName, formats);
}

std::optional<SSaveChoice> CHeadlessFileChooser::ChooseFileToSave(const std::string& prompt,
                                                                  const std::string& defaultName,
                                                                  const std::vector<SFileType>& formats)
{
    auto chosen = CServiceRecorder::Instance().TakeChosenFile();
    RecordFileChoice(true, prompt, defaultName, formats, chosen ? &chosen->first : nullptr);
    if (!chosen) {
        return std::nullopt;
    }
    return SSaveChoice{chosen->first, chosen->second};
}
