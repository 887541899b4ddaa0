// The editor's generator, alignment and tool dialogs, built from the layout file with the
// English and with the German texts, offscreen at the default font: every caption, button,
// check box, radio button and pop-up item fits the frame it is shown in, the alignment
// rows' buttons included.
#include "editor/dialogs/KitbenchDialogIds.h"
#include "kitbench/KitbenchClasses.h"
#include "support/WindowFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/dialogs/Align/CAlignIndividualDialog.h"
#include "editor/dialogs/Generators/CTableDialogs.h"
#include "editor/dialogs/Tools/CElementToolDialogs.h"
#include "editor/model/Generators/UGeneratorSupport.h"
#include "foundation/VKUResources/VKUResources.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LControlPane.h"
#include "platform/framework/LRadioGroup.h"
#include "platform/framework/UReanimator.h"
#include "platform/qt/CQtControlImp.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Each window listed here is built with one language's texts and its controls are measured against
// their panes. CheckDialogs loads the language and the layouts, makes the windows one by one and
// completes those whose contents are set at run time. CheckView then walks the panes of the shown
// window, and Check compares the room a text needs with the room it has. A dialog missing from
// this list is not measured.
constexpr std::int32_t kDialogs[] = {
    win_CrossingGenerator,  win_TurnoutGenerator,       win_ThreeWayGenerator, win_CurvedTurnoutGenerator,
    win_TurntableGenerator, win_TransferTableGenerator, win_FindReplace,       win_IndividualAlign,
    win_PolygonGenerator,   win_LineGenerator,          win_PolygonScale,      win_ElementScale,
    win_ElementSimplify};

// Misfits are reported without stopping, so one run lists them all for a language. The element and
// radio groups are members because the alignment rows are built in a helper but measured after it
// has returned.
class CDialogTextFitTest : public TKitbenchClasses<CWindowFixture>
{
protected:
    // Goes from the pane through its control and the control's implementation to the Qt widget.
    // The result is null as soon as one step does not apply, as for a pane that is no control, and
    // CheckView then skips the measuring.
    static QWidget* WidgetOf(LPane& pane)
    {
        auto* control = dynamic_cast<LControlPane*>(&pane);
        auto* imp = control != nullptr ? dynamic_cast<CQtControlImp*>(&control->GetControlImp()) : nullptr;
        return imp != nullptr ? imp->GetWidget() : nullptr;
    }

    // The room a push button's text needs: the text grown by the button's margins.
    static int PushButtonWidth(const QPushButton& button, const QString& text)
    {
        QStyleOptionButton option;
        option.initFrom(&button);
        // No extra room is counted for a default button's frame or a menu arrow.
        option.features = QStyleOptionButton::None;
        // With this flag an ampersand that marks a shortcut letter is not measured as a character
        // of its own.
        const QSize content = button.fontMetrics().size(Qt::TextShowMnemonic, text);
        return button.style()->sizeFromContents(QStyle::CT_PushButton, &option, content, &button).width();
    }

