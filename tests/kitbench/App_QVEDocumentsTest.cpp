// Kitbench's documents through its menus: opening, saving, closing and the recent files, the
// faults of saving included (writes that fail, damaged libraries, cancelled questions).
#include "kitbench/KitbenchLibraries.h"
#include "kitbench/KitbenchProgramFixture.h"

#include "Source/Layouts/LayoutIds.h"
#include "platform/framework/CSafeFileWriter.h"
#include "platform/framework/LDragTask.h"
#include "platform/framework/URegularFile.h"
#include "platform/system/MacRoman.h"
#include "support/NamedPipe.h"
#include "support/TestHome.h"
#include "support/TextWrapping.h"

#include <QString>

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kCantOpen = "Can't Open Library";

// Every write of the scope fails as on a full disk.
class StFailingWrites
{
public:
    StFailingWrites() { CSafeFileWriter::RedirectWritesForTesting("/dev/full"); }
    ~StFailingWrites() { CSafeFileWriter::RedirectWritesForTesting({}); }
    StFailingWrites(const StFailingWrites&) = delete;
    StFailingWrites& operator=(const StFailingWrites&) = delete;
};

class App_QVEDocumentsTest : public CKitbenchProgramFixture
{
protected:
    void SetUp() override
    {
        CKitbenchProgramFixture::SetUp();
        mFile = mFolder / "Library.rset";
        KitbenchLibraries::WriteEveryKind(mFile);
    }

    // The program started on the library, one change made.
    void StartModified()
    {
        StartProgram(&mFile);
        ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
        CGlobalEdData::gdRailSet->GetElements().front()->SetDescription("changed");
        mApp->SetModified(true);
    }

    // The headless three-button question: button 1 (Save), 2 (Don't Save) or 3 (Cancel).
    static void AnswerSaveQuestion(int button)
    {
        CServiceRecorder::Instance().QueueAnswer(button == 1);
        if (button != 1) {
            CServiceRecorder::Instance().QueueAnswer(button == 2);
        }
    }

    // Close and Quit, with the ending of their save questions.
    static constexpr std::pair<CommandT, const char*> kClosingCommands[] = {{cmd_Close, "before closing it?"},
                                                                            {cmd_Quit, "before quitting?"}};

    // The command chosen and its save question cancelled: the question, which must be the only one.
    std::string CancelledQuestion(CommandT command)
    {
        CServiceRecorder::Instance().Clear();
        AnswerSaveQuestion(3);
        EXPECT_TRUE(Choose(command));
        const auto asked = CServiceRecorder::Instance().EntriesOf("ask");
        EXPECT_EQ(asked.size(), 1u);
        return asked.size() == 1 ? asked[0].text : std::string();
    }

    // The library with its last piece cut short: its other four pieces are read.
    fs::path WriteDamagedCopy() const
    {
        const std::string whole = KitbenchLibraries::Bytes(mFile);
        const fs::path damaged = mFolder / "Damaged.rset";
        std::ofstream(damaged, std::ios::binary) << whole.substr(0, whole.size() - 20);
        return damaged;
    }

    std::vector<std::string> AlertTitles() const
    {
        std::vector<std::string> titles;
        for (const auto& e : CServiceRecorder::Instance().EntriesOf("alert")) {
            titles.push_back(e.title);
        }
        return titles;
    }

    CTempFolder mFolder;
    fs::path mFile;
};

TEST_F(App_QVEDocumentsTest, OpenStartsInTheBundlesLibrariesAndShowsTheLibrary)
{
    StartProgram();
    CServiceRecorder::Instance().QueueChosenFile(mFile);
    EXPECT_TRUE(Choose(cmd_Open));
    const auto choices = CServiceRecorder::Instance().EntriesOf("chooser");
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices.front().kind, "folder");
    EXPECT_EQ(fs::path(choices.front().text), Program::BundleDir() / "Railsets");
    EXPECT_EQ(choices.front().title, "Choose a track library to open:");
    ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
    EXPECT_EQ(CGlobalEdData::gdRailSet->GetNumberOfElements(), 5);
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, CGlobalEdData::gdRailSet->GetElements().front().get());
    EXPECT_EQ(mApp->MainWindow()->GetDescriptor(), "Library.rset");
    EXPECT_FALSE(mApp->MainWindow()->HasModifiedMark());
    EXPECT_EQ(RecentMenuTexts(), std::vector<std::string>{"Library.rset"});
}

