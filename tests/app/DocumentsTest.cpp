#include "ViewWindowFixture.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Stock/CPartlist.h"
#include "Source/Stock/CStock.h"
#include "app/Dialogs/CPreferencesDialog.h"
#include "app/Dialogs/CPrefsPanelDirector.h"
#include "app/Dialogs/CWorksheetPropertiesDialog.h"
#include "app/QuorvelCommands.h"
#include "app/Stock/CPartlistDialog.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/CSafeFileWriter.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/LWindow.h"
#include "platform/system/Program.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/DataBrowserEditing.h"
#include "support/DialogScript.h"
#include "support/FileBytes.h"
#include "support/NamedPipe.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedUrlOpener.h"
#include "support/TestHome.h"
#include "support/TextWrapping.h"
#include "ui/canvas/Browser/CCIGBrowser.h"
#include "ui/canvas/Editors/UEditorDialogs.h"
#include "ui/canvas/Layers/CLayerListControl.h"
#include "ui/canvas/Layers/CLayerListItem.h"
#include "ui/canvas/Layers/CLayerPalette.h"
#include "ui/canvas/Services/CQVActionWindows.h"
#include "ui/toolkit/resources/CQVWindows.h"
#include "ui/toolkit/resources/ToolkitIds.h"

#include <QImage>
#include <QString>

#include <gmock/gmock.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using Bytes = std::vector<std::uint8_t>;

// The answers of the save question: the headless service takes two yes/no answers.
enum class ESaveAnswer
{
    Save,
    DontSave,
    Cancel
};

void QueueSaveAnswer(ESaveAnswer answer)
{
    CServiceRecorder::Instance().QueueAnswer(answer == ESaveAnswer::Save);
    if (answer != ESaveAnswer::Save) {
        CServiceRecorder::Instance().QueueAnswer(answer == ESaveAnswer::DontSave);
    }
}
} // namespace

// The application with its worksheet window 1000, a menu bar holding the Open Recent menu
// 201, and a folder for layout files; the open worksheet holds three circles.
class DocumentsTest : public CViewWindowFixture
{
protected:
    void SetUp() override
    {
        CViewWindowFixture::SetUp();
        // The stand-in has none of the information window's fields.
        CQVWindows::Instance().UnregisterWindow(CQVWindows::kInformationWindow);
        mMenuBar = std::make_unique<LMenuBar>();
        mMenuBar->InstallMenu(std::make_unique<LMenu>(201, "Open Recent"), hierMenu);
        AddCircles(3);
    }

    void TearDown() override
    {
        CSafeFileWriter::RedirectWritesForTesting({});
        ::chmod(mFolder.Path().c_str(), 0755);
        mMenuBar.reset();
        CViewWindowFixture::TearDown();
    }

    // The open worksheet saved as a file of the folder, then opened through the application.
    fs::path SavedAndOpened(const std::string& name)
    {
        const fs::path file = mFolder / name;
        EXPECT_TRUE(Worksheet().Save(&file));
        App().OpenWorksheet(&file);
        EXPECT_NE(EData.edWorksheet, nullptr);
        CServiceRecorder::Instance().Clear();
        return file;
    }

    std::vector<fs::path> Recent()
    {
        std::vector<fs::path> entries;
        for (const fs::path& entry : App().Prefs().recentFiles) {
            if (!entry.empty()) {
                entries.push_back(entry);
            }
        }
        return entries;
    }

    std::vector<std::pair<std::string, CommandT>> RecentMenu() const
    {
        std::vector<std::pair<std::string, CommandT>> items;
        for (const SMenuCommandItem& item : mMenuBar->FetchMenu(201)->GetItems()) {
            items.emplace_back(item.text, item.command);
        }
        return items;
    }

    static std::size_t ElementCount() { return EData.edWorksheet ? EData.edWorksheet->GetElements().size() : 0; }

    CTempFolder mFolder;
    std::unique_ptr<LMenuBar> mMenuBar;
};

