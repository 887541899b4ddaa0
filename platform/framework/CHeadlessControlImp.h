#pragma once

#include "platform/framework/IControlImp.h"

// The implementation of every control without a window system: the class library tracks
// the clicks; an edit field's text is edited in the pane by the keys it accepts.
class CHeadlessControlImp : public IControlImp
{
public:
    explicit CHeadlessControlImp(LControlPane& pane) : mPane(pane) {}

    bool TypeKey(const EventRecord& keyEvent) override;
    void SetSelection(std::int32_t start, std::int32_t end) override;
    void GetSelection(std::int32_t& outStart, std::int32_t& outEnd) const override;
    void DescriptorChanged() override;
    bool SetDataTag(std::int16_t partCode, FourCharCode tag, const std::vector<std::uint8_t>& data) override;
    bool GetDataTag(std::int16_t partCode, FourCharCode tag, std::vector<std::uint8_t>& outData) const override;

    // Remembers a file that exists (what the control would show).
    bool ShowIconFile(const std::filesystem::path& file) override;
    const std::filesystem::path& GetIconFile() const { return mIconFile; }

    bool IsPressedShown() const { return mPressed; }
    void ShowPressed(bool pressed) override { mPressed = pressed; }
    bool HasFocus() const { return mFocused; }
    void FocusChanged(bool focused) override { mFocused = focused; }

private:
    LControlPane& mPane;
    std::int32_t mSelStart = 0;
    std::int32_t mSelEnd = 0;
    bool mPressed = false;
    bool mFocused = false;
    std::filesystem::path mIconFile;
    std::map<std::pair<std::int16_t, FourCharCode>, std::vector<std::uint8_t>> mDataTags;
};

// Makes CHeadlessControlImps, or what a creator registered for the id.
class CHeadlessControlImpFactory : public IControlImpFactory
{
public:
    std::unique_ptr<IControlImp> MakeImp(FourCharCode impID, LControlPane& pane) override;
    void RegisterCreator(FourCharCode impID, TCreator creator) override;

private:
    std::map<FourCharCode, TCreator> mCreators;
};