TEST_F(App_QVEDocumentsTest, ALibraryThatCannotBeOpenedShowsWhyAndLeavesTheRecentFiles)
{
    const fs::path text = mFolder / "Text.rset";
    std::ofstream(text) << "plain text, no library";
    const fs::path gone = mFolder / "Gone.rset";
    struct SCase
    {
        fs::path file;
        std::string alert;
    };
    const SCase cases[] = {{text, std::string(kCantOpen) + "|The file is not a track library."},
                           {gone, std::string(kCantOpen) + "|The library file \"Gone.rset\" does not exist or "
                                                           "cannot be opened."}};
    for (const SCase& c : cases) {
        {
            CKBEPrefs prefs;
            prefs.recentFiles = {};
            prefs.recentFiles[0] = c.file;
            prefs.recentFiles[1] = mFile;
        }
        StartProgram();
        EXPECT_EQ(RecentMenuTexts().size(), 2u);
        CServiceRecorder::Instance().Clear();
        EXPECT_TRUE(Choose(cmd_FirstRecentFile));
        EXPECT_EQ(Alerts(), std::vector<std::string>{c.alert});
        EXPECT_EQ(CGlobalEdData::gdRailSet, nullptr);
        EXPECT_EQ(RecentMenuTexts(), std::vector<std::string>{"Library.rset"}) << c.file;
        EXPECT_EQ(mApp->Prefs().recentFiles[0], mFile);
        mApp.reset();
        ForgetProgramState();
    }
}

// What the command line names is opened or refused with a message at once: an empty file,
// random bytes, a folder, a named pipe (never waited for) and a file that is not there.
TEST_F(App_QVEDocumentsTest, AFileOnTheCommandLineThatIsNoLibraryIsRefusedWithAMessage)
{
    const fs::path empty = mFolder / "Empty.rset";
    std::ofstream(empty).close();
    const fs::path noise = mFolder / "Noise.rset";
    const char noiseBytes[] = "\x9c\x01RSe\xff\x00\x13random bytes";
    std::ofstream(noise, std::ios::binary) << std::string(noiseBytes, sizeof noiseBytes - 1);
    const fs::path folder = mFolder / "Folder.rset";
    fs::create_directory(folder);
    CNamedPipe pipe(mFolder / "Pipe.rset");
    ASSERT_TRUE(pipe.Made());
    const std::string notALibrary = std::string(kCantOpen) + "|The file is not a track library.";
    const std::pair<fs::path, std::string> cases[] = {
        {empty, notALibrary},
        {noise, notALibrary},
        {folder, notALibrary},
        {pipe.Path(), notALibrary},
        {mFolder / "Missing.rset",
         std::string(kCantOpen) + "|The library file \"Missing.rset\" does not exist or cannot be opened."},
    };
    for (const auto& [file, alert] : cases) {
        SCOPED_TRACE(file.filename().string());
        CServiceRecorder::Instance().Clear();
        EXPECT_FALSE(pipe.Blocked([&] { StartProgram(&file); }));
        EXPECT_EQ(Alerts(), std::vector<std::string>{alert});
        EXPECT_EQ(CGlobalEdData::gdRailSet, nullptr);
        EXPECT_TRUE(mApp->MainWindowShown());
        mApp.reset();
        ForgetProgramState();
    }
}

