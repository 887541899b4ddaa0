/*
 * Reads the project's C++ sources as text, finds the calls that raise alerts, works out which text
 * keys each call can show, and reports keys whose English or German text is missing or empty.
 * ReadSourceTree supplies the files; the CAlertSites constructor blanks them, collects the key
 * declarations and then the call sites, in that order, because resolving a call looks its names up
 * among the declarations. Resolve, AddKeysOfParameter and AddKeysOfLocal call one another to
 * follow a key back through variables and callers. Faults then judges the collected sites for one
 * program. Positions are offsets that hold in both a file's text and its blanked code.
 */
#include "AlertSites.h"

#include "Source/Layouts/LayoutIds.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/Program.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string_view>
#include <utility>

namespace fs = std::filesystem;

namespace AlertSites
{
namespace
{
// The folders of the layers the programs are built from.
constexpr const char* kLayerFolders[] = {"foundation", "platform", "Source", "ui", "output", "app", "editor"};

// The alert functions' own definitions, which hand their parameters on.
constexpr std::string_view kAlertsSource = "foundation/VKUAlerts/VKUAlerts.cpp";

// The parts of the shared layers whose alerts only the layout planner raises: the library
// editor opens, edits and saves no layout, reads and writes no stock, has no railset folder
// and no planner preferences, links no printing and has no window with a link control.
constexpr const char* kPlannerParts[] = {"Source/Layouts/",
                                         "Source/Stock/",
                                         "Source/Preferences/",
                                         "Source/TrackLibraries/CRailsetFolder.",
                                         "Source/BuildingBlocks/Legacy/CWSLegacyImporter.",
                                         "Source/Elements/Algorithms/UConnectRails.",
                                         "ui/toolkit/printing/",
                                         "ui/toolkit/controls/CSmartURLCtrl."};

// How deep a key is followed through the parameters and variables that hand it on.
constexpr int kMaxDepth = 6;

// Who owns a source file, judged by its path. Shared is what remains when no program's folder
// matches, so a new program folder must be added to LayerOf or its files count for both programs.
enum class ELayer
{
    Shared,
    Planner,
    LibraryEditor
};

// Expects a path relative to the source root with forward slashes, as ReadSourceTree writes it. Of
// the ui folder just the canvas belongs to the planner: "ui/canvas/X.cpp" gives Planner,
// "ui/toolkit/X.cpp" gives Shared. The finer split by kPlannerParts is left to Runs, so keys
// declared in those parts still count as shared in FindKey.
ELayer LayerOf(const std::string& file)
{
    if (file.starts_with("editor/")) {
        return ELayer::LibraryEditor;
    }
    if (file.starts_with("app/") || file.starts_with("output/") || file.starts_with("ui/canvas/")) {
        return ELayer::Planner;
    }
    return ELayer::Shared;
}

// An alert function and its arguments that are texts: keys for the ...Str functions.
struct SAlertFunction
{
    // Compared with the whole identifier at the call, so "ShowAlert" does not match a call of
    // "ShowAlertStr".
    std::string_view name;
    // When set, each text argument must lead to a key, and one that is missing or leads to none is
    // reported. When not set, a literal text is as good as a key, so keys are collected where they
    // are found and nothing unresolved is reported.
    bool keyed;
    // Zero-based argument positions. A plain function may list more than a call passes; the
    // surplus is ignored.
    std::vector<std::size_t> texts;
};

// VKUAlerts' functions; a plain alert's format arguments may be texts too.
const SAlertFunction kAlertFunctions[] = {
    {"ShowAlertStr", true, {0, 1}},     {"ShowAlertStrWhenTextsLoaded", true, {0, 1}},
    {"AskOKCancelStr", true, {0, 1}},   {"AskWithButtonsStr", true, {0, 1, 2, 3}},
    {"ShowFileAlertStr", true, {0, 1}}, {"ShowAlert", false, {0, 1, 2, 3, 4, 5, 6, 7}},
    {"AskOKCancel", false, {0, 1}},     {"AskWithButtons", false, {0, 1, 2, 3}},
    {"ShowFileAlert", false, {0, 1}},
};
// The alert service's, called directly.
const SAlertFunction kServiceFunctions[] = {
    {"ShowAlert", false, {1, 2}},
    {"AskOKCancel", false, {0, 1}},
    {"AskWithButtons", false, {0, 1, 2, 3}},
    {"AskWithThreeButtons", false, {0, 1, 2, 3, 4}},
};

// Two keys are the same when both list and item agree; the item number alone says nothing, since
// lists may use the same numbers.
bool Contains(std::span<const STextKey> keys, STextKey key)
{
    return std::any_of(keys.begin(), keys.end(),
                       [key](const STextKey& k) { return k.list == key.list && k.item == key.item; });
}

// The cast matters: std::isalnum is undefined for a negative char, which a byte of a non-ASCII
// character in the sources can be.
bool IsWord(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Returns a view into the caller's characters, so the underlying string must outlive the result. A
// text of nothing but blanks gives an empty view.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// The text on one line, blanks run together, for a message.
std::string OneLine(std::string_view text)
{
    // Trimming first means that no blank can end the line, as the last character added is not a
    // blank. An argument written over two lines, "a,\n    b", becomes "a, b".
    std::string line;
    for (char c : Trimmed(text)) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!line.empty() && line.back() != ' ') {
                line += ' ';
            }
        } else {
            line += c;
        }
    }
    return line;
}

// Makes a source and its header comparable: "ui/A.cpp" and "ui/A.h" both give "ui/A". A path
// without a dot comes back whole, as rfind then returns npos.
std::string Stem(const std::string& path)
{
    return path.substr(0, path.rfind('.'));
}

// Counts from 1 by the line breaks before the offset. It may be given the blanked code, because
// Blanked keeps each line break in its place.
int LineOf(const std::string& code, std::size_t at)
{
    return int(std::count(code.begin(), code.begin() + std::ptrdiff_t(at), '\n')) + 1;
}

// The form used in messages: list 7 and item 12 give "7/12".
std::string KeyName(STextKey key)
{
    return std::to_string(key.list) + "/" + std::to_string(key.item);
}

