/*
 * Tests the file dialog calls of VKUNavServicesDialogs, first against the Qt chooser and then
 * against the headless one. In the Qt tests a call opens a real dialog and blocks, so the script
 * steps that inspect and answer it are queued beforehand and run in that order while it is up. The
 * headless tests take their answers from a recorder's queue instead. Formats are passed as indices
 * into one list, and the last tests turn such indices into file types and file names into URLs.
 */
#include "ToolkitFixture.h"

#include "platform/qt/CQtEventScript.h"
#include "platform/qt/CQtFileChooser.h"
#include "support/TestHome.h"
#include "ui/toolkit/dialogs/VKUNavServicesDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
constexpr STextKey kPrompt = ProgramText(314);
// The order matters: a format index is a position in this list, and FormatIndexToFileType has the
// same order built in, as 2 is TIFF in both.
const std::vector<SFileType> kImageFormats = {
    {"PNG", "png"}, {"JPEG", "jpg"}, {"TIFF", "tif"}, {"Photoshop", "psd"}, {"PICT", "pict"}};

// The file dialogs of the Qt chooser, answered by the test's script.
class FileDialogsTest : public CToolkitFixture
{
protected:
    void SetUp() override
    {
        CToolkitFixture::SetUp();
        FileChooser::Install(&mChooser);
        EventLoop::Get().PlayScript(&mScript);
    }

    void TearDown() override
    {
        // The event loop and the chooser service were given plain pointers to members of this
        // fixture, which must be withdrawn before those members are destroyed.
        EventLoop::Get().PlayScript(nullptr);
        FileChooser::Install(nullptr);
        CToolkitFixture::TearDown();
    }

    void Touch(const fs::path& file) const { std::ofstream(mFolder / file) << "x"; }

    // The name filters of the file dialog that is up, seen by a script step.
    void NoteFilters()
    {
        // Queue this before the answer: the answer closes the dialog, and the visibility test
        // would then find nothing, leaving the values of an earlier dialog in the fields.
        mScript.Then([this] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QFileDialog*>(top); dialog != nullptr && dialog->isVisible()) {
                    mFilters = dialog->nameFilters();
                    mDialogFile = dialog->selectedFiles().value(0);
                }
            }
        });
    }

    void Answer(const fs::path& file, int filterIndex = -1)
    {
        // An empty path cancels the dialog, and -1 leaves the format filter as it is. Both are
        // captured by value because the step runs after this function has returned.
        mScript.Then([file, filterIndex] { CQtFileChooser::AnswerDialog(file, filterIndex); });
    }

    CQtFileChooser mChooser;
    CQtEventScript mScript;
    CTempFolder mFolder;
    QStringList mFilters;
    QString mDialogFile;
};

TEST_F(FileDialogsTest, ChoosingAFileNarrowsToKnownTypesOnly)
{
    Touch("Track.rset");
    Touch("notes.txt");
    fs::path chosen;

    NoteFilters();
    Answer(mFolder / "Track.rset");
    ASSERT_TRUE(VKUNavServicesDialogs::AskChooseFile(chosen, kPrompt, MakeFourCharCode("RSet")));
    EXPECT_EQ(chosen, mFolder / "Track.rset");
    EXPECT_EQ(mFilters, QStringList{"Railset (*.rset)"});

    NoteFilters();
    Answer(mFolder / "notes.txt");
    ASSERT_TRUE(VKUNavServicesDialogs::AskChooseFileRef(chosen, kPrompt, VKUNavServicesDialogs::kAnyFileType));
    EXPECT_EQ(chosen, fs::canonical(mFolder / "notes.txt"));
    EXPECT_LE(mFilters.size(), 1) << "every file may be chosen";

    // Cancel, and a script that runs out, are no choice.
    Answer({});
    // The one queued step answers this call; the next call finds the script empty.
    EXPECT_FALSE(VKUNavServicesDialogs::AskChooseFile(chosen, kPrompt, MakeFourCharCode("RSet")));
    EXPECT_FALSE(VKUNavServicesDialogs::AskChooseFile(chosen, kPrompt, MakeFourCharCode("RSet")));

    const auto asked = CServiceRecorder::Instance().EntriesOf("chooser");
    ASSERT_EQ(asked.size(), 4U);
    EXPECT_EQ(asked[0].title, "Choose Stock File");
    EXPECT_EQ(asked[3].text, "rset -> cancelled");
}