    // The kind of widget decides how the needed width is found. For other kinds, and for empty
    // texts, the text stays empty and nothing is reported. A text needing exactly the room it has
    // still fits.
    void Check(const std::string& where, LPane& pane, QWidget& widget)
    {
        const int room = pane.CalcPortFrameRect().Width();
        QString text;
        int needed = 0;
        if (auto* button = qobject_cast<QPushButton*>(&widget)) {
            text = button->text();
            needed = PushButtonWidth(*button, text);
        } else if (qobject_cast<QCheckBox*>(&widget) != nullptr || qobject_cast<QRadioButton*>(&widget) != nullptr) {
            text = static_cast<QAbstractButton&>(widget).text();
            // The size hint covers the box or circle and its gap as well as the text.
            needed = widget.sizeHint().width();
        } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
            text = label->text();
            const int flags = Qt::AlignLeft | Qt::AlignTop | (label->wordWrap() ? Qt::TextWordWrap : 0);
            // The width is the real one, so wrapping happens as on screen; the height is far
            // larger than needed, so the result tells how tall the text really gets.
            const QRect bounds = label->fontMetrics().boundingRect(QRect(0, 0, room, 100000), flags, label->text());
            // A text that is too tall may still be narrow enough, so it is given one pixel more
            // than the room to make the width test below fail. With a room of 120 the message then
            // says 121, which is not a measured width.
            needed = bounds.height() > pane.CalcPortFrameRect().Height() ? room + 1 : bounds.width();
        } else if (auto* combo = widget.findChild<QComboBox*>();
                   combo != nullptr || qobject_cast<QComboBox*>(&widget)) {
            // findChild looks at descendants only, so a widget that is itself the combo box has to
            // be cast here.
            combo = combo != nullptr ? combo : qobject_cast<QComboBox*>(&widget);
            // With this policy the size hint follows the widest item and not just the current one.
            // The message still quotes the current item, which may be a shorter one.
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            text = combo->currentText();
            needed = combo->sizeHint().width();
        }
        if (!text.isEmpty() && needed > room) {
            ADD_FAILURE() << where << ", pane " << pane.GetPaneID() << ": \"" << text.toStdString() << "\" needs "
                          << needed << " px, has " << room;
        }
    }

    // A view can be a control and have panes inside, so it is measured itself and then descended
    // into.
    void CheckView(const std::string& where, LView& view)
    {
        for (LPane* pane : view.GetSubPanes()) {
            if (QWidget* widget = WidgetOf(*pane)) {
                Check(where, *pane, *widget);
            }
            if (auto* sub = dynamic_cast<LView*>(pane)) {
                CheckView(where, *sub);
            }
        }
    }

    void CheckDialogs(const char* languageFile)
    {
        const auto folder = Program::BundleDir() / "Language Support";
        // The language has to be loaded first, because the layout file is read below with the
        // current language's texts.
        ASSERT_TRUE(VKUStr::LoadLanguageResources(folder / languageFile));
        CLayoutResources::SError error;
        auto file = CLayoutResources::ReadFile(folder / VKUResources::kEditorLayoutFile, *CLanguageResources::Current(),
                                               &error);
        ASSERT_TRUE(file) << CLayoutResources::Describe("layouts.kbe", error);
        UReanimator::SetResources(file);
        // Made before the loop so that it outlives the dialogs, which get it as their parent and
        // are destroyed at the end of each pass.
        LWindow host(Window(EWindowKind::Document), nullptr);
        for (std::int32_t id : kDialogs) {
            std::unique_ptr<LWindow> window = UReanimator::MakeWindow(*file, id, &host);
            ASSERT_NE(window, nullptr) << id;
            const std::string where = std::string(languageFile) + ", window " + std::to_string(id);
            // The rows are not part of the layout, so they are added before the window is walked;
            // otherwise their buttons would go unmeasured.
            if (id == win_IndividualAlign) {
                AddAlignmentRows(*window);
            }
            // The longest texts the dialogs fill in.
            if (id == win_TurntableGenerator) {
                VKUPP::SetLStaticTextValue(window.get(), CTurntableDialog::kTrackCount,
                                           CMacroTurntable::TrackCountText(3.0));
            }
            if (id == win_ElementScale) {
                VKUPP::SetLStaticTextValue(window.get(), CElementScaleDialog::kScaleText,
                                           VKUStr::FormatIndString(txt_PrototypeScale, 22.5));
            }
            window->Show();
            CheckView(where, *window);
        }
    }

    // Two rows of a straight and a curve, as the dialog builds them.
    void AddAlignmentRows(LWindow& window)
    {
        auto* container = dynamic_cast<LView*>(window.FindPaneByID(CAlignIndividualDialog::kCtrlVwContainer));
        ASSERT_NE(container, nullptr);
        CCompositeItemGeometry& element = mElement;
        // The components are added once; a further call reuses them, so the element keeps two.
        if (element.GetNumberOfBIGs() == 0) {
            std::unique_ptr<CBasicItemGeometry> straight =
                UGeneratorSupport::NewStraight(0, 0, 100, 0, tTrackDims{}, true, true);
            std::unique_ptr<CBasicItemGeometry> curve =
                UGeneratorSupport::NewCurve(0, 0, 360, 30, 0, tTrackDims{}, true, true);
            element.AppendBIG(straight);
            element.AppendBIG(curve);
        }
        std::vector<std::unique_ptr<LRadioGroup>>& groups = mGroups;
        // Groups from an earlier call are dropped, and the rows start with a single fresh group.
        groups.clear();
        groups.push_back(std::make_unique<LRadioGroup>());
        for (int i = 0; i < 2; ++i) {
            CAlignIndividualDialog::AddComponentRow(container, nullptr, nullptr, groups, &element,
                                                    element.GetBIGAtIndex(i), i, i);
        }
    }

    // The rows are given this element's address, so it has to outlive the window they are in.
    CCompositeItemGeometry mElement;
    std::vector<std::unique_ptr<LRadioGroup>> mGroups;
};
} // namespace

TEST_F(CDialogTextFitTest, EveryEnglishTextFitsItsControl)
{
    CheckDialogs("en.kbe");
}

// A test of its own, so that a fatal failure with one language does not keep the other from being
// checked.
TEST_F(CDialogTextFitTest, EveryGermanTextFitsItsControl)
{
    CheckDialogs("de.kbe");
}