// The source with comments and the insides of string and character literals blanked, so that
// neither a word in a comment nor a bracket in a text is taken for code. Line breaks stay.
std::string Blanked(const std::string& text)
{
    // The copy keeps the length of the text, as characters are overwritten and none removed.
    // ReadSites relies on this when it finds an argument in the code and quotes it from the text
    // at the same offsets.
    std::string code = text;
    const auto blank = [&code](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < code.size(); ++i) {
            if (code[i] != '\n') {
                code[i] = ' ';
            }
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // The zero stands in after the last character, so a slash at the end of the file starts no
        // comment and nothing is read past the end.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '/' && next == '/') {
            const std::size_t end = text.find('\n', i);
            blank(i, end == std::string::npos ? text.size() : end);
            i = end == std::string::npos ? text.size() : end;
        } else if (c == '/' && next == '*') {
            const std::size_t end = text.find("*/", i + 2);
            const std::size_t to = end == std::string::npos ? text.size() : end + 2;
            blank(i, to);
            // A raw literal needs its own branch because quotes and backslashes inside it mean
            // nothing special. The R must stand alone as a word; an R that ends a longer name does
            // not count here.
            i = to;
        } else if (c == '"' && i > 0 && text[i - 1] == 'R' && (i < 2 || !IsWord(text[i - 2]))) {
            const std::size_t open = text.find('(', i);
            // The closing mark includes the literal's delimiter. For R"x(a)x" the text between
            // quote and bracket is "x", so the search is for )x" and a plain )" inside the literal
            // does not end it.
            const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
            const std::size_t end = open == std::string::npos ? std::string::npos : text.find(close, open);
            // This is the place of the closing quote itself, which stays in the code; scanning
            // goes on just behind it.
            const std::size_t to = end == std::string::npos ? text.size() : end + close.size() - 1;
            blank(i + 1, to);
            i = to + 1;
        } else if (c == '"' || (c == '\'' && (i == 0 || !IsWord(text[i - 1])))) {
            std::size_t j = i + 1;
            // A backslash skips the character after it, so an escaped quote does not end the
            // literal. Stopping at the line break keeps an unpaired quote from blanking the lines
            // below.
            while (j < text.size() && text[j] != c && text[j] != '\n') {
                j += text[j] == '\\' ? 2 : 1;
            }
            // Just the inside is blanked. The quotes that remain keep a literal argument from
            // looking like an empty one to Split.
            blank(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return code;
}

// The bracket that closes the one at open, or npos.
std::size_t Closing(const std::string& code, std::size_t open)
{
    // The code must be blanked and have an opening bracket at open, which brings the depth to 1.
    // All three kinds share one depth without a check that they pair up: from the first bracket of
    // "(a[1], {2})" the depth returns to 0 at the last one.
    int depth = 0;
    for (std::size_t i = open; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) {
                return i;
            }
        }
    }
    return std::string::npos;
}

// The bracket that opens the one at close, or npos.
std::size_t Opening(const std::string& code, std::size_t close)
{
    int depth = 0;
    // The index starts one too high because the condition lowers it before the body runs. This way
    // the first character read is the one at close, and the unsigned index stops after 0 without
    // wrapping.
    for (std::size_t i = close + 1; i-- > 0;) {
        const char c = code[i];
        if (c == ')' || c == ']' || c == '}') {
            ++depth;
        } else if (c == '(' || c == '[' || c == '{') {
            if (--depth == 0) {
                return i;
            }
        }
    }
    return std::string::npos;
}

// Just after the last character before at that is not blank.
std::size_t BackOverBlanks(const std::string& code, std::size_t at)
{
    // The result is one past a character, so callers look at code[result - 1]. It is 0 when there
    // are just blanks before, which callers must rule out before they index.
    while (at > 0 && std::isspace(static_cast<unsigned char>(code[at - 1]))) {
        --at;
    }
    return at;
}

// The result may be code.size() when nothing but blanks follows, so it has to be checked before it
// is used as an index.
std::size_t OverBlanks(const std::string& code, std::size_t at)
{
    while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at]))) {
        ++at;
    }
    return at;
}

// The start of the name (with its qualifiers, or a destructor's tilde) that ends at end.
std::size_t NameStart(const std::string& code, std::size_t end)
{
    // Returns end itself when no name stands there, which callers see as an empty name. From the
    // end of "void CFoo::Bar" it goes back to the C of "CFoo::Bar".
    std::size_t start = end;
    while (start > 0 && (IsWord(code[start - 1]) || code[start - 1] == ':' || code[start - 1] == '~')) {
        --start;
    }
    return start;
}

// Half-open offsets: end is the first place after the part, so the length is end - begin. They fit
// a file's code and its text alike.
struct SRange
{
    std::size_t begin;
    std::size_t end;
};

// The arguments (or parameters) between the bracket at open and its partner, split at the
// commas outside brackets; with angles, for the parameters' template types.
std::vector<SRange> Split(const std::string& code, std::size_t open, bool angles = false)
{
    // Stays empty when the bracket has no partner, just as for an empty pair of brackets; callers
    // cannot tell the two apart.
    std::vector<SRange> parts;
    const std::size_t close = Closing(code, open);
    if (close == std::string::npos) {
        return parts;
    }
    int depth = 0;
    std::size_t begin = open + 1;
    for (std::size_t i = open + 1; i < close; ++i) {
        const char c = code[i];
        // Angles count as brackets on request alone, because in a call's arguments '<' may be a
        // comparison. For parameters, "std::map<int, int> m, int n" then splits into two parts and
        // not three.
        if (c == '(' || c == '[' || c == '{' || (angles && c == '<')) {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}' || (angles && c == '>')) {
            --depth;
        } else if (c == ',' && depth == 0) {
            parts.push_back({begin, i});
            begin = i + 1;
        }
    }
    // "()" gives no part. Once a comma was seen the last part is kept even when blank, so that
    // positions match the commas.
    if (!Trimmed(std::string_view(code).substr(begin, close - begin)).empty() || !parts.empty()) {
        parts.push_back({begin, close});
    }
    return parts;
}

// Whether the arguments are a declaration's parameters ("STextKey text"), not a call's.
bool DeclaresParameters(const std::string& code, const std::vector<SRange>& arguments)
{
    // A type, at least one blank, '*' or '&', then a name and perhaps a default. A lone name such
    // as "text" has no such second word and does not match. One matching argument marks the whole
    // list as a declaration.
    static const std::regex parameter(
        R"(^\s*(?:const\s+)?[A-Za-z_][\w:]*(?:\s*<[^()]*>)?[\s*&]+[A-Za-z_]\w*\s*(?:=[\s\S]*)?$)");
    // "new Foo" or "return x" also has the shape of a type and a name, so these words are ruled
    // out separately.
    static const std::regex notAType(R"(^\s*(?:new|delete|return|throw)\b)");
    return std::any_of(arguments.begin(), arguments.end(), [&code](const SRange& argument) {
        const std::string text = code.substr(argument.begin, argument.end - argument.begin);
        return std::regex_match(text, parameter) && !std::regex_search(text, notAType);
    });
}

