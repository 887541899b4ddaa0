#include "platform/system/LClipboard.h"
#include "platform/system/services/IClipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr ResType kElements = MakeFourCharCode("RElm");
constexpr ResType kGroups = MakeFourCharCode("RGrp");

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

class CLClipboardTest : public testing::Test
{
protected:
    void SetUp() override { Clipboard::Get().Clear(); }
    void TearDown() override { Clipboard::Get().Clear(); }
};

TEST_F(CLClipboardTest, FlavoursFormOneClippingUntilTheNextReset)
{
    EXPECT_EQ(LClipboard::GetClipboard(), nullptr);
    LClipboard clipboard;
    EXPECT_EQ(LClipboard::GetClipboard(), &clipboard);

    const std::vector<std::uint8_t> elements{0, 0, 0, 2, 0xFF, 0x80};
    clipboard.SetData(kElements, elements);
    clipboard.SetData(kGroups, "\1\2", 2, false);
    std::vector<std::uint8_t> read;
    EXPECT_EQ(clipboard.GetData(kElements, &read), 6);
    EXPECT_EQ(read, elements);
    EXPECT_EQ(clipboard.GetData(kGroups, nullptr), 2);

    clipboard.SetData(kScrapFlavorTypeText, Bytes("x"));
    EXPECT_FALSE(clipboard.HasData(kElements));
    EXPECT_EQ(clipboard.GetData(kGroups, &read), 0);
    EXPECT_TRUE(read.empty());
}

TEST_F(CLClipboardTest, TextIsMacRomanHereAndUtf8OnTheClipboard)
{
    LClipboard clipboard;
    // "Grüße – 5° Ø" in Mac Roman.
    const std::string macRoman = "Gr\x9F\xA7"
                                 "e \xD0 5\xA1 \xAF";
    clipboard.SetData(kScrapFlavorTypeText, Bytes(macRoman));
    EXPECT_EQ(Clipboard::Get().GetText(), std::string("Grüße – 5° Ø"));
    std::vector<std::uint8_t> read;
    clipboard.GetData(kScrapFlavorTypeText, &read);
    EXPECT_EQ(read, Bytes(macRoman));

    // Text of another program that Mac Roman cannot hold arrives as '?'.
    Clipboard::Get().Clear();
    Clipboard::Get().PutText("a✓b");
    clipboard.GetData(kScrapFlavorTypeText, &read);
    EXPECT_EQ(read, Bytes("a?b"));
}
} // namespace
