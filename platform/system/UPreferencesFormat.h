#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

class QIODevice;

// The file of one preferences domain of the preferences store, one line a key, sorted by key:
//   QVSoundsOn=bool:true
//   QVUnits=int:2
//   QVDefaultElmNameInfixChar=char:45
//   QVDefaultRSName=text:Grüne Linie%0A     (UTF-8; '%', control characters as %XX)
//   QVWinBoundsInfo=data:0028000a01e00190  (hex)
// Keys escape '%', '=', '#', blanks and control characters the same way. Lines starting
// with '#' are comments. Values are a bool, an int, a qint8 (char), a QString (text) or a
// QByteArray (data).
class UPreferencesFormat
{
public:
    using TValues = QMap<QString, QVariant>;

    // Adds the values of the file's lines; a damaged line is skipped. Always true: a file is
    // never refused as a whole.
    static bool ReadPreferences(QIODevice& device, TValues& values);
    // Writes the whole file of the values; false when a value is of none of the kinds or the
    // device took less than all of it.
    static bool WritePreferences(QIODevice& device, const TValues& values);
};
