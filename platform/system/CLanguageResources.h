#pragma once

#include "platform/system/MacTypes.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class CResourceTokens;

// The texts of one language resource file ("Language Support/en.qv" and its siblings):
// numbered string lists whose items are handed out as Mac Roman, the model's encoding.
// The file is XML in UTF-8 (docs/language-resources.md); elements the reader does not
// know (menus, window layouts) are passed over.
class CLanguageResources
{
public:
    // The longest item a string list may hold, in Mac Roman characters.
    static constexpr size_t kMaxItemLength = 255;

    // Reads the file. A file that cannot be read or is damaged leaves no strings at all,
    // returns false and, when error is given, says what is wrong with it (UTF-8).
    bool Load(const std::filesystem::path& file, std::string* error = nullptr);
    // The same for the file's bytes.
    bool LoadData(std::string_view data, std::string* error = nullptr);
    // The same for the file's tokens.
    bool LoadTokens(const CResourceTokens& tokens, std::string* error = nullptr);

    // Item (counted from 1) of a string list, in Mac Roman; nothing when there is none.
    // List ids and item numbers are 16-bit; any other number finds nothing.
    std::optional<std::string> GetString(int listId, int item) const;

    // The language the file names ("en", "de"), empty when it names none.
    const std::string& Language() const { return mLanguage; }
    bool IsEmpty() const { return mStrings.empty(); }

    // The set the program selected at start-up; an empty set until one is selected.
    // Safe to call from any thread; the set handed out stays valid while it is held.
    static std::shared_ptr<const CLanguageResources> Current();
    // Makes the given set the current one; null selects an empty set (tests reset with it).
    static void SetCurrent(std::shared_ptr<const CLanguageResources> resources);

private:
    std::string mLanguage;
    std::map<std::pair<SInt16, SInt16>, std::string> mStrings;
};