// The question about unsaved changes, as closing and quitting ask it.
TEST_F(DocumentsTest, ClosingAModifiedLayoutFollowsTheAnswer)
{
    enum class EFile
    {
        Bound,
        Untitled,
        UnwritableFolder
    };
    const struct
    {
        const char* name;
        EFile file;
        ESaveAnswer answer;
        bool closed;
        bool fileChanged;
    } cases[] = {
        {"cancel keeps everything", EFile::Bound, ESaveAnswer::Cancel, false, false},
        {"don't save closes, the file as it was", EFile::Bound, ESaveAnswer::DontSave, true, false},
        {"save writes, then closes", EFile::Bound, ESaveAnswer::Save, true, true},
        {"a failed save keeps the layout and the file", EFile::UnwritableFolder, ESaveAnswer::Save, false, false},
        {"a cancelled save as keeps the layout", EFile::Untitled, ESaveAnswer::Save, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EData.edWorksheet = std::make_unique<CWorksheet>();
        AddCircles(2);
        const fs::path file = SavedAndOpened("close.wkst");
        if (c.file == EFile::Untitled) {
            App().NewWorksheet();
        }
        AddCircles(1);
        EData.edModified = true;
        const Bytes before = FileBytes(file);
        if (c.file == EFile::UnwritableFolder) {
            // Every write fails, as in a folder the user may not write to.
            CSafeFileWriter::RedirectWritesForTesting("/dev/full");
        }
        QueueSaveAnswer(c.answer);

        EXPECT_EQ(App().CloseWorksheetAsking(true), c.closed);
        CSafeFileWriter::RedirectWritesForTesting({});

        EXPECT_EQ(EData.edWorksheet == nullptr, c.closed);
        EXPECT_EQ(FileBytes(file) != before, c.fileChanged);
        ASSERT_EQ(Questions().size(), 1u);
        if (!c.closed) {
            EXPECT_TRUE(EData.edModified);
            EXPECT_EQ(ElementCount(), c.file == EFile::Untitled ? 1u : 3u);
        } else {
            // The window stays, empty, its canvas taking nothing.
            EXPECT_FALSE(mCanvasView->IsEnabled());
            EXPECT_FALSE(mWindow->HasModifiedMark());
        }
        if (c.fileChanged) {
            CWorksheet reread;
            EXPECT_EQ(reread.Load(file), CWorksheet::ELoadResult::kLoaded);
            EXPECT_EQ(reread.GetElements().size(), 3u);
        }
        CServiceRecorder::Instance().Clear();
    }
}

// The layout's name reads whole in the question: the alert's wrapping breaks no line inside it,
// neither at a hyphen nor at a blank, at any width; an unsaved layout's name neither.
TEST_F(DocumentsTest, TheSaveQuestionKeepsTheLayoutsNameOnOneLine)
{
    for (const std::string name : {"paste-target.wkst", "two words.wkst", "Untitled Layout"}) {
        SCOPED_TRACE(name);
        EData.edModified = false;
        if (name == "Untitled Layout") {
            ASSERT_TRUE(App().NewWorksheet());
        } else {
            SavedAndOpened(name);
        }
        AddCircles(1);
        EData.edModified = true;
        QueueSaveAnswer(ESaveAnswer::Cancel);
        EXPECT_FALSE(App().CloseWorksheetAsking(false));
        ASSERT_EQ(Questions().size(), 1u);
        const QString question = QString::fromStdString(Questions()[0].text);
        QString read = question;
        read.remove(QChar(0x2060)).replace(QChar(0x00A0), QChar(' '));
        EXPECT_EQ(read.toStdString(),
                  "Do you want to save the changes to the layout \"" + name + "\" before closing it?");
        EXPECT_THAT(LineStartsWithin(question, question.indexOf('"') + 1, question.lastIndexOf('"')),
                    testing::IsEmpty());
        CServiceRecorder::Instance().Clear();
    }
}

TEST_F(DocumentsTest, SavingIntoAReadOnlyFolderStopsQuitAndKeepsTheFileByteForByte)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into read-only folders";
    }
    const fs::path file = SavedAndOpened("kept.wkst");
    AddCircles(1);
    EData.edModified = true;
    const Bytes before = FileBytes(file);
    ASSERT_EQ(::chmod(mFolder.Path().c_str(), 0555), 0);
    QueueSaveAnswer(ESaveAnswer::Save);

    EXPECT_FALSE(App().CloseWorksheetAsking(true));

    EXPECT_EQ(FileBytes(file), before);
    ASSERT_NE(EData.edWorksheet, nullptr);
    EXPECT_TRUE(EData.edModified);
    EXPECT_EQ(*Worksheet().GetFSSpec(), file);
}

TEST_F(DocumentsTest, AnUnmodifiedLayoutClosesWithoutAQuestionAndAnEmptyWindowQuits)
{
    SavedAndOpened("plain.wkst");
    EXPECT_TRUE(App().CloseWorksheetAsking(false));
    EXPECT_EQ(EData.edWorksheet, nullptr);
    EXPECT_TRUE(Questions().empty());
    EXPECT_EQ(App().GetState(), EProgramState::Starting);

    // Closing the empty window ends the program.
    EXPECT_TRUE(App().CloseWorksheetAsking(false));
    EXPECT_EQ(App().GetState(), EProgramState::Quitting);
}

TEST_F(DocumentsTest, SaveAsMovesTheRecentEntryToTheNewFile)
{
    const fs::path other = mFolder / "other.wkst";
    ASSERT_TRUE(Worksheet().Save(&other));
    App().Prefs().AddRecentFile(other);
    const fs::path first = SavedAndOpened("first.wkst");
    ASSERT_EQ(Recent(), (std::vector<fs::path>{first, other}));
    const fs::path renamed = mFolder / "renamed.wkst";
    CServiceRecorder::Instance().QueueChosenFile(renamed);

    EXPECT_TRUE(App().SaveWorksheetAs());

    EXPECT_EQ(Recent(), (std::vector<fs::path>{renamed, other}));
    EXPECT_EQ(*Worksheet().GetFSSpec(), renamed);
    EXPECT_EQ(mWindow->GetDescriptor(), "renamed.wkst");
    // The dialog proposed the old name.
    const auto choices = CServiceRecorder::Instance().EntriesOf("chooser");
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].text.rfind("first.wkst [wkst]", 0), 0u) << choices[0].text;
}

