/*
 * Reads a language file into a map from list id and item number to Mac Roman text, and keeps the
 * set the program uses at present. Load and LoadData make tokens of their input and pass them to
 * LoadTokens, which gathers the strings in local variables and moves them into the members only
 * when the whole file has passed; an error therefore leaves the set empty and not half filled.
 * Failures are raised on the token reader, where the callers find them through HasError. The
 * current set is constant and shared under a mutex, so it is replaced as a whole.
 */
#include "platform/system/CLanguageResources.h"

#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/CResourceTokens.h"
#include "platform/system/MacRoman.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <charconv>
#include <mutex>

namespace
{
using tStrings = std::map<std::pair<SInt16, SInt16>, std::string>;

// A decimal attribute within [min, max]; false when it is missing or is not one.
bool ReadNumber(const CResourceTokenReader& reader, std::string_view name, int min, int max, int& value)
{
    const std::optional<std::string_view> text = reader.Value(name);
    if (!text) {
        return false;
    }
    // Plain decimals directly; anything else as the XML reader's strings read numbers.
    int number = 0;
    bool ok = false;
    // Fewer than ten characters cannot overflow an int, so from_chars fails here only on a
    // misplaced minus sign, as in "1-2".
    if (!text->empty() && text->size() < 10 && text->find_first_not_of("-0123456789") == std::string_view::npos) {
        const auto [end, result] = std::from_chars(text->data(), text->data() + text->size(), number);
        ok = result == std::errc() && end == text->data() + text->size();
    }
    if (!ok) {
        // Takes what the short way left over: longer texts and other spellings such as "+5".
        number = QString::fromUtf8(text->data(), qsizetype(text->size())).toInt(&ok);
    }
    if (!ok || number < min || number > max) {
        return false;
    }
    value = number;
    return true;
}

void Fail(CResourceTokenReader& reader, const std::string& message)
{
    reader.RaiseError(message);
}

// One <strings id="..."> list; the reader stands on its start tag.
void ReadList(CResourceTokenReader& reader, tStrings& strings)
{
    int listId = 0;
    if (!ReadNumber(reader, "id", -32768, 32767, listId)) {
        Fail(reader, "a <strings> element lacks a valid id (a number from -32768 to 32767)");
        return;
    }
    while (reader.ReadNextStartElement()) {
        if (reader.Name() != "item") {
            reader.SkipCurrentElement();
            continue;
        }
        int item = 0;
        if (!ReadNumber(reader, "n", 1, 32767, item)) {
            Fail(reader, "an <item> of list " + std::to_string(listId) + " lacks a valid n (a number from 1 to 32767)");
            return;
        }
        const std::string text = reader.ReadElementText();
        // Checked before the text is used, so that a broken item is neither stored nor blamed for
        // its length.
        if (reader.HasError()) {
            return;
        }
        std::string macRoman = MacRoman::FromUtf8(text);
        // The limit counts characters after the conversion: an accented letter that takes two
        // bytes in the file counts as one here.
        if (macRoman.size() > CLanguageResources::kMaxItemLength) {
            Fail(reader, "item " + std::to_string(item) + " of list " + std::to_string(listId) + " is longer than " +
                             std::to_string(CLanguageResources::kMaxItemLength) + " characters");
            return;
        }
        // emplace leaves an existing entry alone and reports false. All lists go into one map, so
        // a repeated item is also found when its list id is used by two separate strings elements.
        if (!strings.emplace(std::make_pair(SInt16(listId), SInt16(item)), std::move(macRoman)).second) {
            Fail(reader, "item " + std::to_string(item) + " of list " + std::to_string(listId) + " appears twice");
            return;
        }
    }
}

// Made on first use, so that it is ready whenever the first caller comes, and not destroyed, as it
// guards a slot that is used until the very end.
std::mutex& CurrentMutex()
{
    static TNeverDestroyed<std::mutex> mutex;
    return *mutex;
}

std::shared_ptr<const CLanguageResources>& CurrentSlot()
{
    // Never destroyed: messages are looked up while the program ends.
    static TNeverDestroyed<std::shared_ptr<const CLanguageResources>> current{
        std::make_shared<const CLanguageResources>()};
    return *current;
}
} // namespace