// The format index is that of the filter the user confirmed with: the first when the user
// never touched it, never -1.
TEST_F(FileDialogsTest, ALongPromptLeavesTheFileNameFieldItsRoom)
{
    Touch("stock.csv");
    const std::string prompt = "Choose a stock file to import (tab-separated text or Mac-MoVe XML)";
    QString shownPrompt;
    int fieldWidth = 0;
    int dialogWidth = 0;
    // The step writes to locals by reference, so it has to run before the test returns;
    // ChooseFileToOpen below plays it while the dialog is up.
    mScript.Then([&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(top);
            if (dialog == nullptr || !dialog->isVisible()) {
                continue;
            }
            dialogWidth = dialog->width();
            if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                fieldWidth = field->width();
            }
            for (const QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->isVisible() && label->text() == QString::fromStdString(prompt)) {
                    shownPrompt = label->text();
                }
            }
        }
    });
    Answer(mFolder / "stock.csv");
    const auto chosen = mChooser.ChooseFileToOpen(prompt, {});
    EXPECT_EQ(chosen, std::optional<fs::path>(mFolder / "stock.csv"));
    EXPECT_EQ(shownPrompt.toStdString(), prompt) << "the prompt shows in the dialog";
    ASSERT_GT(dialogWidth, 0);
    EXPECT_GT(fieldWidth, dialogWidth / 2) << fieldWidth << " of " << dialogWidth;
}

TEST_F(FileDialogsTest, SavingAnswersTheChosenFormatAndTheFile)
{
    struct SCase
    {
        const char* name;
        int filterIndex;
        std::int32_t expectedIndex;
        const char* expectedFile;
    };
    for (const SCase& test :
         {SCase{"untouched", -1, 0, "Plan.png"}, SCase{"third", 2, 2, "Plan.tif"}, SCase{"last", 4, 4, "Plan.pict"}}) {
        SCOPED_TRACE(test.name);
        NoteFilters();
        // The answer has no suffix, so that of the chosen format is added: filter 2 turns Plan
        // into Plan.tif.
        Answer(mFolder / "Plan", test.filterIndex);
        fs::path file;
        std::string url;
        // The flag and the index start at values the call must overwrite, so that an output left
        // alone shows up.
        bool replacing = true;
        std::int32_t index = -1;
        ASSERT_TRUE(
            VKUNavServicesDialogs::AskSaveFileWithFormat("Plan", &file, &url, &replacing, kImageFormats, index));
        EXPECT_EQ(index, test.expectedIndex);
        EXPECT_EQ(file, mFolder / test.expectedFile);
        EXPECT_FALSE(replacing);
        EXPECT_EQ(url, "file://" + fs::canonical(mFolder.Path()).string() + "/" + test.expectedFile);
        EXPECT_EQ(mFilters.size(), 5);
        EXPECT_TRUE(mDialogFile.endsWith("/Plan.png")) << "the default name with the first format's suffix";
    }

    // Cancelled: nothing is answered.
    Answer({});
    std::int32_t index = 7;
    // Callers may pass null for the outputs they do not need. The format index is a reference and
    // keeps its value, 7, on cancel.
    EXPECT_FALSE(VKUNavServicesDialogs::AskSaveFileWithFormat("Plan", nullptr, nullptr, nullptr, kImageFormats, index));
    EXPECT_EQ(index, 7);
}

// Saving over a file asks first; declining goes back to the dialog.
TEST_F(FileDialogsTest, SavingOverAFileAsksFirst)
{
    Touch("Plan.png");
    // The steps follow the user: choose the file, decline with button 2, choose it again in the
    // dialog that came back, accept with button 1.
    Answer(mFolder / "Plan.png");
    mScript.AnswerAlert(2);
    Answer(mFolder / "Plan.png");
    mScript.AnswerAlert(1);
    fs::path file;
    bool replacing = false;
    std::int32_t index = -1;
    ASSERT_TRUE(VKUNavServicesDialogs::AskSaveFileWithFormat("Plan", &file, nullptr, &replacing, kImageFormats, index));
    EXPECT_EQ(file, mFolder / "Plan.png");
    EXPECT_TRUE(replacing);
    EXPECT_EQ(index, 0);
    const auto asked = CServiceRecorder::Instance().EntriesOf("ask");
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_NE(asked[0].text.find("Plan.png"), std::string::npos);
}