TEST_F(DocumentsTest, SaveAsRefusesAChoiceItCannotWriteAndAsksAgain)
{
    // A folder of that name: nothing can be written there, and nothing of it changes.
    const fs::path folder = mFolder / "taken.wkst";
    fs::create_directory(folder);
    fs::path target = mFolder / "fine.wkst";
    CServiceRecorder::Instance().QueueChosenFile(folder);
    CServiceRecorder::Instance().QueueChosenFile(target);

    EXPECT_TRUE(App().SaveWorksheetAs());

    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].text.find("taken.wkst"), std::string::npos);
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("chooser").size(), 2u);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(*Worksheet().GetFSSpec(), target);
}

TEST_F(DocumentsTest, AnUntitledLayoutProposesTheUntitledNameAndACancelSavesNothing)
{
    EXPECT_FALSE(App().SaveOrSaveAs());
    const auto choices = CServiceRecorder::Instance().EntriesOf("chooser");
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].kind, "save");
    EXPECT_EQ(choices[0].text.rfind(Text300(77) + " [wkst]", 0), 0u) << choices[0].text;
    EXPECT_EQ(Worksheet().GetFSSpec(), nullptr);
}

TEST_F(DocumentsTest, ADamagedFileGivesOneMessageAndLeavesTheRecentList)
{
    const Bytes golden = TestDataBytes("layouts/golden_v5.wkst");
    const fs::path damaged = mFolder / "damaged.wkst";
    WriteBytes(damaged, Bytes(golden.begin(), golden.end() - 5));
    const fs::path other = mFolder / "other.wkst";
    ASSERT_TRUE(Worksheet().Save(&other));
    App().Prefs().AddRecentFile(other);
    App().Prefs().AddRecentFile(damaged);
    CServiceRecorder::Instance().Clear();

    App().OpenWorksheet(&damaged);

    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Recent(), (std::vector<fs::path>{other}));
    // What could be read is open, unbound and modified, so a save asks for a new name.
    ASSERT_NE(EData.edWorksheet, nullptr);
    EXPECT_EQ(ElementCount(), 2u);
    EXPECT_EQ(Worksheet().GetFSSpec(), nullptr);
    EXPECT_TRUE(EData.edModified);
    EXPECT_TRUE(mWindow->HasModifiedMark());
    EXPECT_EQ(RecentMenu(), (std::vector<std::pair<std::string, CommandT>>{{"other.wkst", 2001}}));
    EXPECT_EQ(FileBytes(damaged), Bytes(golden.begin(), golden.end() - 5));
}

TEST_F(DocumentsTest, AFileThatIsNoLayoutLeavesAnEmptyUntitledWorksheet)
{
    const fs::path text = mFolder / "notes.wkst";
    WriteFileText(text, "not a layout at all");
    App().Prefs().AddRecentFile(text);

    App().OpenWorksheet(&text);

    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_TRUE(Recent().empty());
    ASSERT_NE(EData.edWorksheet, nullptr);
    EXPECT_EQ(ElementCount(), 0u);
    EXPECT_FALSE(EData.edModified);
    EXPECT_EQ(mWindow->GetDescriptor(), Text300(77));
}

TEST_F(DocumentsTest, AFileThatIsNoRegularFileOrCannotBeReadIsRefusedAtOnceWithItsReason)
{
    CNamedPipe pipe(mFolder / "x.wkst");
    ASSERT_TRUE(pipe.Made());
    fs::create_symlink("loop.wkst", mFolder / "loop.wkst");
    struct SCase
    {
        fs::path file;
        std::string text;
    };
    std::vector<SCase> cases = {
        {pipe.Path(), Text300(232)},
        {mFolder / "loop.wkst", VKUStr::FormatIndString(ProgramText(1250), "loop.wkst", std::strerror(ELOOP))},
        {mFolder / "gone.wkst", VKUStr::FormatIndString(ProgramText(231), 9, "gone.wkst")},
    };
    // The superuser reads every file: the loop stands for a file the user may not read.
    if (geteuid() != 0) {
        const fs::path locked = mFolder / "private.wkst";
        ASSERT_TRUE(Worksheet().Save(&locked));
        fs::permissions(locked, fs::perms::none);
        cases.push_back({locked, VKUStr::FormatIndString(ProgramText(1250), "private.wkst", std::strerror(EACCES))});
    }
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.file.string());
        App().Prefs().AddRecentFile(c.file);
        CServiceRecorder::Instance().Clear();
        EXPECT_FALSE(pipe.Blocked([&] { App().OpenWorksheet(&c.file); }));
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0].title, Text300(230));
        EXPECT_EQ(Alerts()[0].text, c.text);
        EXPECT_TRUE(Recent().empty());
        EXPECT_EQ(ElementCount(), 0u);
    }
}