// Words in an expression that cannot be a key or a variable. Resolve passes over them, which
// spares a search for a declaration of, say, "true" or "static_cast".
bool IsKeyword(std::string_view word)
{
    static const std::set<std::string_view> keywords{
        "int",      "char",        "bool",       "double", "float", "long",  "short",   "unsigned", "signed",
        "const",    "static_cast", "const_cast", "auto",   "true",  "false", "nullptr", "this",     "reinterpret_cast",
        "sizeof",   "return",      "new",        "delete", "if",    "else",  "std",     "void",     "static",
        "constexpr"};
    return keywords.count(word) != 0;
}
// Whether a variable of the type can hold a key, or any text of an alert unless keysOnly.
bool Carries(std::string_view type, bool keysOnly)
{
    // Looks for parts of the type's spelling, so "const STextKey&" and "std::string_view" both
    // count. "auto" is accepted in either mode, because the spelling does not show what it stands
    // for.
    const auto has = [type](std::string_view word) { return type.find(word) != std::string_view::npos; };
    return has("STextKey") || has("auto") || (!keysOnly && (has("string") || has("char")));
}
} // namespace

std::filesystem::path SourceRoot()
{
    // ReadSourceTree's layer folders and the paths in the messages are relative to this folder.
    return QV_SOURCE_DIR;
}

// Returns one message per fault, and an empty list when all is well. The planner's and the library
// editor's texts come from separate files in the same folder, so a run checks one program against
// its own two languages.
std::vector<std::string> ProgramFaults(EProgram program, const std::string& ownFolder, int atLeast)
{
    const bool planner = program == EProgram::Planner;
    const std::filesystem::path folder = Program::BundleDir() / "Language Support";
    CLanguageResources english;
    CLanguageResources german;
    std::string error;
    for (auto [texts, name] :
         {std::pair{&english, planner ? "en.qv" : "en.kbe"}, std::pair{&german, planner ? "de.qv" : "de.kbe"}}) {
        if (!texts->Load(folder / name, &error)) {
            // Without both languages the check says nothing useful, so a load error is returned
            // alone, before the sources are read.
            return {std::string(name) + ": " + error};
        }
    }
    const CAlertSites alerts(ReadSourceTree(SourceRoot()));
    const auto& sites = alerts.Sites();
    const auto own =
        std::count_if(sites.begin(), sites.end(), [&](const SSite& site) { return site.file.starts_with(ownFolder); });
    std::vector<std::string> faults = alerts.Faults(program, english, german);
    // Guards against a check that passes because nothing was read: with no sources there are no
    // sites and thus no other faults. The count must exceed atLeast, so with 10 expected, 10 sites
    // are a fault and 11 are not. It counts the sites below ownFolder whether or not they have
    // keys.
    if (own <= atLeast) {
        faults.push_back(std::to_string(own) + " alerts found below " + ownFolder + ", more than " +
                         std::to_string(atLeast) + " expected: the sources were not read");
    }
    return faults;
}

// Gives each source with its path relative to root. A layer folder that does not exist is skipped
// silently, so a wrong root yields an empty list; ProgramFaults notices that by its count.
std::vector<SSource> ReadSourceTree(const std::filesystem::path& root)
{
    std::vector<SSource> sources;
    for (const char* folder : kLayerFolders) {
        if (!fs::is_directory(root / folder)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& file = entry.path();
            if (!entry.is_regular_file() || (file.extension() != ".cpp" && file.extension() != ".h")) {
                continue;
            }
            // Binary mode keeps the bytes as they are in the file, without line end conversion.
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // The generic form has forward slashes on each platform, which the prefix tests in
            // LayerOf and Runs and the comparison with include lines depend on.
            sources.push_back({fs::relative(file, root).generic_string(), text.str()});
        }
    }
    // The directory iterator's order is unspecified; sorting makes the order of sites and faults
    // the same on each run.
    std::sort(sources.begin(), sources.end(), [](const SSource& a, const SSource& b) { return a.path < b.path; });
    return sources;
}

CAlertSites::CAlertSites(std::vector<SSource> sources)
{
    for (SSource& source : sources) {
        std::string code = Blanked(source.text);
        // The namespaces and classes the file opens, for the keys named with a qualifier.
        std::set<std::string> scopes;
        std::istringstream words(code);
        std::string word;
        std::string previous;
        while (words >> word) {
            if (previous == "namespace" || previous == "class" || previous == "struct") {
                // A bracket or colon may be glued to the name: "Foo{" and "Foo:" are both cut to
                // "Foo". An "enum class" gets in as well, since the word before its name is
                // "class".
                scopes.insert(word.substr(0, word.find_first_of("{:;")));
            }
            previous = word;
        }
        // The text is moved away here, so the blanked code and the scopes have to be made before.
        // From now on a file is known by its index in mFiles.
        mFiles.push_back({std::move(source.path), std::move(source.text), std::move(code), std::move(scopes)});
    }
    // Both steps need the complete mFiles: a key, its list and its maker may be declared in
    // different files, and a call may name keys of a file that comes later in the order.
    ReadDeclarations();
    ReadSites();
}

// A program's own folder settles the question. A shared file runs in both programs unless it lies
// in a planner part: "Source/Stock/X.cpp" runs in the planner alone, "foundation/X.cpp" in both.
bool CAlertSites::Runs(EProgram program, const std::string& file)
{
    switch (LayerOf(file)) {
    case ELayer::Planner:
        return program == EProgram::Planner;
    case ELayer::LibraryEditor:
        return program == EProgram::LibraryEditor;
    case ELayer::Shared:
        break;
    }
    const bool plannerOnly = std::any_of(std::begin(kPlannerParts), std::end(kPlannerParts),
                                         [&file](const char* part) { return file.starts_with(part); });
    return !plannerOnly || program == EProgram::Planner;
}

