#include "platform/system/CPreferencesStore.h"

#include "platform/framework/CSafeFileWriter.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/framework/URegularFile.h"
#include "platform/system/Program.h"
#include "platform/system/UPreferencesFormat.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QVariant>

#include <cerrno>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
using TValues = UPreferencesFormat::TValues;

QVariant ToVariant(const CPreferencesStore::TValue& value)
{
    struct SVisitor
    {
        QVariant operator()(bool v) const { return QVariant(v); }
        QVariant operator()(std::int32_t v) const { return QVariant(static_cast<int>(v)); }
        QVariant operator()(std::int8_t v) const { return QVariant::fromValue(static_cast<qint8>(v)); }
        QVariant operator()(const std::string& v) const { return QVariant(QString::fromStdString(v)); }
        QVariant operator()(const CPreferencesStore::TData& v) const
        {
            return QVariant(QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size())));
        }
    };
    return std::visit(SVisitor{}, value);
}

std::optional<CPreferencesStore::TValue> FromVariant(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
        return static_cast<std::int32_t>(value.toInt());
    case QMetaType::SChar:
        return static_cast<std::int8_t>(value.value<qint8>());
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return CPreferencesStore::TData(bytes.cbegin(), bytes.cend());
    }
    default:
        return std::nullopt;
    }
}

bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

struct SPendingWrites
{
    std::mutex mutex;
    std::map<std::string, std::map<std::string, CPreferencesStore::TValue>> domains;
    // The domain of the reading session that lives, and its file's values once read (empty
    // when the domain has no file).
    std::optional<std::string> sessionDomain;
    std::optional<TValues> sessionValues;
};

// The values of the domain's file, read by this program's own reader: an open by name would
// wait for a writer when a named pipe stands under the file's name. None when the file is
// missing; nothing when something else than a regular file stands there (it holds no
// preferences) or the file cannot be read.
std::optional<TValues> ReadDomainValues(const fs::path& file)
{
    URegularFile::EOpened opened = URegularFile::EOpened::kCannotOpen;
    std::error_code error;
    const std::optional<std::string> bytes = URegularFile::ReadWhole(file, opened, error);
    if (!bytes) {
        if (opened == URegularFile::EOpened::kCannotOpen && error == std::errc::no_such_file_or_directory) {
            return TValues();
        }
        return std::nullopt;
    }
    QBuffer buffer;
    buffer.setData(bytes->data(), static_cast<qsizetype>(bytes->size()));
    buffer.open(QIODevice::ReadOnly);
    TValues values;
    UPreferencesFormat::ReadPreferences(buffer, values);
    return values;
}

// The values a read finds in the domain's file; where it holds none, the defaults stay.
TValues ReadDomainFile(const fs::path& file)
{
    return file.empty() ? TValues() : ReadDomainValues(file).value_or(TValues());
}

SPendingWrites& Pending()
{
    // Never destroyed: preferences are read while the program ends.
    static TNeverDestroyed<SPendingWrites> pending;
    return *pending;
}
} // namespace

fs::path CPreferencesStore::DomainFile(const std::string& domain, bool create)
{
    if (!IsPlainFileName(domain)) {
        return {};
    }
    fs::path folder = Program::PreferencesFolder(create);
    return folder.empty() ? fs::path() : folder / (domain + ".conf");
}

std::optional<CPreferencesStore::TValue> CPreferencesStore::Read(const std::string& domain, const std::string& key)
{
    if (key.empty()) {
        return std::nullopt;
    }
    std::lock_guard lock(Pending().mutex);
    if (auto found = Pending().domains.find(domain); found != Pending().domains.end()) {
        if (auto value = found->second.find(key); value != found->second.end()) {
            return value->second;
        }
    }
    TValues own;
    const TValues* values = &own;
    if (Pending().sessionDomain == domain) {
        if (!Pending().sessionValues) {
            Pending().sessionValues = ReadDomainFile(DomainFile(domain, false));
        }
        values = &*Pending().sessionValues;
    } else {
        own = ReadDomainFile(DomainFile(domain, false));
    }
    const auto found = values->find(QString::fromStdString(key));
    return found != values->end() ? FromVariant(*found) : std::nullopt;
}

void CPreferencesStore::Write(const std::string& domain, const std::string& key, TValue value)
{
    if (key.empty() || !IsPlainFileName(domain)) {
        return;
    }
    std::lock_guard lock(Pending().mutex);
    Pending().domains[domain][key] = std::move(value);
}

bool CPreferencesStore::Sync(const std::string& domain)
{
    std::lock_guard lock(Pending().mutex);
    fs::path file = DomainFile(domain, true);
    if (file.empty()) {
        return false;
    }
    // The keys of the file that this process did not write stay, so the file is read first,
    // without waiting. Anything but a regular file there is someone else's and stays; a file
    // that cannot be read is not written over, or its keys would be lost.
    std::optional<TValues> values = ReadDomainValues(file);
    if (!values) {
        return false;
    }
    auto pending = Pending().domains.find(domain);
    if (pending == Pending().domains.end()) {
        return true;
    }
    // A file made read-only is meant to stay as it is.
    if (access(file.c_str(), W_OK) != 0 && errno != ENOENT) {
        return false;
    }
    for (const auto& [key, value] : pending->second) {
        values->insert(QString::fromStdString(key), ToVariant(value));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!UPreferencesFormat::WritePreferences(buffer, *values)) {
        return false;
    }
    // Whatever stands at the name as the file replaces it decides, never a look before.
    const QByteArray& bytes = buffer.data();
    const std::error_code error = CSafeFileWriter::WriteWholeFile(
        file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        CSafeFileWriter::EReplace::kOnlyRegularFile);
    if (Pending().sessionDomain == domain) {
        // The session looks at the file afresh.
        Pending().sessionValues.reset();
    }
    if (error) {
        return false;
    }
    Pending().domains.erase(pending);
    return true;
}

void CPreferencesStore::DiscardPendingWrites()
{
    std::lock_guard lock(Pending().mutex);
    Pending().domains.clear();
}

CPreferencesStore::StReadSession::StReadSession(const std::string& domain)
{
    std::lock_guard lock(Pending().mutex);
    if (!Pending().sessionDomain) {
        Pending().sessionDomain = domain;
        mOpened = true;
    }
}

CPreferencesStore::StReadSession::~StReadSession()
{
    if (mOpened) {
        std::lock_guard lock(Pending().mutex);
        Pending().sessionDomain.reset();
        Pending().sessionValues.reset();
    }
}
