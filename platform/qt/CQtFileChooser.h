#pragma once

#include "platform/system/services/IFileChooser.h"

#include <filesystem>

// The file dialogs as Qt's own (not the desktop's) file dialogs, run in a modal loop of the
// event loop service, so a test's script answers them and a script that runs out cancels.
// Saving over a file that exists asks through the alert service first; declining goes back to
// the dialog. Every request is recorded like the headless chooser's.
class CQtFileChooser : public IFileChooser
{
public:
    std::optional<std::filesystem::path> ChooseFileToOpen(const std::string& prompt,
                                                          const std::vector<SFileType>& types) override;
    std::optional<std::filesystem::path> ChooseFileToOpenIn(const std::string& prompt,
                                                            const std::vector<SFileType>& types,
                                                            const std::filesystem::path& folder) override;
    // The format index is that of the filter shown when the user confirmed: the first one
    // when the user never changed it.
    std::optional<SSaveChoice> ChooseFileToSave(const std::string& prompt, const std::string& defaultName,
                                                const std::vector<SFileType>& formats) override;
    std::optional<SSaveChoice> ChooseFileToSaveIn(const std::string& prompt, const std::string& defaultName,
                                                  const std::vector<SFileType>& formats,
                                                  const std::filesystem::path& folder) override;

    // For a test's script step: answers the file dialog that is up with the file (an empty
    // path cancels), first picking the filter with the index when it is 0 or more. Nothing
    // happens when no file dialog is up.
    static void AnswerDialog(const std::filesystem::path& file, int filterIndex = -1);
};
