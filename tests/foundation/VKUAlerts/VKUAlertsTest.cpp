#include "foundation/VKUAlerts/VKUAlerts.h"

#include "platform/system/CLanguageResources.h"
#include "platform/system/services/CServiceRecorder.h"

#include <gtest/gtest.h>

namespace
{
class VKUAlertsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto resources = std::make_shared<CLanguageResources>();
        ASSERT_TRUE(resources->LoadData(R"(<qvresources language="en"><strings id="300">
            <item n="159">Title</item><item n="160">Keep</item><item n="161">Drop</item>
            <item n="162">File %s has %d pieces.</item></strings></qvresources>)"));
        CLanguageResources::SetCurrent(resources);
        CServiceRecorder::Instance().Clear();
    }
    void TearDown() override { CLanguageResources::SetCurrent(nullptr); }
};
} // namespace

TEST_F(VKUAlertsTest, FormattedTextWithAPercentSignIsShownUnchanged)
{
    VKUAlerts::ShowAlertStr(300, 159, 162,
                            "100% \x8A"
                            "cht.wkst",
                            3); // Mac Roman a-umlaut
    auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, "note");
    EXPECT_EQ(alerts[0].title, "Title");
    EXPECT_EQ(alerts[0].text, "File 100% \xC3\xA4"
                              "cht.wkst has 3 pieces.");
}

TEST_F(VKUAlertsTest, NullFormatShowsTheTitleAlone)
{
    VKUAlerts::ShowAlert("Only a title", nullptr);
    auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Only a title");
    EXPECT_EQ(alerts[0].text, "");
}

TEST_F(VKUAlertsTest, QuestionsTakeTitleButtonsAndFormatFromTheirItems)
{
    CServiceRecorder::Instance().QueueAnswer(false);
    EXPECT_FALSE(VKUAlerts::AskWithButtonsStr(300, 159, 160, 161, 162, "a", 2));
    auto asks = CServiceRecorder::Instance().EntriesOf("ask");
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].kind, "Drop"); // the second button
    EXPECT_EQ(asks[0].title, "Title");
    EXPECT_EQ(asks[0].text, "File a has 2 pieces.");
}

// The preferences that name the language are read before the program has any texts: what is
// wrong with them is told once the texts are there, never as an alert without words.
TEST_F(VKUAlertsTest, AnAlertRaisedBeforeTheTextsAreLoadedIsShownWithThemAfterwards)
{
    const std::shared_ptr<const CLanguageResources> texts = CLanguageResources::Current();
    CLanguageResources::SetCurrent(nullptr);
    VKUAlerts::ShowAlertStrWhenTextsLoaded(ProgramText(159), ProgramText(160));
    VKUAlerts::ShowAlertStrWhenTextsLoaded(ProgramText(159), ProgramText(161));
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("alert").empty());

    CLanguageResources::SetCurrent(texts);
    VKUAlerts::ShowHeldAlerts();
    auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].title + "|" + alerts[0].text, "Title|Keep");
    EXPECT_EQ(alerts[1].title + "|" + alerts[1].text, "Title|Drop");

    // Each is told once; with the texts at hand an alert is shown at once.
    CServiceRecorder::Instance().Clear();
    VKUAlerts::ShowHeldAlerts();
    VKUAlerts::ShowAlertStrWhenTextsLoaded(ProgramText(159), ProgramText(160));
    alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title + "|" + alerts[0].text, "Title|Keep");
}

TEST_F(VKUAlertsTest, InternalErrorTitleNamesTheSupportAddress)
{
    VKUAlerts::ShowInternalError("50% done");
    auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title.rfind("Internal Error\r(Please report to ", 0), 0u);
    EXPECT_EQ(alerts[0].text, "50% done");
}

// The alert is seen only in front of the window: standard error gets the same text as one
// line, so that a log or a program driving this one learns of it too.
TEST_F(VKUAlertsTest, InternalErrorIsAlsoOneLineOnStandardError)
{
    testing::internal::CaptureStderr();
    VKUAlerts::ShowInternalError("Failed to Load:\rNo filename for \x8A"
                                 "cht\n(%d)"); // Mac Roman a-umlaut
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.rfind("Internal Error: Failed to Load: No filename for \xC3\xA4"
                           "cht (%d)\n",
                           0),
              0u)
        << output;
}