// The ids headers' keys: "constexpr STextKey NAME = MAKER(ITEM);", "NAME{LIST, ITEM}" and
// "NAME = STextKey{LIST, ITEM}", the lists and makers named as they are declared.
void CAlertSites::ReadDeclarations()
{
    // Takes in each constant of this type, whether it is a list or not. That does no harm, because
    // constants are looked up by the name a key or maker uses.
    static const std::regex list(R"(constexpr\s+std::int16_t\s+(\w+)\s*=\s*(-?\d+)\s*;)");
    // The back reference demands that the parameter itself is returned as the item. Group 1 is the
    // maker's name and group 3 the list it fills in.
    static const std::regex maker(
        R"(^constexpr\s+STextKey\s+(\w+)\s*\(\s*std::int16_t\s+(\w+)\s*\)\s*\{\s*return\s+STextKey\s*\{\s*(\w+)\s*,\s*\2\s*\})");
    // Group 1 is the key's name. Then either groups 2 and 3 match, a maker and its item, or groups
    // 4 and 5, a list and its item; the code below tells the forms apart by whether group 2
    // matched.
    static const std::regex key(
        R"(constexpr\s+STextKey\s+(\w+)\s*(?:=\s*(\w+)\s*\(\s*(-?\d+)\s*\)|=?\s*(?:STextKey\s*)?\{\s*([\w:]+)\s*,\s*(-?\d+)\s*\}))");
    // Several files may declare a list of the same name, so each number is kept with the index of
    // its file and listOf chooses among them.
    std::multimap<std::string, std::pair<std::int16_t, std::size_t>> lists;
    std::map<std::string, std::string> makers;
    std::vector<std::pair<std::size_t, std::string>> keyLines;
    for (std::size_t source = 0; source < mFiles.size(); ++source) {
        const std::string& code = mFiles[source].code;
        std::istringstream lines(code);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.find("constexpr") == std::string::npos) {
                continue;
            }
            std::smatch match;
            if (std::regex_search(line, match, list)) {
                lists.emplace(match[1], std::make_pair(std::int16_t(std::stoi(match[2])), source));
            }
            // Key lines are just set aside here. They can be read once all files have been through
            // the loop, as the list or maker they name may be declared in a later file. A key has
            // to stand on one line to be found.
            if (line.find("STextKey") != std::string::npos) {
                keyLines.emplace_back(source, line);
            }
        }
        for (std::size_t at = code.find("constexpr STextKey"); at != std::string::npos;
             at = code.find("constexpr STextKey", at + 1)) {
            std::smatch match;
            // A maker's body may be on the lines below its head, so it is matched in a stretch of
            // code and not line by line. The pattern is anchored to the start of the stretch; a
            // maker that does not reach its item within 240 characters is not recognised.
            const std::string window = code.substr(at, 240);
            if (std::regex_search(window, match, maker)) {
                makers[match[1]] = match[3];
            }
        }
    }
    // A list by its name: the one declared beside the key, else the only one of that name.
    const auto listOf = [&lists](const std::string& name, std::size_t source) -> std::optional<std::int16_t> {
        // Just the part after the last colon counts, so "Ids::kList" is looked up as "kList"; the
        // qualifier plays no role in the choice.
        const std::string last = name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
        const auto [from, to] = lists.equal_range(last);
        for (auto it = from; it != to; ++it) {
            if (it->second.second == source) {
                return it->second.first;
            }
        }
        if (std::distance(from, to) == 1) {
            return from->second.first;
        }
        // Several lists of that name and none beside the key: the number would be a guess, so the
        // key is left out of mKeys.
        return std::nullopt;
    };
    for (const auto& [source, line] : keyLines) {
        std::smatch match;
        if (!std::regex_search(line, match, key)) {
            continue;
        }
        // Stays empty when the maker or the list is unknown, and the key is then not recorded.
        // With a list kList = 7, both "kA{kList, 12}" and "kA = Make(12)", where Make fills in
        // kList, are stored as kA with 7/12.
        std::optional<std::int16_t> listId;
        int item = 0;
        if (match[2].matched) {
            const auto found = makers.find(match[2]);
            if (found != makers.end()) {
                listId = listOf(found->second, source);
            }
            item = std::stoi(match[3]);
        } else {
            listId = listOf(match[4], source);
            item = std::stoi(match[5]);
        }
        if (listId) {
            mKeys.emplace(match[1], SDeclaration{STextKey{*listId, std::int16_t(item)}, source});
        }
    }
}

namespace
{
// The function whose body opens at brace; none for the block of a statement, a class or a
// namespace.
std::optional<SFunction> FunctionOfBlock(const std::string& code, std::size_t brace)
{
    static const std::set<std::string_view> qualifiers{"const", "override", "noexcept", "mutable", "final"};
    static const std::set<std::string_view> statements{"if", "for", "while", "switch", "catch"};
    std::size_t end = BackOverBlanks(code, brace);
    // The qualifiers and a trailing return type after the parameters.
    while (end > 0 && IsWord(code[end - 1])) {
        const std::size_t start = NameStart(code, end);
        const std::size_t before = BackOverBlanks(code, start);
        if (qualifiers.count(std::string_view(code).substr(start, end - start)) != 0) {
            end = before;
        } else if (before >= 2 && code.compare(before - 2, 2, "->") == 0) {
            // In "-> int {" the word is the return type; going on before the arrow leads back to
            // the closing bracket of the parameters.
            end = BackOverBlanks(code, before - 2);
        } else {
            // Another word right before the brace, such as "else", "do" or the name of a class or
            // namespace, means that this is no function body.
            return std::nullopt;
        }
    }
    // Each pass looks at one bracketed list. It repeats for a constructor's initialisers: for
    // "A::A(int x) : mB(x), mC(0) {" it goes over mC(0), then mB(x), and returns A::A with the
    // parameter x.
    while (end > 0 && code[end - 1] == ')') {
        const std::size_t open = Opening(code, end - 1);
        if (open == std::string::npos) {
            return std::nullopt;
        }
        std::vector<std::pair<std::string, std::string>> parameters;
        for (const SRange& part : Split(code, open, true)) {
            std::string_view text = Trimmed(std::string_view(code).substr(part.begin, part.end - part.begin));
            // The default value is cut off first, since the name is then the last word. "const
            // std::string& s = t" gives the type "const std::string&" and the name "s". For an
            // unnamed "int" the type is empty, so Carries turns it down.
            text = Trimmed(text.substr(0, text.find('=')));
            std::size_t start = text.size();
            while (start > 0 && IsWord(text[start - 1])) {
                --start;
            }
            parameters.emplace_back(Trimmed(text.substr(0, start)), text.substr(start));
        }
        const std::size_t nameEnd = BackOverBlanks(code, open);
        if (nameEnd > 0 && code[nameEnd - 1] == ']') {
            // A lambda, named by the variable that keeps it.
            const std::size_t capture = Opening(code, nameEnd - 1);
            const std::size_t assign = capture == std::string::npos ? 0 : BackOverBlanks(code, capture);
            // A lambda that is not assigned, for example one passed straight to a call, gets an
            // empty name. It is still returned, so that its parameters hide outer names;
            // AddKeysOfParameter reports that its calls cannot be found.
            if (assign == 0 || code[assign - 1] != '=') {
                return SFunction{std::string(), true, 0, brace + 1, parameters};
            }
            const std::size_t variableEnd = BackOverBlanks(code, assign - 1);
            const std::size_t variable = NameStart(code, variableEnd);
            return SFunction{code.substr(variable, variableEnd - variable), true, variable, brace + 1, parameters};
        }
        const std::size_t nameStart = NameStart(code, nameEnd);
        const std::string name = code.substr(nameStart, nameEnd - nameStart);
        // "if (...) {" has the shape of a function with parameters, so the statement words are
        // sorted out by name.
        if (name.empty() || statements.count(name) != 0) {
            return std::nullopt;
        }
        // A member initialised before a constructor's body: the constructor is further back.
        const std::size_t before = BackOverBlanks(code, nameStart);
        // A comma or a single colon before the name marks an initialiser; a double colon does not.
        // The next pass starts at the end of what stands before that mark.
        if (before > 0 &&
            (code[before - 1] == ',' || (code[before - 1] == ':' && (before < 2 || code[before - 2] != ':')))) {
            end = BackOverBlanks(code, before - 1);
            continue;
        }
        return SFunction{name, false, nameStart, brace + 1, parameters};
    }
    // No bracketed list directly before the brace: a bare block, for instance.
    return std::nullopt;
}

// The innermost function around a place.
std::optional<SFunction> EnclosingFunction(const std::string& code, std::size_t at)
{
    // Counts blocks that were closed before the place, so that their opening braces are skipped
    // and a function that ended earlier is not mistaken for the enclosing one. An open block that
    // is no function, such as a loop's, just leads further out. Inside a lambda the lambda is
    // found, not the function around it.
    int nesting = 0;
    for (std::size_t i = at; i-- > 0;) {
        if (code[i] == '}') {
            ++nesting;
        } else if (code[i] == '{' && nesting > 0) {
            --nesting;
        } else if (code[i] == '{') {
            if (std::optional<SFunction> function = FunctionOfBlock(code, i)) {
                return function;
            }
        }
    }
    return std::nullopt;
}
} // namespace

