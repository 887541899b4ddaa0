// The link button: what it shows, what it opens, and which addresses it refuses.
#include "support/CEnglishTexts.h"
#include "support/WindowFixture.h"

#include "platform/qt/CQtControlImp.h"
#include "platform/system/services/CServiceRecorder.h"
#include "platform/system/services/IAlertService.h"
#include "platform/system/services/IUrlOpener.h"
#include "ui/toolkit/controls/CSmartURLCtrl.h"

#include <QAbstractButton>

#include <string>

namespace
{
// Drives a link button inside a shown test window and checks its title, its stored address and
// what a click leads to. SetUp swaps in the default alert and URL services, whose calls land in
// the shared CServiceRecorder. The tests set a text on mLink, open or click it, then read the
// recorder through Opened and AlertCount. The recorder is shared, so it has to be cleared before
// each new count.
class SmartURLTest : public CShownWindowFixture
{
protected:
    void SetUp() override
    {
        CShownWindowFixture::SetUp();
        // The services in place are remembered before the defaults go in, so that TearDown can put
        // back exactly these.
        mAlerts = &AlertService::Get();
        AlertService::Install(&AlertService::DefaultInstance());
        mOpener = &UrlOpener::Get();
        UrlOpener::Install(&UrlOpener::DefaultInstance());
        CServiceRecorder::Instance().Clear();
        auto owned = std::make_unique<CSmartURLCtrl>(Pane(13019, 10, 10, 200, 20), SPushButtonInfo{13019, ""});
        // The pointer is taken before the move, since the window owns the button from AdoptSubPane
        // on and mLink only refers to it.
        mLink = owned.get();
        mWindow->AdoptSubPane(std::move(owned));
    }
    void TearDown() override
    {
        // Both services are restored before the base fixture takes its window down.
        UrlOpener::Install(mOpener);
        AlertService::Install(mAlerts);
        CShownWindowFixture::TearDown();
    }

    static std::vector<std::string> Opened()
    {
        std::vector<std::string> urls;
        for (const auto& entry : CServiceRecorder::Instance().EntriesOf("url")) {
            urls.push_back(entry.text);
        }
        return urls;
    }
    static std::size_t AlertCount() { return CServiceRecorder::Instance().EntriesOf("alert").size(); }

    CEnglishTexts mTexts;
    CSmartURLCtrl* mLink = nullptr;
    IAlertService* mAlerts = nullptr;
    IUrlOpener* mOpener = nullptr;
};

TEST_F(SmartURLTest, AnAddressIsShownWithoutItsSchemeAndOpenedAsAWebPage)
{
    struct SCase
    {
        std::string text;
        bool inParentheses;
        std::string title;
        std::string url;
    };
    const SCase cases[] = {
        {"www.example.org", false, "www.example.org", "http://www.example.org"},
        {"www", true, "(www)", "http://www"},
        {"http://shop.example.org/track", true, "(shop.example.org/track)", "http://shop.example.org/track"},
        {"https://example.org/a?b=1&c=2", false, "example.org/a?b=1&c=2", "https://example.org/a?b=1&c=2"},
        {"HTTPS://Example.org", false, "Example.org", "HTTPS://Example.org"},
        {"example.org:8080/shop", false, "example.org:8080/shop", "http://example.org:8080/shop"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        mLink->SetURLText(c.text, c.inParentheses);
        EXPECT_EQ(mLink->GetDescriptor(), c.title);
        EXPECT_EQ(mLink->GetURL(), c.url);
    }
}

TEST_F(SmartURLTest, OtherSchemesAreRefusedWithTheAlertWhenClicked)
{
    // The last two have an accepted scheme and are refused all the same, one for having no host,
    // the other for the space in it.
    const std::string refused[] = {
        "ftp://example.org/file", "file:///etc/passwd", "javascript:alert(1)", "mailto:someone@example.org", "http://",
        "http://exa mple.org"};
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        CServiceRecorder::Instance().Clear();
        mLink->SetURLText(text, false);
        EXPECT_EQ(CSmartURLCtrl::WebAddressOf(text), "");
        // A refused text is shown whole, scheme included.
        EXPECT_EQ(mLink->GetDescriptor(), text);
        mLink->OpenURL();
        EXPECT_TRUE(Opened().empty());
        // Must be fatal, because the next lines read entry 0.
        ASSERT_EQ(AlertCount(), 1U);
        EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("alert")[0].title, CEnglishTexts::Text(300, 2));
        EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("alert")[0].text, CEnglishTexts::Text(300, 154));
    }
}

TEST_F(SmartURLTest, AClickOpensTheAddressOnceAndAnEmptyButtonDoesNothing)
{
    mLink->SetURLText("www.example.org", true);
    mLink->SimulateHotSpotClick(1);
    // Comparing the whole list shows that there was one opening, and that the title's parentheses
    // stay out of the address.
    EXPECT_EQ(Opened(), std::vector<std::string>{"http://www.example.org"});

    CServiceRecorder::Instance().Clear();
    mLink->SetURLText("", false);
    mLink->SimulateHotSpotClick(1);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(AlertCount(), 0U);
}

TEST_F(SmartURLTest, AnAmpersandInTheAddressIsShownAsItIs)
{
    mLink->SetURLText("shop.example.org/?a=1&b=2", false);
    auto* imp = dynamic_cast<CQtControlImp*>(&mLink->GetControlImp());
    ASSERT_NE(imp, nullptr);
    auto* button = qobject_cast<QAbstractButton*>(imp->GetWidget());
    ASSERT_NE(button, nullptr);
    // Qt draws "&&" as one '&' and takes no mnemonic from it.
    EXPECT_EQ(button->text(), QString("shop.example.org/?a=1&&b=2"));
}

TEST_F(SmartURLTest, ALongAddressKeepsAtMost255CharactersInTitleAndURL)
{
    mLink->SetURLText("www.example.org/" + std::string(300, 'a'), true);
    EXPECT_EQ(mLink->GetDescriptor().size(), 255U);
    EXPECT_EQ(mLink->GetURL().size(), 255U);
}
} // namespace