// The library's name is given to a named pipe, with a program waiting to write into it, after
// Kitbench looked at the file and before it opened it: the library looked at is what opens,
// the pipe is not read, and its writer still waits.
TEST_F(App_QVEDocumentsTest, ALibraryWhoseNameBecomesAPipeAsItIsOpenedOpensAsItWasLookedAt)
{
    CNamedPipe pipe(mFolder / "Pipe.rset");
    ASSERT_TRUE(pipe.Made());
    CWaitingWriter writer(pipe.Path(), "RSet and more");
    ASSERT_TRUE(writer.WaitsInItsOpen());
    bool swapped = false;
    URegularFile::SetBetweenLookAndOpenForTesting([&](const fs::path& looked) {
        if (looked == mFile && !swapped) {
            swapped = std::rename(pipe.Path().c_str(), mFile.c_str()) == 0;
        }
    });
    EXPECT_FALSE(pipe.Blocked([&] { StartProgram(&mFile); }));
    URegularFile::SetBetweenLookAndOpenForTesting({});
    ASSERT_TRUE(swapped);
    writer.MovedTo(mFile);

    ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
    EXPECT_EQ(CGlobalEdData::gdRailSet->GetNumberOfElements(), 5);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_FALSE(writer.WasLetGo());
    EXPECT_EQ(writer.ReadAsItsReader(), "RSet and more");
}

TEST_F(App_QVEDocumentsTest, AFailedSaveKeepsTheOldFileAndTheChangesAndCloseAsksAgain)
{
    StartModified();
    const std::string before = KitbenchLibraries::Bytes(mFile);
    {
        StFailingWrites failing;
        CServiceRecorder::Instance().Clear();
        EXPECT_TRUE(Choose(cmd_Save));
        EXPECT_FALSE(Alerts().empty()) << "the failure is told";
        EXPECT_EQ(KitbenchLibraries::Bytes(mFile), before);
        EXPECT_TRUE(CGlobalEdData::gdModified);
        EXPECT_TRUE(mApp->MainWindow()->HasModifiedMark());
        EXPECT_TRUE(ShownItem(cmd_Save)->isEnabled());

        // Closing asks again; Cancel keeps the library open.
        CServiceRecorder::Instance().Clear();
        AnswerSaveQuestion(3);
        EXPECT_TRUE(Choose(cmd_Close));
        EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("ask").size(), 1u) << "the save-changes question";
        EXPECT_NE(CGlobalEdData::gdRailSet, nullptr);
        EXPECT_TRUE(CGlobalEdData::gdModified);

        // Save in the question fails as well: nothing is closed, and quitting stops too.
        AnswerSaveQuestion(1);
        EXPECT_TRUE(Choose(cmd_Close));
        EXPECT_NE(CGlobalEdData::gdRailSet, nullptr);
        AnswerSaveQuestion(1);
        EXPECT_TRUE(Choose(cmd_Quit));
        EXPECT_NE(mApp->GetState(), EProgramState::Quitting);
        EXPECT_NE(CGlobalEdData::gdRailSet, nullptr);
        EXPECT_EQ(KitbenchLibraries::Bytes(mFile), before);
    }
    // Once writing works again, Save writes and the library is unmodified.
    EXPECT_TRUE(Choose(cmd_Save));
    EXPECT_FALSE(CGlobalEdData::gdModified);
    EXPECT_NE(KitbenchLibraries::Bytes(mFile), before);
    EXPECT_FALSE(ShownItem(cmd_Save)->isEnabled()) << "until the next change";
}

