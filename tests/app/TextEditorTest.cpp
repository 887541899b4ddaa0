// The in-place text editor through its real widgets.
#include "app/PrefsDialogFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "app/Dialogs/CTextEditor.h"
#include "app/QuorvelCommands.h"
#include "ui/toolkit/fields/CResizingMLTEPane.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QWidget>

#include <memory>
#include <string>

namespace
{
using Editor = CTextEditor;

// Exercises the in-place text editor on a text element shown in a document window, with typing
// sent through the Qt widgets. A test first queues its steps with Do, TypeInField, Choose and
// ClickOn, then calls Edit, which runs them while the editor is open. Expectations inside the
// steps look at the edit in progress; those after Edit look at the finished element and the undo
// state. A step that ends the edit, often a click on pane 900, therefore has to be queued before
// Edit is called.
class TextEditorTest : public CAppDialogFixture
{
protected:
    void SetUp() override
    {
        CAppDialogFixture::SetUp();
        // The window is looked up through a function, not held as a pointer, since the editor has
        // one just for the time of an edit; GetWindow is null afterwards.
        Script([] { return Editor::Instance().GetWindow(); });
        SWindowInfo info;
        info.windowID = 1000;
        info.kind = EWindowKind::Document;
        info.bounds = SRect32{100, 100, 700, 900};
        mWorksheetWindow = std::make_unique<LWindow>(info, mApplication.get());
        mWorksheetWindow->Show();
        mPane = Add(*ElementBuilders::Text("Hello", 12), 100.0, 100.0);
        mPane->Deselect(1);
    }
    void TearDown() override
    {
        CAppDialogFixture::TearDown();
        mWorksheetWindow.reset();
    }

    void Edit(bool newElement = false)
    {
        Editor::Instance().EditTextInPlace(mApplication.get(), mWorksheetWindow.get(), mPane, newElement);
    }
    // The cast is to a reference, so an element whose item at index 0 is no CTextBIG throws
    // std::bad_cast instead of yielding null.
    CTextBIG& Text() { return dynamic_cast<CTextBIG&>(*mPane->GetElement()->GetBIGAtIndex(0)); }
    void TypeInField(const std::string& text)
    {
        // The text is captured by value because the step runs later, inside Edit, when the
        // caller's argument may be gone.
        Do([this, text](LWindow&) {
            CResizingMLTEPane* field = Editor::Instance().GetEditField();
            ASSERT_NE(field, nullptr);
            LCommander::SwitchTarget(field);
            // Selecting everything makes the typing replace the content: "Hello" becomes "Bye",
            // not "HelloBye".
            field->SelectAll();
            mScript.QtType(*mWorksheetWindow, text);
        });
    }
    void Choose(PaneIDT popup, std::int32_t item)
    {
        Do([popup, item](LWindow& window) { VKUPP::SetPopupItem(&window, popup, item, false); });
    }
    static std::int32_t Checked(LWindow& window, PaneIDT box) { return VKUPP::GetCtrlValue(&window, box); }