// Needs mKeys to be filled. Each call found becomes a site, even one without keys, because
// ProgramFaults counts the sites to see whether the sources were read.
void CAlertSites::ReadSites()
{
    // These match a whole argument, as in "kTitle.list" and "kTitle.item", and capture the key's
    // name.
    static const std::regex integerList(R"(^([\w:]+)\s*\.\s*list$)");
    static const std::regex integerItem(R"(^([\w:]+)\s*\.\s*item$)");
    for (std::size_t source = 0; source < mFiles.size(); ++source) {
        const SFile& file = mFiles[source];
        if (file.path == kAlertsSource) {
            continue;
        }
        const std::string& code = file.code;
        // Quotes from the original text, since in the blanked code a literal would show up as
        // empty quotes.
        const auto argumentText = [&file](const SRange& range) {
            return OneLine(std::string_view(file.text).substr(range.begin, range.end - range.begin));
        };
        // Every call "VKUAlerts::F(" and "AlertService::Get().F(" of an alert function.
        for (const auto& [prefix, functions] :
             {std::pair{std::string_view("VKUAlerts::"), std::span<const SAlertFunction>(kAlertFunctions)},
              std::pair{std::string_view("AlertService::Get()"), std::span<const SAlertFunction>(kServiceFunctions)}}) {
            for (std::size_t at = code.find(prefix); at != std::string::npos; at = code.find(prefix, at + 1)) {
                // A word character or colon in front means that the prefix is the tail of a longer
                // name.
                if (at > 0 && (IsWord(code[at - 1]) || code[at - 1] == ':')) {
                    continue;
                }
                std::size_t name = at + prefix.size();
                // The service's prefix ends with the call of Get, so a dot has to follow. Blanks
                // around it are allowed because a chained call may go on in the next line.
                if (prefix.back() == ')') {
                    name = OverBlanks(code, name);
                    if (name >= code.size() || code[name] != '.') {
                        continue;
                    }
                    name = OverBlanks(code, name + 1);
                }
                std::size_t nameEnd = name;
                while (nameEnd < code.size() && IsWord(code[nameEnd])) {
                    ++nameEnd;
                }
                const std::size_t open = OverBlanks(code, nameEnd);
                const auto function = std::find_if(functions.begin(), functions.end(), [&](const SAlertFunction& f) {
                    return f.name == std::string_view(code).substr(name, nameEnd - name);
                });
                if (function == functions.end() || open >= code.size() || code[open] != '(') {
                    continue;
                }
                const std::vector<SRange> arguments = Split(code, open);
                // A declaration of the function looks like a call up to its bracket and would
                // otherwise be reported for naming no key.
                if (DeclaresParameters(code, arguments)) {
                    continue;
                }
                SSite site{file.path, LineOf(code, at), std::string(prefix) + std::string(function->name), {}, {}};
                std::smatch match;
                const std::string first = arguments.empty() ? std::string() : argumentText(arguments.front());
                if (function->keyed && std::regex_match(first, match, integerList)) {
                    // A list and its items by number: each item must be of the list's key's list.
                    const SDeclaration* listKey = FindKey(source, match[1]);
                    // The list takes position 0, so the items start at 1 and there can be as many
                    // as the function has texts. For texts {0, 1} the arguments 1 and 2 are items,
                    // and anything after them is not looked at.
                    for (std::size_t i = 1; i < arguments.size() && i <= function->texts.size(); ++i) {
                        const std::string text = argumentText(arguments[i]);
                        std::smatch item;
                        const SDeclaration* itemKey =
                            std::regex_match(text, item, integerItem) ? FindKey(source, item[1]) : nullptr;
                        if (listKey == nullptr || itemKey == nullptr) {
                            // A bare number or a name that FindKey does not know cannot be
                            // checked, so it is reported and not passed over.
                            site.unresolved.push_back(first + ", " + text + ": not a named list and item");
                        } else if (itemKey->key.list != listKey->key.list) {
                            // The alert takes list and item separately, so an item of another list
                            // would fetch whatever text has that number in the list given.
                            site.unresolved.push_back(text + " is an item of list " +
                                                      std::to_string(itemKey->key.list) + ", shown from list " +
                                                      std::to_string(listKey->key.list));
                        } else {
                            site.keys.push_back({itemKey->key, false, item[1], file.path, site.line});
                        }
                    }
                } else {
                    for (const std::size_t index : function->texts) {
                        if (index >= arguments.size()) {
                            if (function->keyed) {
                                site.unresolved.push_back("argument " + std::to_string(index + 1) + " is missing");
                            }
                            continue;
                        }
                        // Starts the search at depth 0. A keyed function passes keysOnly, so
                        // variables that hold strings are not followed for it.
                        SResolved resolved =
                            Resolve(source, arguments[index].begin, arguments[index].end, function->keyed, 0);
                        if (function->keyed) {
                            // Resolve passes over names it cannot place. An argument that yields
                            // neither a key nor a reason would vanish from the check, so it is
                            // reported here.
                            if (resolved.keys.empty() && resolved.unresolved.empty()) {
                                resolved.unresolved.push_back(argumentText(arguments[index]) + ": names no key");
                            }
                            // For a plain alert these notes are dropped, as a text that does not
                            // come from a key is normal there; the keys that were found are still
                            // kept.
                            site.unresolved.insert(site.unresolved.end(), resolved.unresolved.begin(),
                                                   resolved.unresolved.end());
                        }
                        site.keys.insert(site.keys.end(), resolved.keys.begin(), resolved.keys.end());
                    }
                }
                mSites.push_back(std::move(site));
            }
        }
    }
}

