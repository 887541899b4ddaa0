#pragma once

#include "foundation/VKUStr/STextKey.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CLanguageResources;

// Every alert of the two programs, read from their sources with the text keys it can show, for
// the tests that hold each program's alerts against its language files. An alert is a call of
// the alert functions (VKUAlerts, the alert service). Its keys are found where the source
// names them: in the call's arguments, in what a local variable it passes was given, and,
// for a parameter it passes, in the arguments of every call of the function (a function that
// hands a key on to an alert). An alert whose texts are keys (the ...Str functions) and whose
// keys cannot be traced so is reported as unresolved, never passed over.
namespace AlertSites
{
enum class EProgram
{
    Planner,
    LibraryEditor
};

// A source file by its path from the root of the source tree ("app/AppQuorvel.cpp").
struct SSource
{
    std::string path;
    std::string text;
};

// A text key an alert can show, where the source names it (the caller's place for a key
// handed to a function that shows it).
struct SKeyUse
{
    STextKey key{};
    // A run of texts picked by an index from this key on (STextKey::Plus).
    bool run = false;
    std::string name;
    std::string file;
    int line = 0;
};

// One call of an alert function.
struct SSite
{
    std::string file;
    int line = 0;
    std::string function;
    std::vector<SKeyUse> keys;
    // The key arguments whose keys could not be traced, each with why.
    std::vector<std::string> unresolved;
};

// The function (or the lambda kept in a variable) around a place of a source.
struct SFunction
{
    std::string name;
    bool lambda = false;
    // Where its name and its body start; its parameters' types and names in order.
    std::size_t nameAt = 0;
    std::size_t bodyAt = 0;
    std::vector<std::pair<std::string, std::string>> parameters;
};

// The headers and sources of the layers the programs are built from, under the root.
std::vector<SSource> ReadSourceTree(const std::filesystem::path& root);
// The source tree this test binary was built from.
std::filesystem::path SourceRoot();

// What is wrong with the alerts of the program, one line each, against its English and German
// files in the bundle ("en.qv" and "de.qv" for the planner, "en.kbe" and "de.kbe" for the
// library editor): also a language file that cannot be read, and no more than atLeast alerts
// found below the program's own folder (its sources were not read).
std::vector<std::string> ProgramFaults(EProgram program, const std::string& ownFolder, int atLeast);

class CAlertSites
{
public:
    explicit CAlertSites(std::vector<SSource> sources);

    const std::vector<SSite>& Sites() const { return mSites; }

    // Whether the program runs the code of a source file: its own folders, and the shared layers
    // but for the parts whose alerts only the layout planner can raise.
    static bool Runs(EProgram program, const std::string& file);

    // What is wrong with the alerts the program runs, one line each: a key argument not traced
    // to a key, a text its language files lack or hold empty, a text of code both programs run
    // that the library editor's files number otherwise.
    std::vector<std::string> Faults(EProgram program, const CLanguageResources& english,
                                    const CLanguageResources& german) const;

private:
    // A named key of an ids header (or of a class's or a source's own texts).
    struct SDeclaration
    {
        STextKey key{};
        std::size_t source = 0;
    };
    struct SResolved
    {
        std::vector<SKeyUse> keys;
        std::vector<std::string> unresolved;
    };

    void ReadDeclarations();
    void ReadSites();
    // The keys an expression names; the variables it names (keys, or any text unless keysOnly)
    // count with what they were given before limit (or before the expression).
    SResolved Resolve(std::size_t source, std::size_t begin, std::size_t end, bool keysOnly, int depth,
                      std::size_t limit = std::string::npos) const;
    void AddKeysOfParameter(std::size_t source, const SFunction& function, std::size_t parameter, bool keysOnly,
                            int depth, SResolved& into) const;
    void AddKeysOfLocal(std::size_t source, const SFunction& function, std::size_t at, const std::string& name,
                        bool keysOnly, int depth, SResolved& into) const;
    const SDeclaration* FindKey(std::size_t source, const std::string& name) const;
    std::vector<std::int16_t> RunItems(EProgram program, STextKey first, const CLanguageResources& english) const;

    struct SFile
    {
        std::string path;
        std::string text;
        // The text with comments and the insides of literals blanked, of the same length.
        std::string code;
        std::set<std::string> scopes;
    };
    std::vector<SFile> mFiles;
    std::multimap<std::string, SDeclaration> mKeys;
    std::vector<SSite> mSites;
};
} // namespace AlertSites
