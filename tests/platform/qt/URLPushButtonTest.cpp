#include "support/WindowFixture.h"

#include "platform/qt/CQtEventScript.h"
#include "platform/qt/CQtUrlOpener.h"
#include "platform/qt/CURLPushButton.h"
#include "platform/system/services/CServiceRecorder.h"

#include <QApplication>
#include <QMimeData>
#include <QUrl>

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

// Keeps what each drag carried instead of handing it to the window system.
class CRecordingURLButton : public CURLPushButton
{
public:
    using CURLPushButton::CURLPushButton;

    struct SDrag
    {
        QList<QUrl> urls;
        QString text;
    };
    std::vector<SDrag> drags;

protected:
    void DoURLDrag(QWidget&, std::unique_ptr<QMimeData> data) override
    {
        drags.push_back(SDrag{data->urls(), data->text()});
    }
};

class CURLPushButtonDragTest : public CURLPushButtonTest
{
protected:
    void SetUp() override
    {
        CURLPushButtonTest::SetUp();
        mWindow = std::make_unique<LWindow>(Window(EWindowKind::Document), nullptr);
        auto button = std::make_unique<CRecordingURLButton>(Pane(5, 10, 10, 200, 24), SPushButtonInfo{42, "Home"},
                                                            "https://example.org/tracks?gauge=H0");
        mButton = button.get();
        mWindow->AdoptSubPane(std::move(button));
        mWindow->Show();
        mCentre = CEventScript::PanePoint(*mWindow, 5);
    }

    // Presses the button, moves the mouse by each offset from the press in turn, releases
    // at the last point.
    void Gesture(const std::vector<SPoint32>& offsets)
    {
        CQtEventScript script;
        script.QtMousePress(*mWindow, mCentre);
        SPoint32 at = mCentre;
        for (const SPoint32& offset : offsets) {
            at = SPoint32{mCentre.h + offset.h, mCentre.v + offset.v};
            script.QtMouseMove(*mWindow, at);
        }
        script.QtMouseRelease(*mWindow, at);
        EventLoop::Get().PlayScript(&script);
        while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
        }
        EventLoop::Get().PlayScript(nullptr);
    }

    std::unique_ptr<LWindow> mWindow;
    CRecordingURLButton* mButton = nullptr;
    SPoint32 mCentre{};
};

TEST_F(CURLPushButtonDragTest, APressMovedPastTheDragDistanceDragsTheAddressAndAPlainClickOpensItOnce)
{
    const int distance = QApplication::startDragDistance();
    struct SCase
    {
        const char* gesture;
        std::vector<SPoint32> offsets;
        std::size_t drags;
        std::size_t opened;
    };
    const SCase cases[] = {
        {"a click", {}, 0, 1},
        {"a wobble within the distance", {{distance / 2, 0}, {0, 0}}, 0, 1},
        {"a drag to the right", {{distance + 1, 0}}, 1, 0},
        {"a drag out and back over the button", {{0, distance}, {0, 40}, {2, 0}}, 1, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.gesture);
        mButton->drags.clear();
        CServiceRecorder::Instance().Clear();
        Gesture(c.offsets);
        ASSERT_EQ(mButton->drags.size(), c.drags);
        EXPECT_EQ(OpenedURLs().size(), c.opened);
        if (c.drags == 1) {
            EXPECT_EQ(mButton->drags[0].urls, QList<QUrl>{QUrl("https://example.org/tracks?gauge=H0")});
            EXPECT_EQ(mButton->drags[0].text, QString("https://example.org/tracks?gauge=H0"));
        } else {
            EXPECT_EQ(OpenedURLs(), std::vector<std::string>{"https://example.org/tracks?gauge=H0"});
        }
    }
}

TEST_F(CURLPushButtonDragTest, AnAddressThatIsNoWebAddressIsNeverOfferedAndADisabledButtonNeitherDragsNorOpens)
{
    mButton->SetURL("file:///etc/passwd");
    EXPECT_EQ(mButton->MakeDragData(), nullptr);
    Gesture({{40, 0}});
    EXPECT_TRUE(mButton->drags.empty());

    mButton->SetURL("https://example.org");
    mButton->Disable();
    Gesture({{40, 0}});
    Gesture({});
    EXPECT_TRUE(mButton->drags.empty());
    EXPECT_TRUE(OpenedURLs().empty());
}

TEST_F(CURLPushButtonTest, TheWindowSystemsDragEndsAndAReleaseBackOverTheButtonOpensNothing)
{
    LWindow window(Window(EWindowKind::Document), nullptr);
    window.AdoptSubPane(std::make_unique<CURLPushButton>(Pane(5, 10, 10, 200, 24), SPushButtonInfo{42, "Home page"},
                                                         "https://example.org"));
    window.Show();
    const SPoint32 centre = CEventScript::PanePoint(window, 5);
    CQtEventScript script;
    script.QtMousePress(window, centre).QtMouseMove(window, SPoint32{centre.h, centre.v + 40});
    script.QtMouseMove(window, centre).QtMouseRelease(window, centre);
    EventLoop::Get().PlayScript(&script);
    while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
    }
    EventLoop::Get().PlayScript(nullptr);
    EXPECT_TRUE(OpenedURLs().empty());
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
        EXPECT_FALSE(opener.OpenUrl(url, {})) << url;
    }
}
} // namespace