// The keys an expression names: keys by their names, the keys handed to a parameter it names
// by every call of its function, and those given to a local variable it names before.
CAlertSites::SResolved CAlertSites::Resolve(std::size_t source, std::size_t begin, std::size_t end, bool keysOnly,
                                            int depth, std::size_t limit) const
{
    SResolved resolved;
    const std::string& code = mFiles[source].code;
    // Taken once for the start of the expression; its parameters and body are where the names
    // below are looked up. None at namespace scope, where just declared keys can be resolved.
    const std::optional<SFunction> function = EnclosingFunction(code, begin);
    for (std::size_t i = begin; i < end;) {
        // Starts at the first character of a word alone. Literals have been blanked, so words
        // inside a text are not met.
        if (!(std::isalpha(static_cast<unsigned char>(code[i])) || code[i] == '_') || (i > 0 && IsWord(code[i - 1]))) {
            ++i;
            continue;
        }
        std::size_t last = i;
        // A double colon continues the name and a single one ends it. So "ok ? kA:kB" gives three
        // names, and the keys of both branches are collected, since either may be shown.
        while (last < end && (IsWord(code[last]) || (code[last] == ':' && last + 1 < end && code[last + 1] == ':'))) {
            last += code[last] == ':' ? 2 : 1;
        }
        const std::string name = code.substr(i, last - i);
        const std::size_t before = BackOverBlanks(code, i);
        const bool member =
            before > 0 && (code[before - 1] == '.' || (before > 1 && code.compare(before - 2, 2, "->") == 0));
        const std::size_t after = OverBlanks(code, last);
        // A called function's name is skipped but its arguments are not, because scanning goes on
        // right behind the name: "Format(kA)" still yields kA.
        const bool called = after < end && code[after] == '(';
        const std::size_t at = i;
        i = last;
        if (member || called || IsKeyword(name) || name.starts_with("std::")) {
            continue;
        }
        if (const SDeclaration* key = FindKey(source, name)) {
            // ".Plus" right after the key marks it as the first of a run of texts. Faults then
            // checks the items RunItems gives and not the one item alone.
            const bool run = code.compare(after, 5, ".Plus") == 0;
            resolved.keys.push_back({key->key, run, name, mFiles[source].path, LineOf(code, at)});
            continue;
        }
        // Keys were tried first, so one named directly counts at any depth. The limit ends a
        // search that would otherwise go round forever, for example through a function that hands
        // its parameter on to itself.
        if (depth >= kMaxDepth || !function) {
            continue;
        }
        const auto parameter = std::find_if(function->parameters.begin(), function->parameters.end(),
                                            [&name](const auto& p) { return p.second == name; });
        if (parameter != function->parameters.end()) {
            if (Carries(parameter->first, keysOnly)) {
                AddKeysOfParameter(source, *function, std::size_t(parameter - function->parameters.begin()), keysOnly,
                                   depth, resolved);
            }
        } else {
            // Assignments count up to the use or up to limit, whichever comes first. In "text =
            // text + x" the limit is the place of the assignment, so the second "text" looks at
            // earlier assignments and not at its own.
            AddKeysOfLocal(source, *function, std::min(at, limit), name, keysOnly, depth, resolved);
        }
    }
    return resolved;
}

// Finds the function's calls by name and resolves the argument at the parameter's position in each
// caller, one level deeper. What cannot be followed goes into unresolved, so that a keyed alert in
// a helper is not taken as checked when its callers are unknown.
void CAlertSites::AddKeysOfParameter(std::size_t source, const SFunction& function, std::size_t parameter,
                                     bool keysOnly, int depth, SResolved& into) const
{
    const SFile& defined = mFiles[source];
    const std::string described = function.name.empty() ? "a lambda" : function.name;
    const std::string where = defined.path + ":" + described;
    if (function.name.empty()) {
        into.unresolved.push_back(function.parameters[parameter].second + " of " + where +
                                  ": its calls cannot be found");
        return;
    }
    const std::size_t qualified = function.name.rfind("::");
    // "ns::CFoo::Bar" is split into the name "Bar" and the owner "CFoo", as callers rarely write
    // the full qualifier.
    const std::string name = qualified == std::string::npos ? function.name : function.name.substr(qualified + 2);
    std::string owner;
    if (qualified != std::string::npos) {
        const std::string scope = function.name.substr(0, qualified);
        owner = scope.substr(scope.rfind("::") == std::string::npos ? 0 : scope.rfind("::") + 2);
    }
    // Decides where calls are looked for. A function with an owner or one defined in a header can
    // be called from any file; a free function of a source file and a named lambda are looked for
    // in files of the same stem alone.
    const bool member = !function.lambda && (!owner.empty() || defined.path.ends_with(".h"));
    int calls = 0;
    for (std::size_t caller = 0; caller < mFiles.size(); ++caller) {
        const SFile& file = mFiles[caller];
        const bool beside = Stem(file.path) == Stem(defined.path);
        if (!beside && !member) {
            continue;
        }
        const std::string& code = file.code;
        for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
            if ((at > 0 && IsWord(code[at - 1])) ||
                (at + name.size() < code.size() && IsWord(code[at + name.size()]))) {
                continue;
            }
            // The definition is not a call of itself. The sum gives the place of the last part of
            // the name: with "CFoo::Bar" at 100 it is 100 + 9 - 3 = 106, where "Bar" starts.
            if (caller == source && at == function.nameAt + function.name.size() - name.size()) {
                continue;
            }
            const std::size_t open = OverBlanks(code, at + name.size());
            if (open >= code.size() || code[open] != '(') {
                continue;
            }
            const std::size_t before = BackOverBlanks(code, at);
            bool accepted = false;
            if (before >= 2 && code.compare(before - 2, 2, "::") == 0) {
                const std::size_t scopeStart = NameStart(code, before - 2);
                const std::string scope = code.substr(scopeStart, before - 2 - scopeStart);
                // A qualified call counts when the last part of its qualifier is the owner, so
                // "COther::Bar(" is not taken for "CFoo::Bar".
                accepted = member && !owner.empty() &&
                           scope.substr(scope.rfind("::") == std::string::npos ? 0 : scope.rfind("::") + 2) == owner;
            } else if (before >= 1 &&
                       (code[before - 1] == '.' || (before >= 2 && code.compare(before - 2, 2, "->") == 0))) {
                // The object's type is not known from the text, so a call through an object is
                // accepted by name for each member function.
                accepted = member;
            } else {
                // An unqualified call is accepted just from the function's own source or header,
                // where the name most likely means this function.
                accepted = beside;
            }
            const std::vector<SRange> arguments = Split(code, open);
            if (!accepted || DeclaresParameters(code, arguments)) {
                continue;
            }
            // Counted before the argument is looked at, so a call that relies on the default is
            // not also reported as no call found.
            ++calls;
            const std::string call = file.path + ":" + std::to_string(LineOf(code, at));
            if (parameter >= arguments.size()) {
                into.unresolved.push_back(function.parameters[parameter].second + " of " + where +
                                          " is left to its default at " + call);
                continue;
            }
            SResolved given =
                Resolve(caller, arguments[parameter].begin, arguments[parameter].end, keysOnly, depth + 1);
            // An argument may be a name that leads nowhere or lie beyond the depth limit. Naming
            // the call here shows which caller has to be looked at.
            if (given.keys.empty() && given.unresolved.empty()) {
                given.unresolved.push_back(function.parameters[parameter].second + " of " + where +
                                           " is given no key at " + call);
            }
            into.keys.insert(into.keys.end(), given.keys.begin(), given.keys.end());
            into.unresolved.insert(into.unresolved.end(), given.unresolved.begin(), given.unresolved.end());
        }
    }
    // Without this the parameter would give neither keys nor notes, and a helper whose calls are
    // written in an unexpected way would go unnoticed.
    if (calls == 0) {
        into.unresolved.push_back(function.parameters[parameter].second + " of " + where + ": no call of it found");
    }
}

