#include "support/WindowFixture.h"

#include "platform/qt/CQtEventScript.h"
#include "platform/qt/CQtUrlOpener.h"
#include "platform/qt/CURLPushButton.h"
#include "platform/system/services/CServiceRecorder.h"

#include <string>
#include <vector>

namespace
{
class CURLPushButtonTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        CServiceRecorder::Instance().Clear();
    }

    static std::vector<std::string> OpenedURLs()
    {
        std::vector<std::string> urls;
        for (const auto& entry : CServiceRecorder::Instance().EntriesOf("url")) {
            urls.push_back(entry.text);
        }
        return urls;
    }
};

TEST_F(CURLPushButtonTest, AClickOpensOnlyAWebAddress)
{
    LWindow window(Window(EWindowKind::Document), nullptr);
    auto button = std::make_unique<CURLPushButton>(Pane(5, 10, 10, 200, 24), SPushButtonInfo{42, "Home page"},
                                                   "https://example.org/tracks");
    CURLPushButton* link = button.get();
    window.AdoptSubPane(std::move(button));
    window.Show();

    CQtEventScript script;
    script.QtClickPane(window, 5);
    EventLoop::Get().PlayScript(&script);
    while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
    }
    EventLoop::Get().PlayScript(nullptr);
    EXPECT_EQ(OpenedURLs(), std::vector<std::string>{"https://example.org/tracks"});

    link->SetURL("file:///etc/passwd");
    EXPECT_FALSE(link->OpenURL());
    EXPECT_EQ(OpenedURLs().size(), 1U);

    link->SetURL("http://example.org/" + std::string(400, 'a'));
    EXPECT_EQ(link->GetURL().size(), CURLPushButton::kMaxURLLength);
}

TEST(URLPushButton, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses)
{
    struct SCase
    {
        const char* url;
        bool web;
    };
    for (const SCase& c : std::vector<SCase>{{"http://example.org", true},
                                             {"HTTPS://example.org/a?b=c", true},
                                             {"https://", false},
                                             {"https:///etc/passwd", false},
                                             {"file:///etc/passwd", false},
                                             {"javascript://alert(1)", false},
                                             {"mailto:someone@example.org", false},
                                             {"ftp://example.org", false},
                                             {"http://example.org/a b", false},
                                             {"http://example.org/\n", false},
                                             {"example.org", false}}) {
        EXPECT_EQ(CURLPushButton::IsWebAddress(c.url), c.web) << c.url;
    }
}

TEST(QtUrlOpener, RefusesAddressesThatAreNeitherWebNorMail)
{
    CQtUrlOpener opener;
    for (const char* url : {"file:///etc/passwd", "/etc/passwd", "smb://host/share", "javascript:alert(1)",
                            "x-program-scheme://run", "", "http:///no-host"}) {
        EXPECT_FALSE(opener.OpenUrl(url)) << url;
    }
}
} // namespace
