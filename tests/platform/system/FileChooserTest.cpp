#include "platform/system/services/CServiceRecorder.h"
#include "platform/system/services/IFileChooser.h"

#include <gtest/gtest.h>

TEST(HeadlessFileChooser, AnswersFromTheQueueElseCancelsAndRecordsEachRequest)
{
    CServiceRecorder& recorder = CServiceRecorder::Instance();
    recorder.Clear();
    recorder.QueueChosenFile("/tmp/a.rset");
    recorder.QueueChosenFile({}); // Cancel
    recorder.QueueChosenFile("/tmp/b.png", 1);
    const std::vector<SFileType> libraries{{"Railset", "rset"}};

    EXPECT_EQ(FileChooser::Get().ChooseFileToOpen("Pick one", libraries), std::filesystem::path("/tmp/a.rset"));
    EXPECT_EQ(FileChooser::Get().ChooseFileToOpen("Again", {}), std::nullopt);
    const std::optional<SSaveChoice> saved =
        FileChooser::Get().ChooseFileToSave("Export", "Layout", {{"JPEG", "jpg"}, {"PNG", "png"}});
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->file, std::filesystem::path("/tmp/b.png"));
    EXPECT_EQ(saved->formatIndex, 1);
    EXPECT_EQ(FileChooser::Get().ChooseFileToSave("Nothing queued", "x", {}), std::nullopt);

    const auto asked = recorder.EntriesOf("chooser");
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].kind, "open");
    EXPECT_EQ(asked[0].title, "Pick one");
    EXPECT_EQ(asked[0].text, "rset -> /tmp/a.rset");
    EXPECT_EQ(asked[1].text, " -> cancelled");
    EXPECT_EQ(asked[2].kind, "save");
    EXPECT_EQ(asked[2].text, "Layout [jpg png] -> /tmp/b.png");
    EXPECT_EQ(asked[3].text, "x [] -> cancelled");
}