// A save that cannot make its file names the file and the system's reason, and the changes
// stay: the library's folder replaced by a file, and Save As into a folder that is not there.
// (A read-only folder would not do: the tests may run as root.)
TEST_F(App_QVEDocumentsTest, AFailedSaveNamesTheFileAndWhy)
{
    const fs::path folder = mFolder / "Folder";
    fs::create_directory(folder);
    const fs::path file = folder / "Library.rset";
    fs::copy_file(mFile, file);
    StartProgram(&file);
    ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
    CGlobalEdData::gdRailSet->GetElements().front()->SetDescription("changed");
    mApp->SetModified(true);
    fs::remove_all(folder);
    std::ofstream(folder) << "a file where the folder was";
    struct SCase
    {
        const char* name;
        CommandT command;
        fs::path tried;
        const char* reason;
    };
    const SCase cases[] = {
        {"Save", cmd_Save, file, "Not a directory"},
        {"Save As", cmd_SaveAs, mFolder / "Missing" / "Other.rset", "No such file or directory"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CServiceRecorder::Instance().Clear();
        if (c.command == cmd_SaveAs) {
            CServiceRecorder::Instance().QueueChosenFile(c.tried);
        }
        EXPECT_TRUE(Choose(c.command));
        const std::vector<std::string> alerts = Alerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].find("\"" + c.tried.string() + "\""), std::string::npos) << alerts[0];
        EXPECT_NE(alerts[0].find(c.reason), std::string::npos) << alerts[0];
        EXPECT_TRUE(CGlobalEdData::gdModified);
        EXPECT_TRUE(mApp->MainWindow()->HasModifiedMark());
        EXPECT_EQ(CGlobalEdData::gdRailSet->GetFile(), file);
    }
}

TEST_F(App_QVEDocumentsTest, NewOverAModifiedLibraryCancelledKeepsItAndSaysSo)
{
    StartModified();
    CRailSet* open = CGlobalEdData::gdRailSet;
    CServiceRecorder::Instance().Clear();
    AnswerSaveQuestion(3);
    EXPECT_TRUE(Choose(cmd_New));
    EXPECT_EQ(CGlobalEdData::gdRailSet, open);
    EXPECT_TRUE(CGlobalEdData::gdModified);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"New Library|The open library is still open. Close it first to make "
                                                 "a new one."});
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("chooser").empty()) << "no file asked for";
}

TEST_F(App_QVEDocumentsTest, NewAsksForTheFileAndWritesNothingYet)
{
    StartProgram();
    CServiceRecorder::Instance().QueueChosenFile(mFolder / "Fresh");
    EXPECT_TRUE(Choose(cmd_New));
    ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
    EXPECT_EQ(CGlobalEdData::gdRailSet->GetFile(), mFolder / "Fresh.rset") << "the dialog adds the extension";
    EXPECT_EQ(CGlobalEdData::gdRailSet->GetNumberOfElements(), 0);
    EXPECT_NE(CGlobalEdData::gdRailSet->GetCreationDate(), "-");
    EXPECT_FALSE(fs::exists(mFolder / "Fresh.rset"));
    EXPECT_EQ(mApp->MainWindow()->GetDescriptor(), "Fresh.rset");
    const auto choices = CServiceRecorder::Instance().EntriesOf("chooser");
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[1].kind, "save");
    EXPECT_EQ(choices[1].text.rfind("Railset [", 0), 0u) << choices[1].text;
}