    std::unique_ptr<LWindow> mWorksheetWindow;
    CDDItem* mPane = nullptr;
};

TEST_F(TextEditorTest, ChangesGoIntoTheTextAtOnceAndEndAsOneUndoableAction)
{
    Do([this](LWindow& window) {
        // The element's own pane is hidden while the field stands in for it, and has to be visible
        // again once Edit returns.
        EXPECT_FALSE(mPane->IsVisible());
        ASSERT_NE(Editor::Instance().GetEditField(), nullptr);
        EXPECT_EQ(Editor::Instance().GetEditField()->GetText(), "Hello");
        EXPECT_EQ(Checked(window, Editor::kPlain), 1);
        EXPECT_EQ(VKUPP::GetPopupItemText(&window, Editor::kSizePopup), "12");
        EXPECT_EQ(StatusText(), Text300(Editor::kEditingStatus));
    });
    TypeInField("Bye");
    ClickOn(Editor::kBold);
    ClickOn(Editor::kItalic);
    Do([this](LWindow& window) {
        EXPECT_EQ(Text().GetText(), "Bye");
        // The styles add up as bits: bold is 1, as the check after the edit shows, and italic adds
        // 2.
        EXPECT_EQ(Text().GetTextStyle(), 3);
        EXPECT_EQ(Checked(window, Editor::kPlain), 0);
    });
    // Plain means that no other style is set, so clicking it clears both boxes, and the next click
    // on bold takes its own tick away.
    ClickOn(Editor::kPlain);
    Do([this](LWindow& window) {
        EXPECT_EQ(Text().GetTextStyle(), 0);
        EXPECT_EQ(Checked(window, Editor::kBold), 0);
        EXPECT_EQ(Checked(window, Editor::kItalic), 0);
        EXPECT_EQ(Checked(window, Editor::kPlain), 1);
    });
    ClickOn(Editor::kBold);
    Do([](LWindow& window) { EXPECT_EQ(Checked(window, Editor::kPlain), 0); });
    // Item 8 of the size popup is 36 point, which the element must have after the edit.
    Choose(Editor::kSizePopup, 8);
    ClickOn(900);
    Edit();
    EXPECT_EQ(Editor::Instance().GetWindow(), nullptr);
    EXPECT_TRUE(mPane->IsVisible());
    EXPECT_EQ(Text().GetText(), "Bye");
    EXPECT_EQ(Text().GetTextStyle(), 1);
    EXPECT_EQ(Text().GetTextSize(), 36);
    EXPECT_NE(mUndoer.GetAction(), nullptr);
    // One Undo has to take back text, style and size together, since the whole edit is a single
    // action.
    App().ProcessCommand(cmd_Undo);
    EXPECT_EQ(Text().GetText(), "Hello");
    EXPECT_EQ(Text().GetTextStyle(), 0);
    EXPECT_EQ(Text().GetTextSize(), 12);
    // A second Undo redoes the edit, so "Bye" comes back.
    App().ProcessCommand(cmd_Undo);
    EXPECT_EQ(Text().GetText(), "Bye");
}

TEST_F(TextEditorTest, AnEditThatChangedNothingPostsNothing)
{
    // Retyping the same text and switching bold on and off again go through the editor but leave
    // the element as it began; the end state decides, not the number of steps.
    TypeInField("Hello");
    ClickOn(Editor::kBold);
    ClickOn(Editor::kBold);
    ClickOn(900);
    Edit();
    EXPECT_EQ(Text().GetText(), "Hello");
    EXPECT_EQ(mUndoer.GetAction(), nullptr);
}

TEST_F(TextEditorTest, ANewElementKeepsItsTextWithoutAnAction)
{
    TypeInField("New");
    ClickOn(900);
    Edit(true);
    EXPECT_EQ(Text().GetText(), "New");
    // The text did change here, so it is the new-element flag that keeps the action from being
    // posted.
    EXPECT_EQ(mUndoer.GetAction(), nullptr);
}

// A new element's placeholder is selected in the field, so what is typed takes its place;
// at a small zoom the field still shows all the text it holds, lines typed after the first
// too (neither scroll bars nor scrolling hide any of it).
TEST_F(TextEditorTest, TypingIntoANewElementReplacesItsPlaceholderInAFieldThatShowsIt)
{
    Worksheet().SetZoomFactor(0.5);
    Do([this](LWindow&) {
        CResizingMLTEPane* field = Editor::Instance().GetEditField();
        ASSERT_NE(field, nullptr);
        // SelectAll is left out, unlike in TypeInField: the typing replaces "Hello" just when the
        // editor has opened the field with its text selected.
        LCommander::SwitchTarget(field);
        mScript.QtType(*mWorksheetWindow, "Gleis 1");
        mScript.QtKey(*mWorksheetWindow, Qt::Key_Return);
        mScript.QtType(*mWorksheetWindow, "Nord");
    });
    Do([this](LWindow&) {
        auto* host = static_cast<QWidget*>(mWorksheetWindow->GetHost().GetNativeHandle());
        auto* edit = host != nullptr ? host->findChild<QPlainTextEdit*>() : nullptr;
        ASSERT_NE(edit, nullptr);
        EXPECT_FALSE(edit->verticalScrollBar()->isVisible());
        EXPECT_FALSE(edit->horizontalScrollBar()->isVisible());
        EXPECT_GE(edit->viewport()->height(), 2 * QFontMetrics(edit->font()).height()) << "two lines' height";
        EXPECT_GE(edit->viewport()->width(), QFontMetrics(edit->font()).horizontalAdvance("Gleis 1"));
        // Blocks count from 0, and the point lies in the viewport's top left corner, so any other
        // number means that the text has scrolled.
        EXPECT_EQ(edit->cursorForPosition(QPoint(1, 1)).blockNumber(), 0) << "the first line scrolled out of the field";
    });
    ClickOn(900);
    Edit(true);
    // The Return key's line break is stored in the element as a carriage return.
    EXPECT_EQ(Text().GetText(), "Gleis 1\rNord");
}

TEST_F(TextEditorTest, ASizeTheMenuLacksIsSaidAndThePopupStays)
{
    // No popup item stands for 13, so the popup shows item 1 and the alert has to name the size.
    Text().SetTextSize(13);
    Do([](LWindow& window) { EXPECT_EQ(VKUPP::GetPopupItem(&window, Editor::kSizePopup), 1); });
    ClickOn(900);
    Edit();
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].title, CEnglishTexts::Text(txt_TextSizeTitle));
    EXPECT_NE(Alerts()[0].text.find("13"), std::string::npos);
}

