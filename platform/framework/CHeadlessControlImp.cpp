#include "platform/framework/CHeadlessControlImp.h"

#include "platform/framework/LControlPane.h"

#include <algorithm>

bool CHeadlessControlImp::TypeKey(const EventRecord& keyEvent)
{
    std::string text = mPane.GetDescriptor();
    auto length = std::int32_t(text.size());
    std::int32_t start = std::clamp(std::min(mSelStart, mSelEnd), 0, length);
    std::int32_t end = std::clamp(std::max(mSelStart, mSelEnd), 0, length);
    std::uint8_t character = CharCodeOf(keyEvent);
    auto erase = [&](std::int32_t from, std::int32_t to) {
        text.erase(std::size_t(from), std::size_t(to - from));
        start = end = from;
    };
    switch (character) {
    case char_Backspace:
        if (start < end) {
            erase(start, end);
        } else if (start > 0) {
            erase(start - 1, start);
        }
        break;
    case char_FwdDelete:
        if (start < end) {
            erase(start, end);
        } else if (start < length) {
            erase(start, start + 1);
        }
        break;
    case char_LeftArrow:
        start = end = start < end ? start : std::max(0, start - 1);
        break;
    case char_RightArrow:
        start = end = start < end ? end : std::min(length, end + 1);
        break;
    case char_UpArrow:
    case char_Home:
        start = end = 0;
        break;
    case char_DownArrow:
    case char_End:
        start = end = length;
        break;
    default:
        text.replace(std::size_t(start), std::size_t(end - start), 1, char(character));
        start = end = start + 1;
        break;
    }
    mSelStart = start;
    mSelEnd = end;
    if (text == mPane.GetDescriptor()) {
        return false;
    }
    mPane.StoreDescriptor(text);
    return true;
}

void CHeadlessControlImp::SetSelection(std::int32_t start, std::int32_t end)
{
    auto length = std::int32_t(mPane.GetDescriptor().size());
    mSelStart = std::clamp(start, 0, length);
    mSelEnd = std::clamp(end, mSelStart, length);
}

void CHeadlessControlImp::GetSelection(std::int32_t& outStart, std::int32_t& outEnd) const
{
    outStart = mSelStart;
    outEnd = mSelEnd;
}

void CHeadlessControlImp::DescriptorChanged()
{
    // A text set by the program puts the insertion point at its end.
    mSelStart = mSelEnd = std::int32_t(mPane.GetDescriptor().size());
}

bool CHeadlessControlImp::ShowIconFile(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return false;
    }
    mIconFile = file;
    return true;
}

bool CHeadlessControlImp::SetDataTag(std::int16_t partCode, FourCharCode tag, const std::vector<std::uint8_t>& data)
{
    mDataTags[{partCode, tag}] = data;
    return true;
}

bool CHeadlessControlImp::GetDataTag(std::int16_t partCode, FourCharCode tag, std::vector<std::uint8_t>& outData) const
{
    auto found = mDataTags.find({partCode, tag});
    if (found == mDataTags.end()) {
        return false;
    }
    outData = found->second;
    return true;
}

std::unique_ptr<IControlImp> CHeadlessControlImpFactory::MakeImp(FourCharCode impID, LControlPane& pane)
{
    auto found = mCreators.find(impID);
    if (found != mCreators.end() && found->second) {
        if (std::unique_ptr<IControlImp> imp = found->second(pane)) {
            return imp;
        }
    }
    return std::make_unique<CHeadlessControlImp>(pane);
}

void CHeadlessControlImpFactory::RegisterCreator(FourCharCode impID, TCreator creator)
{
    mCreators[impID] = std::move(creator);
}