TEST_F(DocumentsTest, TheWindowTitleNamesTheFileAndMarksUnsavedChanges)
{
    App().NewWorksheet();
    // Never saved, nothing changed yet: named untitled, unmarked.
    EXPECT_EQ(mWindow->GetDescriptor(), Text300(77));
    EXPECT_FALSE(mWindow->HasModifiedMark());
    EXPECT_TRUE(mWindow->IsShown());

    AddCircles(1);
    const fs::path file = SavedAndOpened("titled.wkst");
    EXPECT_EQ(mWindow->GetDescriptor(), "titled.wkst");
    EXPECT_FALSE(mWindow->HasModifiedMark());

    EData.edModified = true;
    App().UpdateWindowTitle();
    EXPECT_TRUE(mWindow->HasModifiedMark());
    EXPECT_TRUE(App().SaveOrSaveAs());
    EXPECT_FALSE(mWindow->HasModifiedMark());
}

// The title's mark says what closing and quitting go by: a layout is marked exactly when
// quitting asks about it, an untitled one nobody changed too.
TEST_F(DocumentsTest, TheModifiedMarkShowsExactlyWhenQuittingAsks)
{
    const struct
    {
        const char* name;
        bool fromFile;
        bool changed;
    } cases[] = {
        {"a new layout nobody changed", false, false},
        {"a new layout with a change", false, true},
        {"an opened layout nobody changed", true, false},
        {"an opened layout with a change", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fromFile) {
            EData.edWorksheet = std::make_unique<CWorksheet>();
            SavedAndOpened("marked.wkst");
        } else {
            ASSERT_TRUE(App().NewWorksheet());
        }
        if (c.changed) {
            // As the undoer tells the program after the first change.
            AddCircles(1);
            EData.edModified = true;
            App().ListenToMessage(msg_DocumentChanged, nullptr);
        }
        EXPECT_EQ(mWindow->HasModifiedMark(), c.changed);

        CServiceRecorder::Instance().Clear();
        QueueSaveAnswer(ESaveAnswer::Cancel);
        EXPECT_EQ(App().CloseWorksheetAsking(true), !c.changed);
        EXPECT_EQ(Questions().size(), c.changed ? 1u : 0u);

        EData.edModified = false;
        App().CloseWorksheet();
        CServiceRecorder::Instance().Clear();
    }
}

