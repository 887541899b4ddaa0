// The library dialogs, preferences and comparison in English and German, offscreen at the
// default font, as they run over a library: every caption, button, check box and pop-up item
// fits the frame it is shown in, and no two controls overlap.
#include "LibraryDialogFixture.h"

#include "editor/dialogs/Comparison/CRailsetComparison.h"
#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/dialogs/Library/CLibraryPropertiesDialog.h"
#include "editor/dialogs/Library/CSyncDialog.h"
#include "editor/dialogs/Preferences/CKBEPreferencesDialog.h"
#include "platform/framework/LControlPane.h"
#include "platform/framework/URect32.h"
#include "platform/qt/CQtControlImp.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>

using namespace ElementBuilders;

namespace
{
// Runs once per language file: the parameter reaches the fixture's SetUp through LanguageFile, so
// the texts are loaded before a window is built from them. The test queues its steps for a dialog
// first and then executes it, so that CheckWindow measures the window while it is open and filled.
// Collect flattens the window's pane tree, WidgetOf finds the Qt widget behind a control, and
// CheckWindow compares both texts and frames.
class LibraryDialogsTextFitTest : public CLibraryDialogFixture, public testing::WithParamInterface<const char*>
{
protected:
    const char* LanguageFile() const override { return GetParam(); }

    static QWidget* WidgetOf(LControlPane& control)
    {
        // A control with another kind of implementation gives null. CheckWindow then leaves out
        // its text, but still tests its frame for overlaps.
        auto* imp = dynamic_cast<CQtControlImp*>(&control.GetControlImp());
        return imp != nullptr ? imp->GetWidget() : nullptr;
    }

    static void Collect(LView& view, std::vector<LControlPane*>& controls)
    {
        for (LPane* pane : view.GetSubPanes()) {
            if (auto* control = dynamic_cast<LControlPane*>(pane)) {
                controls.push_back(control);
            }
            // A second test rather than an else, because a pane can be a control and a view at
            // once; it is then recorded and searched too. Controls of every depth end up in one
            // flat list, a parent before its children.
            if (auto* sub = dynamic_cast<LView*>(pane)) {
                Collect(*sub, controls);
            }
        }
    }

    // Each control's text in the room its frame gives it.
    static void CheckWindow(LWindow& window)
    {
        std::vector<LControlPane*> controls;
        Collect(window, controls);
        int checked = 0;
        for (LControlPane* control : controls) {
            QWidget* widget = WidgetOf(*control);
            if (widget == nullptr || !control->IsVisible()) {
                continue;
            }
            // The width of the control's frame is the limit, and the pane ID names the control
            // when a check fails.
            const int room = control->GetFrameSize().width;
            const std::string where = std::to_string(control->GetPaneID());
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                // A wrapping label breaks its text over several lines, so the width of the text on
                // a single line says nothing about its fit.
                if (!label->wordWrap()) {
                    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), room)
                        << where << " \"" << label->text().toStdString() << "\"";
                }
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                // The size hint includes what the style draws around the text, such as a check
                // box's square, so the bare text width would be too small a measure.
                EXPECT_LE(button->sizeHint().width(), room) << where << " \"" << button->text().toStdString() << "\"";
            } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                // Every item is measured, not just the current one, since a longer item may be
                // chosen later. In a frame 120 wide, an item's text may take 120 - 32 = 88.
                for (int i = 0; i < combo->count(); ++i) {
                    // The item's text beside the pop-up's arrow.
                    EXPECT_LE(combo->fontMetrics().horizontalAdvance(combo->itemText(i)) + 32, room)
                        << where << " \"" << combo->itemText(i).toStdString() << "\"";
                }
            } else if (auto* view = widget->findChild<QTreeView*>();
                       view != nullptr || qobject_cast<QTreeView*>(widget)) {
                // The tree is either a child of the control's widget or the widget itself. The
                // condition above lets only those two cases in, so one of the pointers is set.
                QTreeView& tree = view != nullptr ? *view : *qobject_cast<QTreeView*>(widget);
                for (int column = 0; column < tree.model()->columnCount(); ++column) {
                    // Compares the width each column title asks for with the width the column has
                    // now; the cells are not measured.
                    EXPECT_LE(tree.header()->sectionSizeHint(column), tree.header()->sectionSize(column))
                        << where << " column " << column;
                }
            }
            ++checked;
        }
        // An empty or wrongly collected window would pass the loop above without a single
        // comparison, so at least four visible controls with widgets are required.
        EXPECT_GT(checked, 3);
        for (std::size_t a = 0; a < controls.size(); ++a) {
            // Starting after a takes each pair once and never compares a control with itself: 5
            // controls make 10 pairs.
            for (std::size_t b = a + 1; b < controls.size(); ++b) {
                // Only visible controls in the same view are compared. A control inside another
                // one's view lies within its frame on purpose, and a hidden one takes up no room.
                if (controls[a]->IsVisible() && controls[b]->IsVisible() &&
                    controls[a]->GetSuperView() == controls[b]->GetSuperView()) {
                    EXPECT_FALSE(
                        URect32::Intersects(controls[a]->CalcPortFrameRect(), controls[b]->CalcPortFrameRect()))
                        << controls[a]->GetPaneID() << " overlaps " << controls[b]->GetPaneID();
                }
            }
        }
    }
};

TEST_P(LibraryDialogsTextFitTest, TheLibraryDialogsTextsFit)
{
    std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
    pieces.push_back(StraightElement(188.0, "G1"));
    pieces.back()->SetManufacturer("Generic");
    OpenLibrary("Tracks.rset", std::move(pieces));
    // OpenLibrary writes nothing to disk, and the steps below hand the library's file to the price
    // sync and to both sides of the comparison, so it has to exist by then.
    SaveAndReopenLibrary();

    Script([] { return CLibraryPropertiesDialog::Instance().GetDialog(); });
    Do([](LWindow& window) { CheckWindow(window); });
    ClickOn(901);
    CLibraryPropertiesDialog::Instance().Execute(mApplication.get(), false);

    Script([] { return CKBEPreferencesDialog::Instance().GetDialog(); });
    Do([](LWindow& window) {
        // CheckWindow skips hidden panes, so the note is shown first to have its text and its
        // place measured as well.
        window.FindPaneByID(pane_PrefLanguageNote)->Show();
        CheckWindow(window);
    });
    ClickOn(901);
    CKBEPreferencesDialog::Instance().Execute(mApplication.get());

    Script([] { return CSyncDialog::Instance().GetDialog(); });
    // Queued before the dialog runs, as the answer to its file chooser. The library is
    // synchronised with its own file.
    ChooseFile(mLibrary->GetFile());
    Do([](LWindow& window) { CheckWindow(window); });
    ClickOn(901);
    CSyncDialog::Instance().Execute(mApplication.get(), CSyncDialog::kSyncPrices);

    Script([] { return CRailsetComparison::Instance().GetDialog(); });
    Do([](LWindow& window) { CheckWindow(window); });
    ClickOn(900);
    CRailsetComparison::Instance().CompareRailsets(mApplication.get(), mLibrary->GetFile(), mLibrary->GetFile());
}

INSTANTIATE_TEST_SUITE_P(Languages, LibraryDialogsTextFitTest, testing::Values("en.kbe", "de.kbe"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "en.kbe" can't serve as it is: its first two letters give
                             // "English", and anything else gives "German". Names must also be
                             // unique, so a third language needs a case of its own here.
                             return std::string(info.param).substr(0, 2) == "en" ? std::string("English")
                                                                                 : std::string("German");
                         });
} // namespace