class NavServicesTest : public CToolkitFixture
{
};

// The headless chooser answers what the recorder holds; an answer without a format is the first.
TEST_F(NavServicesTest, TheHeadlessChoosersUntouchedFormatIsTheFirst)
{
    CServiceRecorder::Instance().QueueChosenFile("/tmp/plan.jpg");
    CServiceRecorder::Instance().QueueChosenFile("/tmp/plan.tif", 2);
    std::int32_t index = -1;
    ASSERT_TRUE(VKUNavServicesDialogs::AskSaveFileWithFormat("plan", nullptr, nullptr, nullptr, kImageFormats, index));
    EXPECT_EQ(index, 0);
    ASSERT_TRUE(VKUNavServicesDialogs::AskSaveFileWithFormat("plan", nullptr, nullptr, nullptr, kImageFormats, index));
    EXPECT_EQ(index, 2);
    // Two answers were queued, so the third call finds none and counts as a cancel.
    EXPECT_FALSE(VKUNavServicesDialogs::AskSaveFileWithFormat("plan", nullptr, nullptr, nullptr, kImageFormats, index));
}

TEST_F(NavServicesTest, FormatIndicesGiveImageFileTypes)
{
    // 4 is the real index of PICT; 7 and -1 lie outside the list and fall back to PICT with an
    // alert, hence two alerts for seven cases.
    const std::pair<std::int32_t, const char*> cases[] = {{0, "PNGf"}, {1, "JPEG"}, {2, "TIFF"}, {3, "8BPS"},
                                                          {4, "PICT"}, {7, "PICT"}, {-1, "PICT"}};
    for (const auto& [index, type] : cases) {
        const std::string code(type);
        // The first character goes into the top byte, so PNGf is 0x504E4766.
        EXPECT_EQ(VKUNavServicesDialogs::FormatIndexToFileType(index),
                  (FourCharCode(std::uint8_t(code[0])) << 24) | (FourCharCode(std::uint8_t(code[1])) << 16) |
                      (FourCharCode(std::uint8_t(code[2])) << 8) | FourCharCode(std::uint8_t(code[3])))
            << index;
    }
    const auto alerts = Alerts();
    ASSERT_EQ(alerts.size(), 2U);
    EXPECT_EQ(alerts[0].text, "Unsupported file format (7) returned from Save dialog.");
    EXPECT_EQ(alerts[1].text, "Unsupported file format (-1) returned from Save dialog.");
}

TEST_F(NavServicesTest, FileSpecsBecomeURLsOfExistingFolders)
{
    CTempFolder folder;
    fs::create_directory(folder / "sub");
    const std::string base = "file://" + fs::canonical(folder.Path()).string();
    // Colons separate folders as in classic Mac paths, with or without one in front. The file
    // itself need not exist, only the folder holding it: new plan.wkst gets a URL with its space
    // as %20, while missing:inner.png fails. A step up through .. is refused although sub exists.
    const std::pair<const char*, std::string> cases[] = {
        {"new plan.wkst", base + "/new%20plan.wkst"},
        {"sub:inner.png", base + "/sub/inner.png"},
        {":sub:inner.png", base + "/sub/inner.png"},
        {"sub:", base + "/sub/"},
        {"missing:inner.png", ""},
        {"sub:..", ""},
    };
    for (const auto& [name, expected] : cases) {
        // The stale text shows that a failing call empties the output instead of leaving it.
        std::string url = "stale";
        EXPECT_EQ(VKUNavServicesDialogs::FileSpecToURL(folder / name, url), expected.empty() ? fnfErr : noErr) << name;
        EXPECT_EQ(url, expected) << name;
    }
    std::string url;
    EXPECT_EQ(VKUNavServicesDialogs::FileSpecToURL(folder / "missing" / "plan.wkst", url), fnfErr);
}
} // namespace