// Each command that changes the layout leaves it marked, whether the change went through the
// undoer or a dialog set the modified flag itself: the mark is there as closing asks.
TEST_F(DocumentsTest, EachCommandThatChangesTheLayoutMarksIt)
{
    // The shell's dialogs carry their OK message as the button's id.
    static constexpr PaneIDT kOKButton = msg_OK;
    // The preferences' row of the worksheet defaults.
    static constexpr std::int32_t kWorksheetDefaultsRow = 2;
    static constexpr double kNarrowWidth = 250.0;
    const auto piece = [] {
        auto straight = ElementBuilders::StraightElement(188.0, "G1");
        straight->SetManufacturer("Maker");
        straight->SetPrice(250);
        straight->SetCurrency(131);
        return straight;
    }();
    // The program's undoer, heard by the program as after start-up, in place of the fixture's.
    App().RemoveAttachment(&mUndoer);
    CQVUndoAttachment* undoer = CQVUndoAttachment::Instance();
    App().AddAttachment(undoer);
    undoer->AddListener(&App());
    CStock::DeleteInstance();

    const struct
    {
        const char* name;
        CommandT command;
        // The dialog the command opens (none: it only asks) and what the user does there.
        CDialogScript::TDialog dialog;
        std::function<void(CDialogScript&)> user;
        // The command's own question (elements to go, tracks to delete) is answered yes.
        bool confirm;
    } cases[] = {
        {"a price typed in the part list", cmd_PartList, [] { return CPartlistDialog::Instance().GetDialog(); },
         [](CDialogScript& script) {
             script.Do([](LWindow&) {
                 CCIGBrowser& browser = *CPartlistDialog::Instance().GetBrowser();
                 const std::vector<CCountedCIG*>& rows = CPartlistDialog::Instance().GetPartlist()->GetRows();
                 ASSERT_EQ(rows.size(), 1u);
                 browser.SelectElement(rows[0]);
                 TypeIntoCell(browser, browser.FindItemForElement(rows[0]), CCIGBrowser::kColumnPrice, "9.99");
             });
             script.ClickOn(kOKButton);
         },
         false},
        {"the worksheet's revision changed", cmd_WorksheetProperties,
         [] { return CWorksheetPropertiesDialog::Instance().GetDialog(); },
         [](CDialogScript& script) {
             script.Do([](LWindow& dialog) {
                 dialog.FindPaneByID(CWorksheetPropertiesDialog::kRevisionField)->SetDescriptor("r2");
             });
             script.ClickOn(kOKButton);
         },
         false},
        {"the worksheet narrowed below elements", cmd_WorksheetProperties,
         [] { return CWorksheetPropertiesDialog::Instance().GetDialog(); },
         [](CDialogScript& script) {
             script.Do([](LWindow& dialog) {
                 UEditorDialogs::SetLength(&dialog, CWorksheetPropertiesDialog::kWidthField, kNarrowWidth, true);
             });
             script.ClickOn(kOKButton);
         },
         true},
        {"the default settings copied onto the worksheet", cmd_Preferences,
         [] { return CPreferencesDialog::Instance().GetDialog(); },
         [](CDialogScript& script) {
             script.Do([](LWindow&) { CPreferencesDialog::Instance().SelectRow(kWorksheetDefaultsRow); });
             script.ClickOn(CWSDefaultsPanelDirector::kCopyToWorksheet);
             // Cancel leaves the preferences; the worksheet keeps what was copied onto it.
             script.ClickOn(CPreferencesDialog::kCancelButton);
         },
         false},
        {"an unconnected track deleted, through the undoer", cmd_RemoveOrphanedTracks, nullptr, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EData.edWorksheet = std::make_unique<CWorksheet>();
        AddCircles(3);
        SavedAndOpened("changed.wkst");
        // A priced track to list, and to find connected to nothing.
        Add(*piece, 100.0, 300.0);
        EXPECT_FALSE(mWindow->HasModifiedMark());
        if (c.confirm) {
            CServiceRecorder::Instance().QueueAnswer(true);
        }
        {
            std::optional<CPlayedDialogScript> script;
            if (c.dialog) {
                script.emplace(c.dialog);
                c.user(*script);
            }
            App().ProcessCommand(c.command);
        }
        EXPECT_TRUE(EData.edModified);
        EXPECT_TRUE(mWindow->HasModifiedMark());

        CServiceRecorder::Instance().Clear();
        QueueSaveAnswer(ESaveAnswer::Cancel);
        EXPECT_FALSE(App().CloseWorksheetAsking(true));
        EXPECT_EQ(Questions().size(), 1u);

        EData.edModified = false;
        App().CloseWorksheet();
        CServiceRecorder::Instance().Clear();
    }

    CPreferencesDialog::Instance().ResetForTesting();
    CStock::DeleteInstance();
    App().RemoveAttachment(undoer);
    CQVUndoAttachment::DeleteInstance();
    App().AddAttachment(&mUndoer);
}

TEST_F(DocumentsTest, AFailedRevertKeepsDocumentFileModifiedFlagAndUndoHistory)
{
    const fs::path file = SavedAndOpened("revert.wkst");
    App().AddLayer();
    ASSERT_NE(mUndoer.GetAction(), nullptr);
    AddCircles(1);
    EData.edModified = true;
    const Bytes golden = TestDataBytes("layouts/golden_v5.wkst");
    WriteBytes(file, Bytes(golden.begin(), golden.end() - 5));
    const CWorksheet* before = EData.edWorksheet.get();
    CServiceRecorder::Instance().QueueAnswer(true);

    App().RevertWorksheet();

    EXPECT_EQ(Questions().size(), 1u);
    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(EData.edWorksheet.get(), before);
    EXPECT_EQ(ElementCount(), 4u);
    EXPECT_EQ(*Worksheet().GetFSSpec(), file);
    EXPECT_TRUE(EData.edModified);
    EXPECT_NE(mUndoer.GetAction(), nullptr);
}

TEST_F(DocumentsTest, RevertReadsTheFileAgainAndDropsTheUndoHistory)
{
    const fs::path file = SavedAndOpened("revert.wkst");
    App().AddLayer();
    AddCircles(2);
    EData.edModified = true;

    // "No" changes nothing.
    App().RevertWorksheet();
    EXPECT_EQ(ElementCount(), 5u);
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_EQ(Questions()[0].text, "Revert the layout \"revert.wkst\" to its last saved version? The changes made "
                                   "since it was last saved will be lost.");

    CServiceRecorder::Instance().QueueAnswer(true);
    App().RevertWorksheet();
    EXPECT_EQ(ElementCount(), 3u);
    EXPECT_FALSE(EData.edModified);
    EXPECT_EQ(mUndoer.GetAction(), nullptr);
    EXPECT_EQ(*Worksheet().GetFSSpec(), file);
}

// A layout whose last layer is locked: pieces go onto the first layer they may go onto, after
// an open as after a revert.
TEST_F(DocumentsTest, OpenAndRevertMakeTheFirstUsableLayerActive)
{
    Worksheet().GetLayerList()->AddLayer("Locked")->SetLocked(true);
    const fs::path file = SavedAndOpened("layers.wkst");
    const struct
    {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"open", [&] { App().OpenWorksheet(&file); }},
        {"revert",
         [&] {
             CServiceRecorder::Instance().QueueAnswer(true);
             App().RevertWorksheet();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        const CLayerList* layers = Worksheet().GetLayerList();
        ASSERT_EQ(layers->GetLayers().size(), 2u);
        EXPECT_EQ(layers->GetActiveLayer(), layers->GetLayers().front().get());
    }
}

TEST_F(DocumentsTest, RevertWithoutWorksheetBeepsAndWithoutFileSaysSo)
{
    App().RevertWorksheet();
    EXPECT_EQ(AlertTexts(), (std::vector<std::string>{"Worksheet not yet saved."}));
    EXPECT_TRUE(Questions().empty());

    App().CloseWorksheet();
    App().RevertWorksheet();
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(DocumentsTest, ThePreviewOfA3000By2000WorksheetIs128By85Pixels)
{
    Worksheet().SetWidthHeight(3000, 2000);
    const fs::path file = mFolder / "preview.wkst";
    ASSERT_TRUE(App().SaveWorksheet(&file));
    EXPECT_TRUE(Alerts().empty());
    std::vector<UInt8> png;
    ASSERT_EQ(CWorksheet::ReadFilePreview(file, png), noErr);
    QImage preview;
    ASSERT_TRUE(preview.loadFromData(png.data(), int(png.size()), "PNG"));
    EXPECT_EQ(preview.width(), 128);
    EXPECT_EQ(preview.height(), 85);
}

TEST_F(DocumentsTest, TheRecentMenuListsTheEntriesInOrder)
{
    const fs::path a = mFolder / "a.wkst";
    const fs::path b = mFolder / "sub" / "a.wkst";
    const fs::path c = mFolder / "c & d.wkst";
    App().Prefs().AddRecentFile(c);
    App().Prefs().AddRecentFile(b);
    App().Prefs().AddRecentFile(a);
    mMenuBar->FetchMenu(201)->AppendCommand("Clear Menu", 2011);

    App().UpdateRecentMenu(false);
    App().UpdateRecentMenu(false);

    EXPECT_EQ(RecentMenu(), (std::vector<std::pair<std::string, CommandT>>{
                                {"a.wkst", 2001}, {"a.wkst", 2002}, {"c & d.wkst", 2003}, {"Clear Menu", 2011}}));
}

TEST_F(DocumentsTest, SavingPutsTheFileOnTopOfTheRecentList)
{
    const fs::path other = mFolder / "other.wkst";
    ASSERT_TRUE(Worksheet().Save(&other));
    const fs::path file = SavedAndOpened("mine.wkst");
    App().Prefs().AddRecentFile(other);
    ASSERT_EQ(Recent(), (std::vector<fs::path>{other, file}));

    EXPECT_TRUE(App().SaveWorksheet(nullptr));
    EXPECT_EQ(Recent(), (std::vector<fs::path>{file, other}));
    EXPECT_EQ(RecentMenu().front(), (std::pair<std::string, CommandT>{"mine.wkst", 2001}));
}

TEST_F(DocumentsTest, OpenLastStartsANewWorksheetWhenTheLastFileIsGone)
{
    App().OpenLastWorksheet();
    ASSERT_NE(EData.edWorksheet, nullptr);
    EXPECT_EQ(ElementCount(), 0u);
    EXPECT_TRUE(Alerts().empty());

    const fs::path kept = mFolder / "kept.wkst";
    App().Prefs().AddRecentFile(kept);
    App().Prefs().AddRecentFile(mFolder / "gone.wkst");
    App().OpenLastWorksheet();
    EXPECT_EQ(Recent(), (std::vector<fs::path>{kept}));
    EXPECT_EQ(Worksheet().GetFSSpec(), nullptr);
}

TEST_F(DocumentsTest, OpenLastOpensTheMostRecentFile)
{
    const fs::path file = mFolder / "last.wkst";
    ASSERT_TRUE(Worksheet().Save(&file));
    App().CloseWorksheet();
    App().Prefs().AddRecentFile(file);

    App().OpenLastWorksheet();

    ASSERT_NE(EData.edWorksheet, nullptr);
    EXPECT_EQ(ElementCount(), 3u);
    EXPECT_EQ(*Worksheet().GetFSSpec(), file);
    EXPECT_TRUE(mCanvasView->IsEnabled());
}

TEST_F(DocumentsTest, HelpMenuActionsOpenTheWebPageAndAMailAndRefuseWhatIsNoURL)
{
    App().OpenURL("https://www.example.org/quorvel");
    App().OpenURL("no url at all");
    App().SendMail();

    const auto urls = CServiceRecorder::Instance().EntriesOf("url");
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0].text, "https://www.example.org/quorvel");
    EXPECT_EQ(urls[1].text, "mailto:" + Program::Identity().supportAddress);
    EXPECT_EQ(AlertTexts(), (std::vector<std::string>{Text300(154)}));
}

// A web page or a mail that the launcher took but could not open is told once the launcher
// has ended, with the words for one that nothing could take.
TEST_F(DocumentsTest, AnAddressTheLauncherCannotOpenIsToldWhenItEnds)
{
    CScriptedUrlOpener opener(CScriptedUrlOpener::EOutcome::NotShown);
    App().OpenURL("https://www.example.org/quorvel");
    App().SendMail();
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("url").size(), 2u);
    EXPECT_TRUE(Alerts().empty());
    opener.EndLaunchers();
    EXPECT_EQ(AlertTexts(),
              (std::vector<std::string>{Text300(txt_AddressNotOpenedText), Text300(txt_MailNotOpenedText)}));
}

