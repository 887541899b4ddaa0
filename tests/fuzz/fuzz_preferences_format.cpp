// A preferences domain's file of the preferences store from arbitrary bytes: the lines that
// read are taken and the damaged ones skipped; what was taken writes a file that reads back as
// the same keys with values of the same kinds, and that file writes again byte for byte.
#include "platform/system/UPreferencesFormat.h"

#include <QBuffer>
#include <QByteArray>
#include <QMetaType>

#include <cstdint>
#include <cstdlib>

namespace
{
void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool IsKindOfTheFormat(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::SChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return true;
    default:
        return false;
    }
}

// Equal keys with values equal in kind and value: QVariant's own comparison takes a number
// for a bool of the same value.
bool SameValues(const UPreferencesFormat::TValues& a, const UPreferencesFormat::TValues& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (auto left = a.cbegin(), right = b.cbegin(); left != a.cend(); ++left, ++right) {
        if (left.key() != right.key() || left->typeId() != right->typeId() || *left != *right) {
            return false;
        }
    }
    return true;
}

UPreferencesFormat::TValues Read(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    Require(buffer.open(QIODevice::ReadOnly));
    UPreferencesFormat::TValues values;
    Require(UPreferencesFormat::ReadPreferences(buffer, values));
    return values;
}

QByteArray Written(const UPreferencesFormat::TValues& values)
{
    QBuffer buffer;
    Require(buffer.open(QIODevice::WriteOnly));
    Require(UPreferencesFormat::WritePreferences(buffer, values));
    return buffer.data();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const UPreferencesFormat::TValues values =
        Read(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        Require(!it.key().isEmpty() && IsKindOfTheFormat(*it));
    }
    const QByteArray file = Written(values);
    const UPreferencesFormat::TValues again = Read(file);
    Require(SameValues(again, values));
    Require(Written(again) == file);
    return 0;
}
