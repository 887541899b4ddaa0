/*
 * Keeps each flavour as one format of the QMimeData on the window system's clipboard. Setting new
 * data there replaces the old as a whole, so PutData and PutText first copy what is there, add
 * their format to the copy and set that. The readers ask for the clipping afresh on each call and
 * answer nothing, or false, when there is none or it lacks the format.
 */
#include "platform/qt/CQtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace
{
const QMimeData* Clipping()
{
    return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
}

QString MimeType(FourCharCode flavour)
{
    return QString::fromStdString(IClipboard::MimeTypeOf(flavour));
}
} // namespace

// Never null: with nothing on the clipboard the copy is empty. The caller owns it until it hands
// it to setMimeData.
QMimeData* CQtClipboard::CopyOfClipping()
{
    auto* copy = new QMimeData;
    if (const QMimeData* current = Clipping()) {
        for (const QString& format : current->formats()) {
            copy->setData(format, current->data(format));
        }
    }
    return copy;
}

void CQtClipboard::Clear()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

void CQtClipboard::PutData(FourCharCode flavour, const std::vector<std::uint8_t>& bytes)
{
    QMimeData* clipping = CopyOfClipping();
    clipping->setData(MimeType(flavour),
                      QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    // The clipboard owns the clipping from here on.
    QGuiApplication::clipboard()->setMimeData(clipping, QClipboard::Clipboard);
}

void CQtClipboard::PutText(const std::string& utf8)
{
    QMimeData* clipping = CopyOfClipping();
    // The length is passed along, so a zero byte inside the text does not end it early.
    clipping->setText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    // Gives the clipping to the clipboard, as in PutData.
    QGuiApplication::clipboard()->setMimeData(clipping, QClipboard::Clipboard);
}

std::optional<std::vector<std::uint8_t>> CQtClipboard::GetData(FourCharCode flavour)
{
    const QMimeData* clipping = Clipping();
    QString type = MimeType(flavour);
    if (clipping == nullptr || !clipping->hasFormat(type)) {
        return std::nullopt;
    }
    QByteArray bytes = clipping->data(type);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::optional<std::string> CQtClipboard::GetText()
{
    const QMimeData* clipping = Clipping();
    if (clipping == nullptr || !clipping->hasText()) {
        return std::nullopt;
    }
    return clipping->text().toStdString();
}

bool CQtClipboard::HasData(FourCharCode flavour)
{
    const QMimeData* clipping = Clipping();
    return clipping != nullptr && clipping->hasFormat(MimeType(flavour));
}