TEST_F(DocumentsTest, TheManualOpensFromTheBundlesDocumentsFolder)
{
    CScopedEnv bundle("QV_BUNDLE_DIR", mFolder.Path().c_str());
    App().HandleHelpMenu_OpenManual();
    EXPECT_EQ(AlertTexts(), (std::vector<std::string>{Text300(153)}));
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("url").empty());

    fs::create_directory(mFolder / "Documents");
    WriteFileText(mFolder / "Documents" / "Manual.pdf", "%PDF-1.4");
    App().HandleHelpMenu_OpenManual();
    // Handed over as a document to show, not as an address (which takes the web and mail).
    const auto urls = CServiceRecorder::Instance().EntriesOf("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].kind, "document");
    EXPECT_EQ(urls[0].text, (mFolder / "Documents" / "Manual.pdf").string());
}

// The manual is there: shown by a program, nothing more is said; when no program can show
// it, the person is told instead of seeing nothing happen: at once when there is no launcher,
// and when a launcher took it but found no viewer, once that launcher has ended.
TEST_F(DocumentsTest, AManualNoProgramCanShowIsSaidSoAndAShownOneSaysNothing)
{
    using EOutcome = CScriptedUrlOpener::EOutcome;
    struct SCase
    {
        const char* name;
        EOutcome outcome;
        bool toldAtOnce;
        bool toldAtTheEnd;
    };
    const SCase cases[] = {
        {"a program shows it", EOutcome::Shown, false, false},
        {"no launcher", EOutcome::NoLauncher, true, true},
        {"the launcher finds no viewer", EOutcome::NotShown, false, true},
    };
    CScopedEnv bundle("QV_BUNDLE_DIR", mFolder.Path().c_str());
    fs::create_directory(mFolder / "Documents");
    WriteFileText(mFolder / "Documents" / "Manual.pdf", "%PDF-1.4");
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CServiceRecorder::Instance().Clear();
        CScriptedUrlOpener opener(c.outcome);
        App().HandleHelpMenu_OpenManual();
        ASSERT_EQ(CServiceRecorder::Instance().EntriesOf("url").size(), 1u) << "the manual was handed over";
        EXPECT_EQ(Alerts().size(), c.toldAtOnce ? 1u : 0u);
        opener.EndLaunchers();
        if (!c.toldAtTheEnd) {
            EXPECT_TRUE(Alerts().empty());
            continue;
        }
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0].title, Text300(txt_ManualNoViewerTitle));
        EXPECT_EQ(Alerts()[0].text, Text300(txt_ManualNoViewerText));
        EXPECT_FALSE(Alerts()[0].title.empty());
        EXPECT_FALSE(Alerts()[0].text.empty());
    }
}

