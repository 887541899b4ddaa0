#include "platform/framework/LControlPane.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LPushButton.h"
#include "platform/framework/LScrollBar.h"
#include "platform/framework/LTabsControl.h"
#include "platform/qt/CQtControlImp.h"
#include "support/LayoutResourcesFixture.h"
#include "support/WindowFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <vector>

namespace
{
class CLayoutWindowsTest : public CWindowFixture
{
protected:
    static QWidget* HostOf(LWindow& window) { return static_cast<QWidget*>(window.GetHost().GetNativeHandle()); }

    static QWidget* WidgetOf(LPane* pane)
    {
        auto* control = dynamic_cast<LControlPane*>(pane);
        auto* imp = control != nullptr ? dynamic_cast<CQtControlImp*>(&control->GetControlImp()) : nullptr;
        return imp != nullptr ? imp->GetWidget() : nullptr;
    }

    // Every control pane of the tree below the view (the controls inside group boxes, the
    // bars of scrollers included).
    static void CollectControls(LView& view, std::vector<LControlPane*>& controls)
    {
        for (LPane* pane : view.GetSubPanes()) {
            if (auto* control = dynamic_cast<LControlPane*>(pane)) {
                controls.push_back(control);
            }
            if (auto* subView = dynamic_cast<LView*>(pane)) {
                CollectControls(*subView, controls);
            }
        }
    }

    CLayoutResourcesFixture mLayouts;
};
} // namespace

// The fixture holds every class the class library registers (the headless reanimator test
// checks that): opened with the Qt window system, each control is a widget of its window
// at its pane's frame, shown while its pane is.
TEST_F(CLayoutWindowsTest, EveryStandardControlOfALayoutIsAWidgetAtItsFrame)
{
    auto file = mLayouts.ReadFixture("standard.qv");
    ASSERT_TRUE(file);
    UReanimator::SetResources(file);
    LWindow* dialog = LWindow::CreateWindow(1000, nullptr);
    LWindow* document = LWindow::CreateWindow(1001, nullptr);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(document, nullptr);
    LWindow* sheet = LWindow::CreateWindow(1002, dialog);
    ASSERT_NE(sheet, nullptr);
    document->Show();
    sheet->Show();

    for (LWindow* window : {dialog, document, sheet}) {
        EXPECT_TRUE(HostOf(*window)->isVisible());
        std::vector<LControlPane*> controls;
        CollectControls(*window, controls);
        EXPECT_FALSE(controls.empty());
        for (LControlPane* control : controls) {
            SCOPED_TRACE(std::to_string(window->GetPaneID()) + "/" + std::to_string(control->GetPaneID()));
            QWidget* widget = WidgetOf(control);
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->window(), HostOf(*window));
            const SRect32 frame = control->CalcPortFrameRect();
            EXPECT_EQ(widget->geometry(), QRect(frame.left, frame.top, frame.Width(), frame.Height()));
            EXPECT_EQ(widget->isVisible(), control->IsVisible());
        }
    }

    // The implementation id picks the widget.
    EXPECT_NE(qobject_cast<QPushButton*>(WidgetOf(dialog->FindPaneByID(900))), nullptr);
    EXPECT_NE(qobject_cast<QLineEdit*>(WidgetOf(dialog->FindPaneByID(11))), nullptr);
    EXPECT_NE(qobject_cast<QComboBox*>(WidgetOf(dialog->FindPaneByID(37))), nullptr);
    EXPECT_NE(qobject_cast<QScrollBar*>(WidgetOf(dialog->FindPaneByID(38))), nullptr);
    auto* well = qobject_cast<QToolButton*>(WidgetOf(dialog->FindPaneByID(44)));
    ASSERT_NE(well, nullptr);
    EXPECT_FALSE(well->autoRaise()) << "an image well keeps its sunken frame";
    EXPECT_EQ(qobject_cast<QPushButton*>(WidgetOf(dialog->FindPaneByID(900)))->text(), "OK");
    EXPECT_EQ(qobject_cast<QLineEdit*>(WidgetOf(dialog->FindPaneByID(11)))->text(), QString::fromUtf8("Größe"));

    // The second panel's controls come with it, as widgets of the window.
    dynamic_cast<LTabsControl*>(dialog->FindPaneByID(39))->SetValue(2);
    QWidget* check = WidgetOf(dialog->FindPaneByID(2021));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
    EXPECT_FALSE(WidgetOf(dialog->FindPaneByID(2011))->isVisible());
}

// A window not shown yet makes its widgets when it is polished or shown, or when a control
// needs one; one made early still stacks where it would have been made with its pane.
TEST_F(CLayoutWindowsTest, WidgetsMadeLateStackInTheOrderOfTheirPanes)
{
    // The fixture's dialog, kept hidden when made.
    std::ifstream in(TestDataPath("window_layouts") / "standard.qv");
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string shown = "visible=\"true\" usercon";
    ASSERT_NE(xml.find(shown), std::string::npos);
    xml.replace(xml.find(shown), shown.size(), "visible=\"false\" usercon");
    auto file = mLayouts.ReadText(xml);
    ASSERT_TRUE(file);
    UReanimator::SetResources(file);
    auto stacking = [](LWindow& window) {
        std::vector<PaneIDT> ids;
        for (QObject* child : HostOf(window)->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (LControlPane* pane = widget != nullptr ? CQtControlImp::PaneOfWidget(widget) : nullptr) {
                ids.push_back(pane->GetPaneID());
            }
        }
        return ids;
    };

    LWindow* all = LWindow::CreateWindow(1000, nullptr);
    LWindow* early = LWindow::CreateWindow(1000, nullptr);
    ASSERT_NE(all, nullptr);
    ASSERT_NE(early, nullptr);
    std::vector<LControlPane*> controls;
    CollectControls(*early, controls);
    ASSERT_GE(controls.size(), 3U);
    EXPECT_FALSE(HostOf(*early)->isVisible());
    // Only what the making needed (the default and cancel buttons) is made.
    const std::size_t before = stacking(*early).size();
    EXPECT_LE(before, 2U);

    // Asked for, the last control's widget and the middle one's come alone.
    QWidget* last = WidgetOf(controls.back());
    ASSERT_NE(last, nullptr);
    ASSERT_NE(WidgetOf(controls[controls.size() / 2]), nullptr);
    EXPECT_LE(stacking(*early).size(), before + 2);

    HostOf(*all)->ensurePolished();
    early->Show();
    EXPECT_EQ(WidgetOf(controls.back()), last);
    const std::vector<PaneIDT> made = stacking(*all);
    EXPECT_EQ(made.size(), std::set<LControlPane*>(controls.begin(), controls.end()).size());
    EXPECT_EQ(stacking(*early), made);
}
