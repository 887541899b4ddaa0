#pragma once

#include "platform/system/services/IUrlOpener.h"

// Opens addresses with the desktop's handler (QDesktopServices): web addresses in the browser,
// mail addresses in the mail program. Other schemes (files, programs' own schemes) are refused,
// since an address may come from a file or a message; the program's own documents are opened
// by OpenDocument.
class CQtUrlOpener : public IUrlOpener
{
public:
    bool OpenUrl(const std::string& url) override;
    bool OpenDocument(const std::filesystem::path& file) override;
};