TEST_F(DocumentsTest, TheSampleWorksheetOfALibraryFileFillsANewWorksheet)
{
    const fs::path library = TestDataPath("libraries/pieces_v2.rset");
    App().DumpRailSetToSampleWorkseet(&library);
    ASSERT_NE(EData.edWorksheet, nullptr);
    EXPECT_GT(ElementCount(), 2u);
    EXPECT_EQ(Worksheet().GetFSSpec(), nullptr);
    EXPECT_TRUE(Alerts().empty());
}

// A damaged library says how much of it could be read, and that much is laid out.
TEST_F(DocumentsTest, TheSampleWorksheetOfADamagedLibraryLaysOutWhatWasRead)
{
    std::vector<std::uint8_t> cut = TestDataBytes("libraries/pieces_v2.rset");
    cut.resize(cut.size() - 10);
    const fs::path library = mFolder / "Cut.rset";
    WriteFileBytes(library, cut);
    App().DumpRailSetToSampleWorkseet(&library);
    ASSERT_NE(EData.edWorksheet, nullptr);
    EXPECT_GT(ElementCount(), 0u);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].text.find("2 of its 3 pieces could be read"), std::string::npos) << Alerts()[0].text;
}

TEST_F(DocumentsTest, ALibraryThatFailsToLoadLeavesTheNewEmptyWorksheet)
{
    const fs::path notALibrary = mFolder / "notes.rset";
    WriteFileText(notALibrary, "no library");
    App().DumpRailSetToSampleWorkseet(&notALibrary);
    ASSERT_NE(EData.edWorksheet, nullptr);
    EXPECT_EQ(ElementCount(), 0u);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].text.find("An error occured during loading the railset (#"), std::string::npos);

    // A modified layout whose question is cancelled stays as it was.
    AddCircles(1);
    EData.edModified = true;
    QueueSaveAnswer(ESaveAnswer::Cancel);
    const fs::path library = TestDataPath("libraries/pieces_v2.rset");
    App().DumpRailSetToSampleWorkseet(&library);
    EXPECT_EQ(ElementCount(), 1u);
}

namespace
{
// Counts what the program asks of its palettes.
class CCountingActionWindows : public CHeadlessActionWindows
{
public:
    void RebuildLayerPalette(CLayerList*) override { ++layerRebuilds; }
    void ReloadRailsetPalette() override { ++railsetReloads; }

    int layerRebuilds = 0;
    int railsetReloads = 0;
};
} // namespace

