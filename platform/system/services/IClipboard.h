#pragma once

#include "platform/framework/TService.h"
#include "platform/system/MacTypes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The clipboard. Our own record flavours ('RElm', 'RGrp', 'RCig', 'RBig') travel as MIME
// types of our own with the same bytes; text travels as UTF-8. Anything read from it may
// come from another program: readers validate every byte.
class IClipboard
{
public:
    virtual ~IClipboard() = default;

    // Empties the clipboard; the flavours put afterwards form one clipping.
    virtual void Clear() = 0;
    virtual void PutData(FourCharCode flavour, const std::vector<std::uint8_t>& bytes) = 0;
    virtual void PutText(const std::string& utf8) = 0;

    virtual std::optional<std::vector<std::uint8_t>> GetData(FourCharCode flavour) = 0;
    virtual std::optional<std::string> GetText() = 0;
    virtual bool HasData(FourCharCode flavour) = 0;

    // The MIME type of one of our flavours: 'RElm' is "application/x-quorvel-relm".
    static std::string MimeTypeOf(FourCharCode flavour);
};

// Headless: a clipboard inside the process, so copy and paste work in tests.
class CHeadlessClipboard : public IClipboard
{
public:
    void Clear() override;
    void PutData(FourCharCode flavour, const std::vector<std::uint8_t>& bytes) override;
    void PutText(const std::string& utf8) override;
    std::optional<std::vector<std::uint8_t>> GetData(FourCharCode flavour) override;
    std::optional<std::string> GetText() override;
    bool HasData(FourCharCode flavour) override;

private:
    std::map<FourCharCode, std::vector<std::uint8_t>> mData;
    std::optional<std::string> mText;
};

using Clipboard = TService<IClipboard, CHeadlessClipboard>;