// Every file dialog starts in the open library's folder (after Close, in that of the library
// closed), and a bare name chosen goes there, wherever the program was started.
TEST_F(App_QVEDocumentsTest, TheFileDialogsStartInTheLibrarysFolderAndABareNameGoesThere)
{
    CTempFolder elsewhere;
    const fs::path started = fs::current_path();
    fs::current_path(elsewhere.Path());
    StartModified();
    const auto folderOf = [](CommandT) {
        const auto choices = CServiceRecorder::Instance().EntriesOf("chooser");
        return choices.empty() || choices.front().kind != "folder" ? fs::path("(none)") : fs::path(choices[0].text);
    };
    for (const CommandT command : std::initializer_list<CommandT>{cmd_SaveAs, cmd_ExportAsText, cmd_CompareLibrary,
                                                                  cmd_NewFromSVG, cmd_ImportLibrary}) {
        CServiceRecorder::Instance().Clear();
        EXPECT_TRUE(Choose(command)) << command;
        EXPECT_EQ(folderOf(command), mFolder.Path()) << command;
    }
    CServiceRecorder::Instance().Clear();
    CServiceRecorder::Instance().QueueChosenFile("Bare");
    EXPECT_TRUE(Choose(cmd_SaveAs));
    EXPECT_EQ(CGlobalEdData::gdRailSet->GetFile(), mFolder / "Bare.rset");
    EXPECT_TRUE(CRailSet::IsLibraryFile(mFolder / "Bare.rset"));
    EXPECT_FALSE(fs::exists(elsewhere / "Bare.rset"));
    CServiceRecorder::Instance().QueueChosenFile("Listing");
    EXPECT_TRUE(Choose(cmd_ExportAsText));
    EXPECT_TRUE(fs::exists(mFolder / "Listing.txt"));

    EXPECT_TRUE(Choose(cmd_Close));
    for (const CommandT command : std::initializer_list<CommandT>{cmd_Open, cmd_New}) {
        CServiceRecorder::Instance().Clear();
        EXPECT_TRUE(Choose(command)) << command;
        EXPECT_EQ(folderOf(command), mFolder.Path()) << command;
    }
    fs::current_path(started);
}

TEST_F(App_QVEDocumentsTest, SaveAsBindsTheNewFileOnlyOnceWrittenAndAddsTheExtension)
{
    StartModified();
    const fs::path target = mFolder / "Copy";
    {
        StFailingWrites failing;
        CServiceRecorder::Instance().QueueChosenFile(target);
        EXPECT_TRUE(Choose(cmd_SaveAs));
        EXPECT_EQ(CGlobalEdData::gdRailSet->GetFile(), mFile);
        EXPECT_EQ(mApp->CurrentFile(), mFile);
        EXPECT_EQ(mApp->MainWindow()->GetDescriptor(), "Library.rset");
        EXPECT_TRUE(CGlobalEdData::gdModified);
        EXPECT_FALSE(fs::exists(mFolder / "Copy.rset"));
    }
    // Cancelled: nothing changes, the recent entry stays.
    EXPECT_TRUE(Choose(cmd_SaveAs));
    EXPECT_EQ(RecentMenuTexts(), std::vector<std::string>{"Library.rset"});
    EXPECT_TRUE(CGlobalEdData::gdModified);

    CServiceRecorder::Instance().QueueChosenFile(target);
    EXPECT_TRUE(Choose(cmd_SaveAs));
    EXPECT_EQ(CGlobalEdData::gdRailSet->GetFile(), mFolder / "Copy.rset");
    EXPECT_TRUE(CRailSet::IsLibraryFile(mFolder / "Copy.rset"));
    EXPECT_FALSE(CGlobalEdData::gdModified);
    EXPECT_EQ(mApp->MainWindow()->GetDescriptor(), "Copy.rset");
    EXPECT_EQ(RecentMenuTexts(), std::vector<std::string>{"Copy.rset"});
}

TEST_F(App_QVEDocumentsTest, SaveAsSaysSoWhenThePiecesStoreAnotherLibraryName)
{
    StartModified();
    const std::pair<std::string, bool> names[] = {
        {"Plain Name.rset", false}, {"Gleise \xE2\x9C\x93.rset", true}, {std::string(140, 'L') + ".rset", true}};
    for (const auto& [name, differs] : names) {
        CServiceRecorder::Instance().Clear();
        CServiceRecorder::Instance().QueueChosenFile(mFolder / name);
        EXPECT_TRUE(Choose(cmd_SaveAs));
        EXPECT_EQ(CGlobalEdData::gdRailSet->GetFile(), mFolder / name);
        const std::vector<std::string> titles = AlertTitles();
        EXPECT_EQ(titles == std::vector<std::string>{"Library Name"}, differs) << name;
        EXPECT_EQ(titles.empty(), !differs) << name;
    }
}

