#include "platform/system/CLanguageResources.h"

#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/MacRoman.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <mutex>

namespace
{
using tStrings = std::map<std::pair<SInt16, SInt16>, std::string>;

// A decimal attribute within [min, max]; false when it is missing or is not one.
bool ReadNumber(const QXmlStreamReader& reader, QLatin1StringView name, int min, int max, int& value)
{
    bool ok = false;
    int number = reader.attributes().value(name).toInt(&ok);
    if (!ok || number < min || number > max) {
        return false;
    }
    value = number;
    return true;
}

void Fail(QXmlStreamReader& reader, const std::string& message)
{
    reader.raiseError(QString::fromStdString(message));
}

// One <strings id="..."> list; the reader stands on its start tag.
void ReadList(QXmlStreamReader& reader, tStrings& strings)
{
    int listId = 0;
    if (!ReadNumber(reader, QLatin1StringView("id"), -32768, 32767, listId)) {
        Fail(reader, "a <strings> element lacks a valid id (a number from -32768 to 32767)");
        return;
    }
    while (reader.readNextStartElement()) {
        if (reader.name() != u"item") {
            reader.skipCurrentElement();
            continue;
        }
        int item = 0;
        if (!ReadNumber(reader, QLatin1StringView("n"), 1, 32767, item)) {
            Fail(reader, "an <item> of list " + std::to_string(listId) + " lacks a valid n (a number from 1 to 32767)");
            return;
        }
        QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (reader.hasError()) {
            return;
        }
        std::string macRoman = MacRoman::FromUtf8(text.toStdString());
        std::string where = "item " + std::to_string(item) + " of list " + std::to_string(listId);
        if (macRoman.size() > CLanguageResources::kMaxItemLength) {
            Fail(reader,
                 where + " is longer than " + std::to_string(CLanguageResources::kMaxItemLength) + " characters");
            return;
        }
        if (!strings.emplace(std::make_pair(SInt16(listId), SInt16(item)), std::move(macRoman)).second) {
            Fail(reader, where + " appears twice");
            return;
        }
    }
}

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
        mLanguage.clear();
        mStrings.clear();
        problem = "cannot be opened (" + in.errorString().toStdString() + ")";
    } else {
        QByteArray data = in.readAll();
        if (in.error() != QFileDevice::NoError) {
            mLanguage.clear();
            mStrings.clear();
            problem = "cannot be read (" + in.errorString().toStdString() + ")";
        } else if (LoadData(std::string_view(data.constData(), size_t(data.size())), &problem)) {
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
    mLanguage.clear();
    mStrings.clear();

    QXmlStreamReader reader(QByteArray::fromRawData(data.data(), qsizetype(data.size())));
    std::string language;
    tStrings strings;
    bool sawRoot = false;
    while (!reader.atEnd() && !reader.hasError()) {
        QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD) {
            // Our own format needs none, and a document type could declare entities.
            Fail(reader, "a document type declaration is not allowed");
        } else if (token == QXmlStreamReader::StartElement) {
            if (sawRoot || reader.name() != u"qvresources") {
                Fail(reader, "the root element is not <qvresources>");
                break;
            }
            sawRoot = true;
            language = reader.attributes().value(QLatin1StringView("language")).toString().toStdString();
            while (reader.readNextStartElement()) {
                if (reader.name() == u"strings") {
                    ReadList(reader, strings);
                } else {
                    reader.skipCurrentElement();
                }
            }
        }
    }
    if (!reader.hasError() && !sawRoot) {
        Fail(reader, "the file holds no <qvresources> element");
    }
    if (reader.hasError()) {
        if (error) {
            *error = "line " + std::to_string(reader.lineNumber()) + ": " + reader.errorString().toStdString();
        }
        return false;
    }
    mLanguage = std::move(language);
    mStrings = std::move(strings);
    return true;
}

std::optional<std::string> CLanguageResources::GetString(int listId, int item) const
{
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
    return CurrentSlot();
}

void CLanguageResources::SetCurrent(std::shared_ptr<const CLanguageResources> resources)
{
    if (!resources) {
        resources = std::make_shared<const CLanguageResources>();
    }
    std::lock_guard lock(CurrentMutex());
    CurrentSlot() = std::move(resources);
}
