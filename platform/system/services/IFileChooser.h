#pragma once

#include "platform/framework/TService.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A kind of file a chooser offers: its name for the user (UTF-8) and its file-name
// extension without the dot ("rset"). Files are recognised by their contents; the extension
// only filters what the dialog shows first.
struct SFileType
{
    std::string name;
    std::string extension;
};

// Where the user picked a file to save and, when several formats were offered, which one
// (an index into them; -1 when the user never picked one).
struct SSaveChoice
{
    std::filesystem::path file;
    int formatIndex = -1;
};

// The file dialogs: choosing one file to open and choosing where to save one. Prompts and
// names are UTF-8. Nothing (std::nullopt) means the user cancelled.
class IFileChooser
{
public:
    virtual ~IFileChooser() = default;
    // No types: every file may be chosen.
    virtual std::optional<std::filesystem::path> ChooseFileToOpen(const std::string& prompt,
                                                                  const std::vector<SFileType>& types) = 0;
    // The same, the dialog showing the folder first (one that does not exist: wherever the
    // dialog would show). Choosers without folders ignore it.
    virtual std::optional<std::filesystem::path> ChooseFileToOpenIn(const std::string& prompt,
                                                                    const std::vector<SFileType>& types,
                                                                    const std::filesystem::path& folder)
    {
        return ChooseFileToOpen(prompt, types);
    }
    // The formats fill the dialog's format menu, in order.
    virtual std::optional<SSaveChoice> ChooseFileToSave(const std::string& prompt, const std::string& defaultName,
                                                        const std::vector<SFileType>& formats) = 0;
    // The same, the dialog showing the folder first, so that a bare name is saved there (one
    // that does not exist: wherever the dialog would show).
    virtual std::optional<SSaveChoice> ChooseFileToSaveIn(const std::string& prompt, const std::string& defaultName,
                                                          const std::vector<SFileType>& formats,
                                                          const std::filesystem::path& folder)
    {
        return ChooseFileToSave(prompt, defaultName, formats);
    }
};

// Headless: records the request ("chooser", "open" or "save", the prompt, then the types
// or the default name) and answers with the next file queued in the recorder; with none
// queued the user "cancelled". Nothing ever blocks.
class CHeadlessFileChooser : public IFileChooser
{
public:
    std::optional<std::filesystem::path> ChooseFileToOpen(const std::string& prompt,
                                                          const std::vector<SFileType>& types) override;
    // Records the folder ("chooser", "folder", the prompt, the folder) before the request.
    std::optional<std::filesystem::path> ChooseFileToOpenIn(const std::string& prompt,
                                                            const std::vector<SFileType>& types,
                                                            const std::filesystem::path& folder) override;
    std::optional<SSaveChoice> ChooseFileToSave(const std::string& prompt, const std::string& defaultName,
                                                const std::vector<SFileType>& formats) override;
    // Records the folder as ChooseFileToOpenIn does.
    std::optional<SSaveChoice> ChooseFileToSaveIn(const std::string& prompt, const std::string& defaultName,
                                                  const std::vector<SFileType>& formats,
                                                  const std::filesystem::path& folder) override;
};

using FileChooser = TService<IFileChooser, CHeadlessFileChooser>;

// What every chooser records of a request: "chooser", "open" or "save", the prompt, then the
// types (after the default name, for a save) and the file chosen or "cancelled" (null).
void RecordFileChoice(bool save, const std::string& prompt, const std::string& defaultName,
                      const std::vector<SFileType>& types, const std::filesystem::path* chosen);