// Loading the railset palette's library is slow: each way a layout comes in loads it once.
TEST_F(DocumentsTest, EachWayALayoutComesInLoadsThePalettesLibraryOnce)
{
    const fs::path file = SavedAndOpened("once.wkst");
    const fs::path missing = mFolder / "missing.wkst";
    const fs::path library = TestDataPath("libraries/pieces_v2.rset");
    const struct
    {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"open", [&] { App().OpenWorksheet(&file); }},
        {"open of a file that is gone", [&] { App().OpenWorksheet(&missing); }},
        {"revert",
         [&] {
             CServiceRecorder::Instance().QueueAnswer(true);
             App().RevertWorksheet();
         }},
        {"sample", [&] { App().DumpRailSetToSampleWorkseet(&library); }},
        {"new", [&] { App().NewWorksheet(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (Worksheet().GetFSSpec() == nullptr) {
            App().OpenWorksheet(&file);
        }
        EData.edModified = false;
        CCountingActionWindows counting;
        ActionWindows::Install(&counting);
        c.run();
        ActionWindows::Install(nullptr);
        EXPECT_EQ(counting.railsetReloads, 1);
        // The layer palette shows the layers that came in.
        EXPECT_GE(counting.layerRebuilds, 1);
    }
}

namespace
{
// Records alerts as the headless service does, first reading the layer palette's rows as a
// repaint during the alert's event loop would, and noting whether they were the layers of
// the open worksheet.
class CPaletteReadingAlerts : public CHeadlessAlertService
{
public:
    void ShowAlert(EAlertLevel level, const std::string& title, const std::string& message) override
    {
        CLayerListControl* list = CLayerPalette::Instance().GetList();
        std::vector<std::string> rows;
        for (LDataBrowserItem* item : list->GetItems()) {
            rows.push_back(list->GetCellText(*item, kLayerNameProperty));
        }
        std::vector<std::string> layers;
        if (EData.edWorksheet != nullptr) {
            for (const auto& layer : EData.edWorksheet->GetLayerList()->GetLayers()) {
                layers.push_back(layer->GetName());
            }
        }
        const bool current = EData.edWorksheet != nullptr &&
                             CLayerPalette::Instance().GetLayerList() == EData.edWorksheet->GetLayerList();
        paletteShowedOpenLayers.push_back(current && rows == layers);
        CHeadlessAlertService::ShowAlert(level, title, message);
    }

    std::vector<bool> paletteShowedOpenLayers;
};

// The documents fixture with the real layer palette, rebuilt through the program's windows.
class DocumentsLayerPaletteTest : public DocumentsTest
{
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        mPaletteWindow = CLayerPalette::MakeWindow(&App());
        ASSERT_NE(mPaletteWindow, nullptr);
        CQVWindows::Instance().RegisterWindow(CQVWindows::kLayerPalette, mPaletteWindow.get());
        ActionWindows::Install(&mActionWindows);
        CLayerPalette::Instance().RebuildFromLayerList(Worksheet().GetLayerList());
        AlertService::Install(&mAlerts);
    }

    void TearDown() override
    {
        AlertService::Install(&AlertService::DefaultInstance());
        ActionWindows::Install(nullptr);
        CLayerPalette::DeleteInstance();
        CQVWindows::Instance().UnregisterWindow(CQVWindows::kLayerPalette);
        mPaletteWindow.reset();
        DocumentsTest::TearDown();
    }

    bool WantsLayerPaletteStandIn() const override { return false; }

    std::unique_ptr<LWindow> mPaletteWindow;
    CQVActionWindows mActionWindows;
    CPaletteReadingAlerts mAlerts;
};
} // namespace

TEST_F(DocumentsLayerPaletteTest, EveryCutOfALayoutOpensWithOneMessageWhileThePaletteShowsLiveLayers)
{
    const Bytes golden = TestDataBytes("layouts/golden_v5.wkst");
    for (std::size_t length = 100; length < golden.size(); length += 100) {
        SCOPED_TRACE(length);
        const fs::path cut = mFolder / ("cut" + std::to_string(length) + ".wkst");
        WriteBytes(cut, Bytes(golden.begin(), golden.begin() + std::ptrdiff_t(length)));
        mAlerts.paletteShowedOpenLayers.clear();
        CServiceRecorder::Instance().Clear();

        App().OpenWorksheet(&cut);

        EXPECT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(mAlerts.paletteShowedOpenLayers, std::vector<bool>{true});
        // The palette stays with the layers of whatever is open afterwards.
        ASSERT_NE(EData.edWorksheet, nullptr);
        EXPECT_EQ(CLayerPalette::Instance().GetLayerList(), Worksheet().GetLayerList());
        // Closed without a question, whatever could be read.
        EData.edModified = false;
    }
}

TEST(DocumentsManual, TheBundleHoldsTheManualAsPDF)
{
    const fs::path manual = Program::BundleDir() / "Documents" / "Manual.pdf";
    const std::string text = ReadFileText(manual);
    EXPECT_EQ(text.rfind("%PDF-", 0), 0u);
    // The page tree counts the pages the text was laid out on.
    const std::size_t count = text.find("/Count ");
    ASSERT_NE(count, std::string::npos);
    EXPECT_GE(std::atoi(text.c_str() + count + 7), 1);
}
