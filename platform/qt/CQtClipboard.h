#pragma once

#include "platform/system/services/IClipboard.h"

class QMimeData;

// The clipboard on the window system's (QClipboard): each of our flavours is a MIME type of
// its own (IClipboard::MimeTypeOf: 'RElm' is "application/x-quorvel-relm") carrying the same
// bytes, and text is the window system's plain text (UTF-8 here), so other programs paste
// it. Flavours put after Clear join the clipping on the clipboard. Needs a QGuiApplication.
class CQtClipboard : public IClipboard
{
public:
    void Clear() override;
    void PutData(FourCharCode flavour, const std::vector<std::uint8_t>& bytes) override;
    void PutText(const std::string& utf8) override;
    std::optional<std::vector<std::uint8_t>> GetData(FourCharCode flavour) override;
    std::optional<std::string> GetText() override;
    bool HasData(FourCharCode flavour) override;

private:
    // A copy of what the clipboard holds now, to which one more flavour is added.
    static QMimeData* CopyOfClipping();
};