void CAlertSites::AddKeysOfLocal(std::size_t source, const SFunction& function, std::size_t at, const std::string& name,
                                 bool keysOnly, int depth, SResolved& into) const
{
    const std::string& code = mFiles[source].code;
    // Its declaration in the body: a type before the name; followed only where it can carry one.
    bool declared = false;
    for (std::size_t found = code.find(name, function.bodyAt); found != std::string::npos && found < at && !declared;
         found = code.find(name, found + 1)) {
        // The search starts just after the body's opening brace, so there is a non-blank character
        // before each find and the index minus one is valid here and below.
        const std::size_t before = BackOverBlanks(code, found);
        if (IsWord(code[found - 1]) || (found + name.size() < code.size() && IsWord(code[found + name.size()])) ||
            !(IsWord(code[before - 1]) || code[before - 1] == '&' || code[before - 1] == '*' ||
              code[before - 1] == '>')) {
            continue;
        }
        // Goes back to the nearest of these characters, which begins the declaration. The opening
        // bracket is among them for variables declared in the head of a loop or condition: in "for
        // (auto key" the type is "auto".
        std::size_t statement = before;
        while (statement > function.bodyAt &&
               std::string_view(";{}(").find(code[statement - 1]) == std::string_view::npos) {
            --statement;
        }
        const std::string_view type = std::string_view(code).substr(statement, before - statement);
        // "return text" looks like a type followed by a name, so it is passed over and the search
        // goes on.
        if (type.find("return") != std::string_view::npos) {
            continue;
        }
        // A variable of another type, such as the bool in "ok ? kA : kB", ends the search;
        // following it would gather keys that have nothing to do with the text.
        if (!Carries(type, keysOnly)) {
            return;
        }
        declared = true;
    }
    // Not declared in this body, so it is a member, a global or a name of an enclosing function.
    // It is left without a note; callers of Resolve report an argument that ends up with nothing.
    if (!declared) {
        return;
    }
    // Each "name = ..." and "name += ..." before, to the end of its statement.
    for (std::size_t found = code.find(name, function.bodyAt); found != std::string::npos && found < at;
         found = code.find(name, found + 1)) {
        if (IsWord(code[found - 1]) || (found + name.size() < code.size() && IsWord(code[found + name.size()]))) {
            continue;
        }
        // After a dot, an arrow or a colon the name belongs to another object or scope and is not
        // this variable.
        const std::size_t before = BackOverBlanks(code, found);
        if (code[before - 1] == '.' || code[before - 1] == ':' || code[before - 1] == '>') {
            continue;
        }
        std::size_t op = OverBlanks(code, found + name.size());
        if (op + 1 >= code.size()) {
            continue;
        }
        // "name ==" is a comparison and falls through to the continue. The declaration's own "name
        // = value" is taken like a later assignment, and assignments in different branches are all
        // collected, since each may be the one that runs.
        if (code.compare(op, 2, "+=") == 0) {
            op += 2;
        } else if (code[op] == '=' && code[op + 1] != '=') {
            op += 1;
        } else {
            continue;
        }
        std::size_t statementEnd = op;
        int nesting = 0;
        // A semicolon inside brackets, as in a lambda's body, does not end the statement. A
        // closing bracket with no partner does: in "if (key = Next(a))" the value ends before the
        // last bracket.
        while (statementEnd < code.size() && (nesting > 0 || code[statementEnd] != ';')) {
            if (code[statementEnd] == '(' || code[statementEnd] == '[' || code[statementEnd] == '{') {
                ++nesting;
            } else if (code[statementEnd] == ')' || code[statementEnd] == ']' || code[statementEnd] == '}') {
                if (--nesting < 0) {
                    break;
                }
            }
            ++statementEnd;
        }
        // Only what was given before this statement counts for a name it uses itself.
        const SResolved given = Resolve(source, op, std::min(statementEnd, code.size()), keysOnly, depth + 1, found);
        into.keys.insert(into.keys.end(), given.keys.begin(), given.keys.end());
        into.unresolved.insert(into.unresolved.end(), given.unresolved.begin(), given.unresolved.end());
    }
}