TEST_F(App_QVEDocumentsTest, ADamagedLibraryOpensWithWhatWasReadModifiedAndAsksBeforeOverwriting)
{
    const fs::path damaged = WriteDamagedCopy();
    const std::string before = KitbenchLibraries::Bytes(damaged);
    StartProgram(&damaged);
    ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
    EXPECT_EQ(CGlobalEdData::gdRailSet->GetNumberOfElements(), 4);
    EXPECT_TRUE(CGlobalEdData::gdModified);
    EXPECT_EQ(Alerts().size(), 1u) << "how much was read";
    // Saving over the original asks first; declined, nothing is written and the changes stay.
    CServiceRecorder::Instance().Clear();
    EXPECT_TRUE(Choose(cmd_Save));
    EXPECT_FALSE(CServiceRecorder::Instance().EntriesOf("ask").empty());
    EXPECT_EQ(KitbenchLibraries::Bytes(damaged), before);
    EXPECT_TRUE(CGlobalEdData::gdModified);
    // Agreed, the library is written.
    CServiceRecorder::Instance().QueueAnswer(true);
    EXPECT_TRUE(Choose(cmd_Save));
    EXPECT_FALSE(CGlobalEdData::gdModified);
    EXPECT_NE(KitbenchLibraries::Bytes(damaged), before);
}

// A library whose count says fewer pieces than follow (0 even) opens with every piece, tells of
// the damage and is modified; a save writes every piece with its true count.
TEST_F(App_QVEDocumentsTest, ALibraryWhoseCountIsTooSmallOpensWithEveryPieceAndSavesThemAll)
{
    StartProgram();
    for (const char count : {0, 2}) {
        SCOPED_TRACE(int(count));
        std::string bytes = KitbenchLibraries::Bytes(mFile);
        // The count is the first header record, right after the magic and the version: 5 in
        // big-endian order, whose last byte becomes the count.
        ASSERT_EQ(bytes.substr(12, 4), std::string("\0\0\0\x05", 4));
        bytes[15] = count;
        const fs::path file = mFolder / "Counted.rset";
        std::ofstream(file, std::ios::binary) << bytes;
        CServiceRecorder::Instance().Clear();
        ASSERT_TRUE(mApp->LoadLibrary(&file, 0));
        ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
        EXPECT_EQ(CGlobalEdData::gdRailSet->GetNumberOfElements(), 5);
        EXPECT_TRUE(CGlobalEdData::gdModified);
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_NE(Alerts()[0].find("but more follow. 5 pieces could be read."), std::string::npos) << Alerts()[0];

        // Saving over the file asks first, and says that nothing of it is lost.
        CServiceRecorder::Instance().Clear();
        CServiceRecorder::Instance().QueueAnswer(true);
        EXPECT_TRUE(Choose(cmd_Save));
        const auto asked = CServiceRecorder::Instance().EntriesOf("ask");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].title, "Save Damaged Library?");
        EXPECT_EQ(asked[0].text, "The library \"Counted.rset\" was damaged when it was opened: saving replaces its "
                                 "file with what could be read (5 pieces). Every piece and field of the file was "
                                 "read: nothing is lost. Save it anyway?");
        EXPECT_FALSE(CGlobalEdData::gdModified);
        CRailSet saved(file);
        EXPECT_EQ(saved.Load(), CRailSet::kLoadOK);
        EXPECT_EQ(saved.GetNumberOfElements(), 5);
    }
}

