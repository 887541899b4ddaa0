#include "platform/system/services/CServiceRecorder.h"
#include "platform/system/services/IAlertService.h"
#include "platform/system/services/IClipboard.h"
#include "platform/system/services/IIconPlotter.h"
#include "platform/system/services/IUrlOpener.h"

#include "platform/framework/CRecordingDrawPort.h"

#include <gtest/gtest.h>

namespace
{
class CFakeUrlOpener : public IUrlOpener
{
public:
    bool OpenUrl(const std::string& url, TNotOpened) override
    {
        last = url;
        return false;
    }
    bool OpenDocument(const std::filesystem::path& file, TNotOpened) override
    {
        last = file.string();
        return false;
    }
    std::string last;
};
} // namespace

TEST(HeadlessServices, AlertsAndQuestionsAreRecordedAndNeverBlock)
{
    CServiceRecorder::Instance().Clear();
    AlertService::Get().ShowAlert(EAlertLevel::Caution, "Title", "Message");
    CServiceRecorder::Instance().QueueAnswer(true);
    EXPECT_TRUE(AlertService::Get().AskOKCancel("Q", "Really?"));
    EXPECT_FALSE(AlertService::Get().AskOKCancel("Q", "Again?")); // nothing queued: no

    auto entries = CServiceRecorder::Instance().Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].service, "alert");
    EXPECT_EQ(entries[0].kind, "caution");
    EXPECT_EQ(entries[0].text, "Message");
    EXPECT_EQ(entries[1].kind, "ok");
    EXPECT_EQ(entries[2].kind, "cancel");
}

TEST(HeadlessServices, InstalledServiceReplacesTheDefaultUntilRemoved)
{
    CFakeUrlOpener fake;
    UrlOpener::Install(&fake);
    EXPECT_FALSE(UrlOpener::Get().OpenUrl("mailto:a@b", {}));
    EXPECT_EQ(fake.last, "mailto:a@b");
    UrlOpener::Install(nullptr);
    CServiceRecorder::Instance().Clear();
    EXPECT_TRUE(UrlOpener::Get().OpenUrl("file:///x", {}));
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("url").size(), 1u);
}

TEST(HeadlessServices, IconPlotsAreRecordedOnlyWithAPort)
{
    CServiceRecorder::Instance().Clear();
    CRecordingDrawPort port;
    IconPlotter::Get().PlotIcon(1, {6, 16, 13, 23}, 256, 0, &port);
    IconPlotter::Get().PlotIcon(0, {0, 0, 12, 12}, 0, 0, nullptr);
    auto icons = CServiceRecorder::Instance().EntriesOf("icon");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].title, "1");
    EXPECT_EQ(icons[0].text, "box 6 16 13 23 transform 256 alignment 0");
    EXPECT_TRUE(port.Records().empty());
}

TEST(HeadlessServices, ClipboardKeepsOneClippingOfFlavoursAndText)
{
    IClipboard& clipboard = Clipboard::Get();
    clipboard.Clear();
    clipboard.PutData(MakeFourCharCode("RElm"), {1, 2, 3});
    clipboard.PutText("Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_TRUE(clipboard.HasData(MakeFourCharCode("RElm")));
    EXPECT_FALSE(clipboard.HasData(MakeFourCharCode("RGrp")));
    EXPECT_EQ(clipboard.GetData(MakeFourCharCode("RElm")), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(clipboard.GetText(), "Gr\xC3\xBC\xC3\x9F" "e");
    clipboard.Clear();
    EXPECT_FALSE(clipboard.GetData(MakeFourCharCode("RElm")).has_value());
    EXPECT_FALSE(clipboard.GetText().has_value());
    EXPECT_EQ(IClipboard::MimeTypeOf(MakeFourCharCode("RCig")), "application/x-quorvel-rcig");
}