// A key by its name as the source writes it: among the keys the source's layer sees (its own
// program's and the shared layers'), by its qualifier's namespace or class, else the one the
// source, its own header or a header it includes declares.
const CAlertSites::SDeclaration* CAlertSites::FindKey(std::size_t source, const std::string& name) const
{
    // Splits "ns::Ids::kA" into the name "kA" and the scope "Ids". The pointer returned points
    // into mKeys, so mKeys must not be rebuilt while it is in use.
    const std::size_t qualified = name.rfind("::");
    const std::string last = qualified == std::string::npos ? name : name.substr(qualified + 2);
    std::string scope;
    if (qualified != std::string::npos) {
        const std::string qualifier = name.substr(0, qualified);
        scope = qualifier.substr(qualifier.rfind("::") == std::string::npos ? 0 : qualifier.rfind("::") + 2);
    }
    const ELayer layer = LayerOf(mFiles[source].path);
    std::vector<const SDeclaration*> candidates;
    const auto [from, to] = mKeys.equal_range(last);
    for (auto it = from; it != to; ++it) {
        const SFile& declaring = mFiles[it->second.source];
        const ELayer declared = LayerOf(declaring.path);
        // The two programs may give the same name to different keys, so the other program's are
        // left out. For a shared source just the keys of shared files remain.
        if (declared != ELayer::Shared && declared != layer) {
            continue;
        }
        if (!scope.empty() && declaring.scopes.count(scope) == 0) {
            continue;
        }
        candidates.push_back(&it->second);
    }
    // Holds when all candidates mean the same list and item, in which case it does not matter
    // which is taken. It reads the vector by reference and is used again after the erase below.
    const auto alike = [&candidates] {
        return std::all_of(candidates.begin(), candidates.end(), [&candidates](const SDeclaration* d) {
            return d->key.list == candidates.front()->key.list && d->key.item == candidates.front()->key.item;
        });
    };
    if (candidates.empty()) {
        return nullptr;
    }
    if (alike()) {
        return candidates.front();
    }
    // The include lines are looked for in the original text, because Blanked empties the quotes
    // and with them the path.
    const std::string& text = mFiles[source].text;
    const auto near = [&](const SDeclaration* d) {
        const std::string& path = mFiles[d->source].path;
        return Stem(path) == Stem(mFiles[source].path) || text.find("#include \"" + path + "\"") != std::string::npos;
    };
    candidates.erase(
        std::remove_if(candidates.begin(), candidates.end(), [&](const SDeclaration* d) { return !near(d); }),
        candidates.end());
    // Still different keys: nullptr, so the name counts as unknown rather than as a key picked by
    // chance.
    return !candidates.empty() && alike() ? candidates.front() : nullptr;
}

// The items of a run of texts from its first: up to the next item of its list that the
// program's ids headers name (each text has one name, so the items between are the run's),
// else as far as the English texts go on.
std::vector<std::int16_t> CAlertSites::RunItems(EProgram program, STextKey first,
                                                const CLanguageResources& english) const
{
    // Ordered, because upper_bound below needs the next greater item.
    std::set<int> named;
    for (const auto& [name, declaration] : mKeys) {
        const STextKey key = declaration.key;
        if (key.list != first.list) {
            continue;
        }
        const ELayer layer = LayerOf(mFiles[declaration.source].path);
        const bool editorOnly = Contains(kLibraryEditorTexts, key);
        // Leaves out names of the other program, which would cut the run short at a number that
        // means something else here. For the library editor, shared names in the list
        // kProgramTexts count just when they are in kLibraryEditorTexts or kBothProgramsTexts.
        const bool owned = program == EProgram::Planner
                               ? layer != ELayer::LibraryEditor && !editorOnly
                               : layer == ELayer::LibraryEditor || editorOnly || Contains(kBothProgramsTexts, key) ||
                                     (layer == ELayer::Shared && key.list != kProgramTexts);
        if (owned) {
            named.insert(key.item);
        }
    }
    // A run has at least its first item, even if that text is missing, so Faults can report it.
    // With a first item 40 and the next name at 45 the run is 40 to 44. With no later name and
    // English texts up to 42, it is 40 to 42.
    int end = first.item + 1;
    if (const auto next = named.upper_bound(first.item); next != named.end()) {
        end = *next;
    } else {
        while (english.GetString(first.list, end)) {
            ++end;
        }
    }
    std::vector<std::int16_t> items;
    for (int item = first.item; item < end; ++item) {
        items.push_back(std::int16_t(item));
    }
    return items;
}

// Checks the sites and keys the program runs, in both languages. Messages start with the place of
// the alert and also name the place of the key, which may be in another file when a helper was
// followed.
std::vector<std::string> CAlertSites::Faults(EProgram program, const CLanguageResources& english,
                                             const CLanguageResources& german) const
{
    std::vector<std::string> faults;
    std::set<std::string> seen;
    // One key can reach an alert by several paths, which would repeat the message. The set drops
    // repeats while the vector keeps the order of first finds.
    const auto add = [&faults, &seen](std::string fault) {
        if (seen.insert(fault).second) {
            faults.push_back(std::move(fault));
        }
    };
    for (const SSite& site : mSites) {
        if (!Runs(program, site.file)) {
            continue;
        }
        const std::string where = site.file + ":" + std::to_string(site.line) + " " + site.function + ": ";
        for (const std::string& unresolved : site.unresolved) {
            add(where + unresolved);
        }
        for (const SKeyUse& use : site.keys) {
            // A shared helper can be called by either program's files. A key that a caller in
            // "editor/" hands over is not checked against the planner's texts.
            if (!Runs(program, use.file)) {
                continue;
            }
            const std::string named =
                use.name + " (" + KeyName(use.key) + ", " + use.file + ":" + std::to_string(use.line) + ")";
            const bool bothRun = Runs(EProgram::Planner, use.file) && Runs(EProgram::LibraryEditor, use.file);
            const bool editorOnly = Contains(kLibraryEditorTexts, use.key);
            // Shared code may name a key that is meant for the library editor alone; the planner's
            // files need not have it.
            if (bothRun && editorOnly && program == EProgram::Planner) {
                continue;
            }
            // The same number in this list can mean another text in the library editor's files. A
            // lookup could then succeed with the wrong text, so the key must be listed explicitly,
            // and the lookup is skipped once this is reported.
            if (bothRun && program == EProgram::LibraryEditor && use.key.list == kProgramTexts && !editorOnly &&
                !Contains(kBothProgramsTexts, use.key)) {
                add(where + named +
                    " is shown by code both programs run, but the library editor's files number their shared "
                    "list apart: it must be one of kBothProgramsTexts");
                continue;
            }
            const std::vector<std::int16_t> items =
                use.run ? RunItems(program, use.key, english) : std::vector<std::int16_t>{use.key.item};
            for (const std::int16_t item : items) {
                for (const CLanguageResources* language : {&english, &german}) {
                    const std::optional<std::string> text = language->GetString(use.key.list, item);
                    const std::string which = KeyName(STextKey{use.key.list, item});
                    if (!text) {
                        add(where + which + " of " + named + " is missing in the " + language->Language() + " texts");
                    } else if (Trimmed(*text).empty()) {
                        // A text of blanks alone counts as empty too: the lookup succeeds, but the
                        // alert would have nothing to show.
                        add(where + which + " of " + named + " is empty in the " + language->Language() + " texts");
                    }
                }
            }
        }
    }
    return faults;
}
} // namespace AlertSites