// The message about a damaged library says in Kitbench's words what was read, what stopped the
// reading and what the user can do: no class of the program, no other program.
TEST_F(App_QVEDocumentsTest, ADamagedLibrarysMessageSaysWhatTheUserCanDoInKitbenchsWords)
{
    const auto utf8 = [](STextKey key) { return MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(key)); };
    // The last piece's last component of a kind no version knows.
    std::string unknown = KitbenchLibraries::Bytes(mFile);
    const std::string typeRecord("\x01\x2C\x00\x04", 4);
    unknown[unknown.rfind(typeRecord) + typeRecord.size() + 3] = 99;
    std::ofstream(mFolder / "Unknown.rset", std::ios::binary) << unknown;
    const std::pair<fs::path, STextKey> cases[] = {{WriteDamagedCopy(), kElementDamagedText},
                                                   {mFolder / "Unknown.rset", kElementUnknownText}};
    StartProgram();
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(file.filename().string());
        CServiceRecorder::Instance().Clear();
        if (CGlobalEdData::gdRailSet != nullptr) {
            AnswerSaveQuestion(2);
        }
        ASSERT_TRUE(mApp->LoadLibrary(&file, 0));
        ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
        EXPECT_EQ(CGlobalEdData::gdRailSet->GetNumberOfElements(), 4);
        const std::string text = MacRoman::ToUtf8(VKUStr::FormatIndString(
                                     kLibraryDamagedText, MacRoman::FromUtf8(file.filename().string()).c_str(), 4, 5)) +
                                 " " + utf8(reason) + " " + utf8(kLibraryRepairText);
        EXPECT_EQ(Alerts(), std::vector<std::string>{utf8(kLibraryDamagedTitle) + "|" + text});
        EXPECT_EQ(text.find("CBasicItemGeometry"), std::string::npos);
        EXPECT_EQ(text.find("Quorvel"), std::string::npos);
    }
}

// Closing or quitting asks whether to save; for a library that was damaged when read the
// question says the file gets only what was read, and a Save then asks no more.
TEST_F(App_QVEDocumentsTest, TheSaveQuestionOfADamagedLibrarySaysWhatTheFileLoses)
{
    const fs::path damaged = WriteDamagedCopy();
    const std::string before = KitbenchLibraries::Bytes(damaged);
    StartProgram(&damaged);
    ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
    ASSERT_TRUE(CGlobalEdData::gdModified);
    for (const auto& [command, ending] : kClosingCommands) {
        EXPECT_EQ(CancelledQuestion(command),
                  std::string("The library \"Damaged.rset\" was damaged when it was opened: saving "
                              "replaces its file with what could be read (4 pieces). The pieces that "
                              "could not be read are lost. Do you want to save the changes ") +
                      ending);
        EXPECT_EQ(KitbenchLibraries::Bytes(damaged), before);
        EXPECT_NE(CGlobalEdData::gdRailSet, nullptr);
    }
    CServiceRecorder::Instance().Clear();
    AnswerSaveQuestion(1);
    EXPECT_TRUE(Choose(cmd_Close));
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("ask").size(), 1u) << "one question only";
    EXPECT_EQ(CGlobalEdData::gdRailSet, nullptr);
    CRailSet saved(damaged);
    EXPECT_EQ(saved.Load(), CRailSet::kLoadOK);
    EXPECT_EQ(saved.GetNumberOfElements(), 4);
}

// The library's name reads whole in the close and quit questions: the alert's wrapping breaks
// no line inside it, at a blank or after a hyphen, at any width.
TEST_F(App_QVEDocumentsTest, TheSaveQuestionKeepsTheLibrarysNameOnOneLine)
{
    mFile = mFolder / "H0 Track-Set.rset";
    KitbenchLibraries::WriteEveryKind(mFile);
    StartModified();
    for (const auto& [command, ending] : kClosingCommands) {
        const QString question = QString::fromStdString(CancelledQuestion(command));
        QString read = question;
        read.remove(QChar(0x2060)).replace(QChar(0x00A0), QChar(' '));
        EXPECT_EQ(read.toStdString(),
                  std::string("Do you want to save the changes to the library \"H0 Track-Set.rset\" ") + ending);
        EXPECT_THAT(LineStartsWithin(question, question.indexOf('"') + 1, question.lastIndexOf('"')),
                    testing::IsEmpty());
    }
}

