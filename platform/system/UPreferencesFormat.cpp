#include "platform/system/UPreferencesFormat.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>

#include <cctype>
#include <cstring>

namespace
{
QByteArray Escape(const QByteArray& bytes, const char* alsoEscaped)
{
    static const char kHex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '%' || std::strchr(alsoEscaped, c)) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
        } else {
            out += c;
        }
    }
    return out;
}

bool IsHex(const QByteArray& text)
{
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return text.size() % 2 == 0;
}

QVariant ParseValue(const QByteArray& kind, const QByteArray& payload)
{
    bool ok = false;
    if (kind == "bool") {
        if (payload == "true" || payload == "false") {
            return QVariant(payload == "true");
        }
    } else if (kind == "int") {
        int number = payload.toInt(&ok);
        if (ok) {
            return QVariant(number);
        }
    } else if (kind == "char") {
        int number = payload.toInt(&ok);
        if (ok && number >= -128 && number <= 127) {
            return QVariant::fromValue(static_cast<qint8>(number));
        }
    } else if (kind == "text") {
        return QVariant(QString::fromUtf8(QByteArray::fromPercentEncoding(payload)));
    } else if (kind == "data") {
        if (IsHex(payload)) {
            return QVariant(QByteArray::fromHex(payload));
        }
    }
    return {};
}

QByteArray FormatValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? "bool:true" : "bool:false";
    case QMetaType::Int:
        return "int:" + QByteArray::number(value.toInt());
    case QMetaType::SChar:
        return "char:" + QByteArray::number(value.value<qint8>());
    case QMetaType::QString:
        return "text:" + Escape(value.toString().toUtf8(), "");
    case QMetaType::QByteArray:
        return "data:" + value.toByteArray().toHex();
    default:
        return {};
    }
}
} // namespace

bool UPreferencesFormat::ReadPreferences(QIODevice& device, TValues& map)
{
    const QList<QByteArray> lines = device.readAll().split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        const qsizetype colon = line.indexOf(':', equals + 1);
        if (equals <= 0 || colon < 0) {
            continue;
        }
        QVariant value = ParseValue(line.mid(equals + 1, colon - equals - 1), line.mid(colon + 1));
        if (value.isValid()) {
            map.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(line.left(equals))), value);
        }
    }
    // A damaged line is skipped: the other keys are worth keeping.
    return true;
}

bool UPreferencesFormat::WritePreferences(QIODevice& device, const TValues& map)
{
    QByteArray out = "# Preferences, one key a line: key=kind:value\n";
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        QByteArray value = FormatValue(it.value());
        if (value.isEmpty()) {
            return false;
        }
        out += Escape(it.key().toUtf8(), "=# ") + '=' + value + '\n';
    }
    return device.write(out) == out.size();
}
