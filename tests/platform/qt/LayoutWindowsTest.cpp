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
#include <QWidget>

#include <functional>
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
    EXPECT_EQ(qobject_cast<QPushButton*>(WidgetOf(dialog->FindPaneByID(900)))->text(), "OK");
    EXPECT_EQ(qobject_cast<QLineEdit*>(WidgetOf(dialog->FindPaneByID(11)))->text(), QString::fromUtf8("Größe"));

    // The second panel's controls come with it, as widgets of the window.
    dynamic_cast<LTabsControl*>(dialog->FindPaneByID(39))->SetValue(2);
    QWidget* check = WidgetOf(dialog->FindPaneByID(2021));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
    EXPECT_FALSE(WidgetOf(dialog->FindPaneByID(2011))->isVisible());
}