TEST_F(App_QVEDocumentsTest, TheRecentFilesHoldTenLibrariesEachPathOnce)
{
    StartProgram();
    fs::create_directory(mFolder / "other");
    KitbenchLibraries::WriteEveryKind(mFolder / "other" / "Library.rset");
    // The same name in two folders is two entries; the same file once.
    for (const fs::path& file : {mFile, mFolder / "other" / "Library.rset", mFile}) {
        ASSERT_TRUE(mApp->LoadLibrary(&file));
    }
    EXPECT_EQ(RecentMenuTexts(), (std::vector<std::string>{"Library.rset", "Library.rset"}));
    EXPECT_EQ(mApp->Prefs().recentFiles[0], mFile);
    EXPECT_EQ(mApp->Prefs().recentFiles[1], mFolder / "other" / "Library.rset");
    for (int i = 0; i < 11; ++i) {
        const fs::path file = mFolder / ("L" + std::to_string(i) + ".rset");
        fs::copy_file(mFile, file);
        ASSERT_TRUE(mApp->LoadLibrary(&file));
    }
    const std::vector<std::string> texts = RecentMenuTexts();
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts.front(), "L10.rset");
    EXPECT_EQ(texts.back(), "L1.rset");
    // The items open their entries.
    EXPECT_TRUE(Choose(cmd_FirstRecentFile + 9));
    EXPECT_EQ(CGlobalEdData::gdRailSet->GetFile(), mFolder / "L1.rset");
    EXPECT_EQ(RecentMenuTexts().front(), "L1.rset");
}

TEST_F(App_QVEDocumentsTest, ALibraryDroppedOnTheWindowOpensAndOtherFilesAreRefused)
{
    StartProgram();
    const fs::path text = mFolder / "notes.txt";
    std::ofstream(text) << "text";
    const fs::path second = mFolder / "Second.rset";
    fs::copy_file(mFile, second);
    const SRect32 bounds = mApp->MainWindow()->GetGlobalBounds();
    const SPoint32 middle{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};

    auto refused = LDragTask::MakeFileDrag({text.string(), mFile.string()}, middle, 0);
    refused->TrackTo(middle, 0);
    EXPECT_NE(refused->DropAt(middle, 0), kDragNoErr);
    EXPECT_EQ(CGlobalEdData::gdRailSet, nullptr);

    auto taken = LDragTask::MakeFileDrag({mFile.string(), second.string()}, middle, 0);
    taken->TrackTo(middle, 0);
    EXPECT_EQ(taken->DropAt(middle, 0), kDragNoErr);
    ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
    EXPECT_EQ(CGlobalEdData::gdRailSet->GetFile(), mFile) << "the first library alone";
}

TEST_F(App_QVEDocumentsTest, ExportAsTextWritesTheListingAndAFailureKeepsTheOldFile)
{
    StartProgram(&mFile);
    const fs::path listing = mFolder / "Listing.txt";
    std::ofstream(listing) << "old listing";
    {
        StFailingWrites failing;
        CServiceRecorder::Instance().Clear();
        CServiceRecorder::Instance().QueueChosenFile(listing);
        EXPECT_TRUE(Choose(cmd_ExportAsText));
        EXPECT_EQ(AlertTitles(), std::vector<std::string>{"Text Export"});
        EXPECT_EQ(KitbenchLibraries::Bytes(listing), "old listing");
    }
    CServiceRecorder::Instance().QueueChosenFile(listing);
    EXPECT_TRUE(Choose(cmd_ExportAsText));
    EXPECT_NE(KitbenchLibraries::Bytes(listing).find("Turnout"), std::string::npos);
    // The dialog adds the extension.
    CServiceRecorder::Instance().QueueChosenFile(mFolder / "Plain");
    EXPECT_TRUE(Choose(cmd_ExportAsText));
    EXPECT_EQ(KitbenchLibraries::Bytes(mFolder / "Plain.txt"), KitbenchLibraries::Bytes(listing));
    const auto choices = CServiceRecorder::Instance().EntriesOf("chooser");
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices.back().text.rfind("Library.rset.txt [", 0), 0u) << choices.back().text;
}
} // namespace