bool CLanguageResources::Load(const std::filesystem::path& file, std::string* error)
{
    std::string problem;
    QFile in(QFile::decodeName(QByteArray(file.c_str())));
    if (!in.open(QIODevice::ReadOnly)) {
        // LoadTokens, which empties the set itself, is not reached on this path, so it is done
        // here.
        mLanguage.clear();
        mStrings.clear();
        problem = "cannot be opened (" + in.errorString().toStdString() + ")";
    } else {
        QByteArray data = in.readAll();
        if (in.error() != QFileDevice::NoError) {
            mLanguage.clear();
            mStrings.clear();
            problem = "cannot be read (" + in.errorString().toStdString() + ")";
        } else if (const std::string_view text(data.constData(), size_t(data.size()));
                   LoadTokens(CResourceTokens::ForFile(file, text), &problem)) {
            return true;
        } else {
            problem = "is damaged (" + problem + ")";
        }
    }
    if (error) {
        *error = "The language resource file \"" + file.string() + "\" " + problem + ".";
    }
    return false;
}

bool CLanguageResources::LoadData(std::string_view data, std::string* error)
{
    return LoadTokens(CResourceTokens::FromXml(data), error);
}

bool CLanguageResources::LoadTokens(const CResourceTokens& tokens, std::string* error)
{
    // Emptied first, so that a failed reload does not leave the strings of the former file in use.
    mLanguage.clear();
    mStrings.clear();

    CResourceTokenReader reader(tokens);
    std::string language;
    tStrings strings;
    bool sawRoot = false;
    while (!reader.AtEnd() && !reader.HasError()) {
        const CResourceTokens::EType token = reader.ReadNext();
        if (token == CResourceTokens::EType::DTD) {
            // Our own format needs none, and a document type could declare entities.
            Fail(reader, "a document type declaration is not allowed");
        } else if (token == CResourceTokens::EType::StartElement) {
            // The loop goes on after the root's end up to the end of the input, so a second root
            // element is met here and refused.
            if (sawRoot || reader.Name() != "qvresources") {
                Fail(reader, "the root element is not <qvresources>");
                break;
            }
            sawRoot = true;
            language = std::string(reader.Value("language").value_or(std::string_view()));
            while (reader.ReadNextStartElement()) {
                if (reader.Name() == "strings") {
                    ReadList(reader, strings);
                } else {
                    reader.SkipCurrentElement();
                }
            }
        }
    }
    if (!reader.HasError() && !sawRoot) {
        Fail(reader, "the file holds no <qvresources> element");
    }
    if (reader.HasError()) {
        if (error) {
            *error = "line " + std::to_string(reader.LineNumber()) + ": " + reader.ErrorString();
        }
        return false;
    }
    mLanguage = std::move(language);
    mStrings = std::move(strings);
    return true;
}

std::optional<std::string> CLanguageResources::GetString(int listId, int item) const
{
    // A number beyond 16 bits changes in the cast: 65537 would become 1 and find a wrong item, so
    // it is turned away first.
    if (listId != SInt16(listId) || item != SInt16(item)) {
        return std::nullopt;
    }
    auto it = mStrings.find(std::make_pair(SInt16(listId), SInt16(item)));
    if (it == mStrings.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::shared_ptr<const CLanguageResources> CLanguageResources::Current()
{
    std::lock_guard lock(CurrentMutex());
    // The shared_ptr is copied under the lock; the caller's copy keeps the set alive when
    // SetCurrent replaces it meanwhile.
    return CurrentSlot();
}

void CLanguageResources::SetCurrent(std::shared_ptr<const CLanguageResources> resources)
{
    if (!resources) {
        // The slot thus never holds null, and callers of Current can use the result without a
        // check.
        resources = std::make_shared<const CLanguageResources>();
    }
    std::lock_guard lock(CurrentMutex());
    CurrentSlot() = std::move(resources);
}
