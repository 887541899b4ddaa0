#pragma once

#include "platform/framework/ResourceFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class CLanguageResources;
class CResourceTokens;

// The reader of a program's layout file ("Language Support/layouts.qv" and its siblings):
// the window layouts, menus, menu bars, colour tables and text traits, in XML
// (docs/language-resources.md). The file is checked whole before anything of it is used:
// every class id and implementation id against the registrar (so the program registers its
// classes first), every attribute against its class, every reference to a pane, layout,
// menu, colour table or text traits, and every text key against the language file the
// texts are taken from. A file with any fault gives nothing at all, so no window is ever
// half built from it.
class CLayoutResources
{
public:
    // What is wrong with a refused file: the line, the resource the fault lies in
    // ("layout 600", "menu 129"; empty outside any), and what.
    struct SError
    {
        std::int32_t line = 0;
        std::string where{};
        std::string what{};
    };

    // Reads a layout file's bytes; fileName only names it in messages. Null when anything
    // is wrong, error then says what.
    static std::shared_ptr<const SResourceFile> Read(std::string_view data, const std::string& fileName,
                                                     const CLanguageResources& texts, SError* error = nullptr);
    // The same for a file's tokens.
    static std::shared_ptr<const SResourceFile> Read(const CResourceTokens& tokens, const std::string& fileName,
                                                     const CLanguageResources& texts, SError* error = nullptr);
    // The same for a file; one that cannot be read is a fault of line 0.
    static std::shared_ptr<const SResourceFile> ReadFile(const std::filesystem::path& file,
                                                         const CLanguageResources& texts, SError* error = nullptr);

    // The message for a refused file, naming the file, the line and the resource.
    static std::string Describe(const std::string& fileName, const SError& error);

    // How deep objects may nest in a layout (windows in views in views ...).
    static constexpr int kMaxNesting = 64;
};