TEST_F(TextEditorTest, EndingOutsideTheWorksheetIsRefusedAndTheEditGoesOn)
{
    // The element was added at 100, 100, which leaves little room in a 200 x 200 worksheet: the
    // size of item 18 runs out of it, the 9 point of item 1 fits.
    Worksheet().SetWidthHeight(200, 200);
    Choose(Editor::kSizePopup, 18);
    ClickOn(900);
    // Checking the alert from a step shows that the refused click left the editor open for the
    // steps that follow.
    Do([this](LWindow&) {
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0].title, CEnglishTexts::Text(txt_OutsideWorksheetTitle));
    });
    Choose(Editor::kSizePopup, 1);
    ClickOn(900);
    Edit();
    EXPECT_EQ(Editor::Instance().GetWindow(), nullptr);
    EXPECT_EQ(Text().GetTextSize(), 9);
}

TEST_F(TextEditorTest, AClickOutsideTheFieldEndsTheEditAndIsSwallowed)
{
    TypeInField("Out");
    // The window is 600 x 800, so this point is 10 pixels inside its far corner, well away from an
    // element at 100, 100.
    Do([this](LWindow&) { mScript.QtClick(*mWorksheetWindow, SPoint32{590, 790}); });
    Edit();
    EXPECT_EQ(Editor::Instance().GetWindow(), nullptr);
    EXPECT_EQ(Text().GetText(), "Out");
    EXPECT_EQ(Editor::Instance().GetEditField(), nullptr);
}

// Escape in the field ends the edit as Done does: what was typed stays, as one undoable action.
TEST_F(TextEditorTest, EscapeInTheFieldEndsTheEditKeepingTheText)
{
    TypeInField("Kept");
    Do([this](LWindow&) { mScript.QtKey(*mWorksheetWindow, Qt::Key_Escape); });
    // This probe is queued behind Escape and can run just while the edit goes on, so the flag
    // stays false when Escape has ended it.
    bool stillEditing = false;
    Do([&stillEditing](LWindow&) { stillEditing = true; });
    Edit();
    EXPECT_FALSE(stillEditing) << "the edit went on after Escape";
    // The probe has not run and is still queued, so it is dropped here.
    mDialogScript.DropActions();
    EXPECT_EQ(Editor::Instance().GetWindow(), nullptr);
    EXPECT_EQ(Editor::Instance().GetEditField(), nullptr);
    EXPECT_TRUE(mPane->IsVisible());
    EXPECT_EQ(Text().GetText(), "Kept");
    EXPECT_NE(mUndoer.GetAction(), nullptr);
    EXPECT_NE(Worksheet().GetElements().size(), 0u) << "the layout stays";
}

// The layout closed while its text is edited (the Close command answered meanwhile) takes
// the element with it: the edit ends without touching it.
TEST_F(TextEditorTest, ClosingTheLayoutDuringAnEditEndsTheEdit)
{
    TypeInField("Gone");
    // Replacing the worksheet destroys the old one with its elements. mPane must not be used from
    // here on, so the checks below keep to the editor, the window and the undoer.
    Do([](LWindow&) { EData.edWorksheet = std::make_unique<CWorksheet>(); });
    Edit();
    EXPECT_EQ(Editor::Instance().GetWindow(), nullptr);
    EXPECT_EQ(Editor::Instance().GetEditField(), nullptr);
    EXPECT_EQ(mWorksheetWindow->CountSubPanes(), 0);
    EXPECT_EQ(mUndoer.GetAction(), nullptr);
}
} // namespace
