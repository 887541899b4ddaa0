#pragma once

// The check that every text of a program's windows fits its control: each window and dialog
// of the program's layout file, built with the texts of one language file, offscreen at the
// default font. Each text a control shows (captions, buttons, check boxes, radio buttons,
// pop-up items, tabs, column titles, list rows, and the values the program fills in at their
// longest) must fit the frame it is shown in, and controls shown together must not overlap.
// The room a text needs is the style's: the text's size from the font the control really
// uses, grown by the control's chrome (a button's margins, a check box's indicator, a
// pop-up's arrow).
#include "support/WindowFixture.h"

#include "foundation/VKUResources/VKUResources.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LControlPane.h"
#include "platform/framework/LMultiPanelView.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URect32.h"
#include "platform/qt/CQtControlImp.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace LayoutTextFit
{
using TTexts = std::vector<std::string>; // Mac Roman, as panes hold them

// The texts the program puts into a pane of a layout: what each shows at its longest. Names,
// descriptions, file names and messages are the user's or the libraries' and wrap or are
// cut by design; they are not listed.
struct SValues
{
    std::int32_t layout;
    PaneIDT pane;
    std::function<TTexts()> texts;
};

// The room a push button's text needs: the text grown by the button's margins and frame. The
// style is asked without the text, as with it a style may add a minimum width for lone
// buttons, which is a look and not room the text needs.
inline int PushButtonWidth(const QPushButton& button, const QString& text)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.features = QStyleOptionButton::None;
    if (button.autoDefault()) {
        option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    if (button.isDefault()) {
        option.features |= QStyleOptionButton::DefaultButton;
    }
    const QSize content = button.fontMetrics().size(Qt::TextShowMnemonic, text);
    return button.style()->sizeFromContents(QStyle::CT_PushButton, &option, content, &button).width();
}

class CLayoutTextFitFixture : public CWindowFixture
{
protected:
    // Where a text is shown, for the failure: the window, the pane and the language.
    struct SPlace
    {
        std::string language;
        std::int32_t layout = 0;
        std::string title;
        std::string pane;
    };

    static std::string Describe(const LPane& pane, const QWidget& widget)
    {
        const SRect32 frame = pane.CalcPortFrameRect();
        std::ostringstream out;
        out << widget.metaObject()->className() << ' ' << pane.GetPaneID() << " at " << frame.left << ',' << frame.top
            << ' ' << frame.Width() << 'x' << frame.Height();
        return out.str();
    }

    void Fails(const SPlace& place, const QString& text, const std::string& what)
    {
        ADD_FAILURE() << place.language << ", window " << place.layout << " \"" << place.title << "\", " << place.pane
                      << ": \"" << text.toStdString() << "\" " << what;
    }

    void CheckWidth(const SPlace& place, const QString& text, int needed, int room)
    {
        if (needed > room) {
            Fails(place, text, "needs " + std::to_string(needed) + " px, has " + std::to_string(room));
        }
    }

    // The text with the font the widget uses, wrapped where the widget wraps, against the
    // room: wider than the room is cut, and so is a wrapped text taller than it.
    void CheckText(const SPlace& place, const QWidget& widget, const QString& text, bool wraps, const QSize& room)
    {
        const int flags = Qt::AlignLeft | Qt::AlignTop | (wraps ? Qt::TextWordWrap : 0);
        const QRect bounds = widget.fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), flags, text);
        CheckWidth(place, text, bounds.width(), room.width());
        if (bounds.height() > room.height()) {
            const int oneLine = widget.fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), flags, text).width();
            Fails(place, text,
                  "wraps to " + std::to_string(bounds.height()) + " px of height, has " +
                      std::to_string(room.height()) + " (on one line it needs " + std::to_string(oneLine) +
                      " px, has " + std::to_string(room.width()) + ")");
        }
    }

    // The pane's frame as far as its views show it, in a window at its largest (the
    // information window shows its lower rows only when expanded).
    static QSize VisibleSize(const LPane& pane)
    {
        SRect32 shown = pane.CalcPortFrameRect();
        for (const LView* view = pane.GetSuperView(); view != nullptr; view = view->GetSuperView()) {
            if (const auto* window = dynamic_cast<const LWindow*>(view)) {
                const SDimension32 size = window->GetFrameSize();
                const SDimension32& largest = window->GetInfo().maximumSize;
                shown = URect32::Intersection(
                    shown, SRect32{0, 0, std::max(size.height, largest.height), std::max(size.width, largest.width)});
                break;
            }
            shown = URect32::Intersection(shown, view->CalcPortFrameRect());
        }
        return shown.IsEmpty() ? QSize(0, 0) : QSize(shown.Width(), shown.Height());
    }

    void CheckBrowser(const SPlace& place, QTreeView& view)
    {
        QHeaderView* header = view.header();
        QAbstractItemModel* model = view.model();
        if (model == nullptr) {
            return;
        }
        // A list of one column (the preferences' panels) fits it to the list's width: no
        // horizontal scroll bar.
        if (model->columnCount() == 1) {
            CheckWidth(place, QStringLiteral("(the column)"), header->length(), view.viewport()->width());
        }
        view.expandAll();
        for (int column = 0; column < model->columnCount(); ++column) {
            if (view.isColumnHidden(column)) {
                continue;
            }
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            if (!header->isHidden() && !title.isEmpty()) {
                CheckWidth(place, title, header->sectionSizeHint(column), header->sectionSize(column));
            }
            // The rows, every group opened (the preferences' list of panels; layer names and
            // pieces are the user's), as far as the list shows them without scrolling.
            QStyleOptionViewItem option;
            option.initFrom(&view);
            option.widget = &view;
            option.font = view.font();
            std::vector<QModelIndex> parents{QModelIndex()};
            for (std::size_t i = 0; i < parents.size(); ++i) {
                for (int row = 0; row < model->rowCount(parents[i]); ++row) {
                    parents.push_back(model->index(row, 0, parents[i]));
                    const QModelIndex cell = model->index(row, column, parents[i]);
                    const QRect shown = view.visualRect(cell).intersected(view.viewport()->rect());
                    const QString text = cell.data().toString();
                    if (!text.isEmpty()) {
                        CheckWidth(place, text, view.itemDelegate()->sizeHint(option, cell).width(), shown.width());
                    }
                }
            }
        }
    }

    // The widest item, with the pop-up's frame and arrow.
    void CheckMenu(const SPlace& place, QComboBox& combo, int room)
    {
        combo.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        const int needed = combo.sizeHint().width();
        QString widest;
        for (int item = 0; item < combo.count(); ++item) {
            if (combo.fontMetrics().horizontalAdvance(combo.itemText(item)) >
                combo.fontMetrics().horizontalAdvance(widest)) {
                widest = combo.itemText(item);
            }
        }
        if (!widest.isEmpty()) {
            CheckWidth(place, widest, needed, room);
        }
    }

    // A pop-up's title shows left of its menu, in the title width; the menu has the rest.
    void CheckPopup(const SPlace& place, LPopupButton& popup, QWidget& widget, const QSize& room)
    {
        auto* combo = qobject_cast<QComboBox*>(&widget);
        if (combo == nullptr) {
            combo = widget.findChild<QComboBox*>();
        }
        ASSERT_NE(combo, nullptr) << place.pane;
        const QString title = QString::fromStdString(MacRoman::ToUtf8(popup.GetDescriptor()));
        if (title.isEmpty()) {
            CheckMenu(place, *combo, room.width());
            return;
        }
        const auto* label = widget.findChild<QLabel*>();
        if (label == nullptr || label->text() != title || !label->isVisibleTo(&widget)) {
            Fails(place, title, "is not shown");
            return;
        }
        const int titleRoom = popup.GetTitleWidth() > 0 ? popup.GetTitleWidth() : label->sizeHint().width();
        CheckText(place, *label, title, false, QSize(std::min(titleRoom, room.width()), room.height()));
        CheckMenu(place, *combo, room.width() - titleRoom);
    }

    void CheckControl(SPlace place, LControlPane& pane, QWidget& widget)
    {
        place.pane = Describe(pane, widget);
        const QSize room = VisibleSize(pane);
        if (auto* button = qobject_cast<QPushButton*>(&widget)) {
            const QString text = button->text().replace(QLatin1String("&&"), QLatin1String("&"));
            if (!text.isEmpty()) {
                CheckWidth(place, text, PushButtonWidth(*button, text), room.width());
            }
        } else if (qobject_cast<QCheckBox*>(&widget) != nullptr || qobject_cast<QRadioButton*>(&widget) != nullptr) {
            const QString text = static_cast<QAbstractButton&>(widget).text();
            if (!text.isEmpty()) {
                CheckWidth(place, text, widget.sizeHint().width(), room.width());
            }
        } else if (auto* tool = qobject_cast<QToolButton*>(&widget)) {
            if (!tool->text().isEmpty() && tool->icon().isNull()) {
                CheckWidth(place, tool->text(), tool->sizeHint().width(), room.width());
            }
        } else if (auto* popup = dynamic_cast<LPopupButton*>(&pane)) {
            CheckPopup(place, *popup, widget, room);
        } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
            CheckMenu(place, *combo, room.width());
        } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
            if (!label->text().isEmpty()) {
                CheckText(place, widget, label->text(), label->wordWrap(), room);
            }
        } else if (auto* tabs = qobject_cast<QTabBar*>(&widget)) {
            QStringList titles;
            for (int tab = 0; tab < tabs->count(); ++tab) {
                titles << tabs->tabText(tab);
            }
            CheckWidth(place, titles.join(QLatin1String(" | ")), tabs->sizeHint().width(), room.width());
        } else if (auto* view = widget.findChild<QTreeView*>(); view != nullptr || qobject_cast<QTreeView*>(&widget)) {
            CheckBrowser(place, view != nullptr ? *view : *qobject_cast<QTreeView*>(&widget));
        }
    }

    static QWidget* WidgetOf(LPane& pane)
    {
        auto* control = dynamic_cast<LControlPane*>(&pane);
        auto* imp = control != nullptr ? dynamic_cast<CQtControlImp*>(&control->GetControlImp()) : nullptr;
        return imp != nullptr ? imp->GetWidget() : nullptr;
    }

    // Every control below the view, the panels of multi-panel views made first.
    static void CollectControls(LView& view, std::vector<LControlPane*>& controls)
    {
        if (auto* panels = dynamic_cast<LMultiPanelView*>(&view)) {
            for (std::int32_t panel = 1; panel <= panels->CountPanels(); ++panel) {
                panels->GetPanel(panel);
            }
        }
        for (LPane* pane : view.GetSubPanes()) {
            if (auto* control = dynamic_cast<LControlPane*>(pane)) {
                controls.push_back(control);
            }
            if (auto* subView = dynamic_cast<LView*>(pane)) {
                CollectControls(*subView, controls);
            }
        }
    }

    // The panel of a multi-panel view the pane is in; null outside panels.
    static const LView* PanelOf(const LPane& pane)
    {
        for (const LView* view = pane.GetSuperView(); view != nullptr; view = view->GetSuperView()) {
            if (dynamic_cast<const LMultiPanelView*>(view->GetSuperView()) != nullptr) {
                return view;
            }
        }
        return nullptr;
    }

    // A text shown in an empty list (the stock's hint) lies within the list.
    static bool IsHintIn(const LControlPane& list, const SRect32& listFrame, const SRect32& hintFrame)
    {
        const QWidget* widget = WidgetOf(const_cast<LControlPane&>(list));
        const bool isList = widget != nullptr && (qobject_cast<const QTreeView*>(widget) != nullptr ||
                                                  widget->findChild<const QTreeView*>() != nullptr);
        return isList && URect32::Intersection(listFrame, hintFrame) == hintFrame;
    }

    // A text is given room by moving what it would cover: controls shown together never
    // overlap. Panels of one multi-panel view take turns, and a control hidden in the layout
    // takes the place of another while it shows.
    void CheckOverlaps(const SPlace& place, const std::vector<LControlPane*>& controls)
    {
        for (std::size_t first = 0; first < controls.size(); ++first) {
            for (std::size_t second = first + 1; second < controls.size(); ++second) {
                const LControlPane& a = *controls[first];
                const LControlPane& b = *controls[second];
                const LView* panelA = PanelOf(a);
                const LView* panelB = PanelOf(b);
                if (!a.IsVisible() || !b.IsVisible() || (panelA != nullptr && panelB != nullptr && panelA != panelB)) {
                    continue;
                }
                const SRect32 frameA = a.CalcPortFrameRect();
                const SRect32 frameB = b.CalcPortFrameRect();
                if (URect32::Intersects(frameA, frameB) && !IsHintIn(a, frameA, frameB) &&
                    !IsHintIn(b, frameB, frameA)) {
                    ADD_FAILURE() << place.language << ", window " << place.layout << " \"" << place.title
                                  << "\": " << Describe(a, *WidgetOf(const_cast<LControlPane&>(a))) << " overlaps "
                                  << Describe(b, *WidgetOf(const_cast<LControlPane&>(b)));
                }
            }
        }
    }

    // The window's controls with the program's values filled in, one after another.
    void CheckWindow(const SPlace& place, LWindow& window, const std::vector<SValues>& values)
    {
        std::vector<LControlPane*> controls;
        CollectControls(window, controls);
        for (const SValues& value : values) {
            if (value.layout != place.layout) {
                continue;
            }
            auto* pane = dynamic_cast<LControlPane*>(window.FindPaneByID(value.pane));
            QWidget* widget = pane != nullptr ? WidgetOf(*pane) : nullptr;
            ASSERT_NE(widget, nullptr) << place.layout << '/' << value.pane;
            for (const std::string& text : value.texts()) {
                VKUPP::SetLStaticTextValue(&window, value.pane, text);
                CheckControl(place, *pane, *widget);
            }
            VKUPP::SetLStaticTextValue(&window, value.pane, std::string());
        }
        std::vector<LControlPane*> shown;
        for (LControlPane* control : controls) {
            if (QWidget* widget = WidgetOf(*control)) {
                CheckControl(place, *control, *widget);
                shown.push_back(control);
            }
        }
        CheckOverlaps(place, shown);
    }

    // Fills what the program fills in a window before it shows (a pop-up's items).
    virtual void FillWindow(LWindow& /*window*/) {}

    // Builds every window of the layout file (of the bundle's "Language Support" folder) with
    // the texts of the language file and checks it, the program's values filled in, as it
    // opens and, where the user may make it narrower, at its narrowest. The program's classes
    // are registered; at least the given number of windows must have been built.
    void CheckEveryWindow(const char* languageFile, const char* layoutFile, const std::vector<SValues>& values,
                          int leastWindows)
    {
        const auto folder = Program::BundleDir() / "Language Support";
        ASSERT_TRUE(VKUStr::LoadLanguageResources(folder / languageFile));
        ASSERT_TRUE(VKUResources::LoadLayoutResources(folder / layoutFile));
        // A layout that cannot be built is reported here rather than as a minor error.
        UReanimator::SetReporter([this](const std::string& message) { mReports.push_back(message); });
        const std::shared_ptr<const SResourceFile> file = UReanimator::GetResources();

        // Sheets come down from a window of their own.
        LWindow host(Window(EWindowKind::Document), nullptr);
        host.Show();
        int windows = 0;
        for (const auto& [layoutID, layout] : file->layouts) {
            if (layout.root.kind != EResourceKind::Window) {
                continue; // panels: checked in the windows that show them
            }
            std::unique_ptr<LWindow> window = UReanimator::MakeWindow(*file, layoutID, &host);
            if (window == nullptr) {
                ADD_FAILURE() << languageFile << ": window " << layoutID << " was not built";
                continue;
            }
            ++windows;
            FillWindow(*window);
            window->Show();
            SPlace place{languageFile, layoutID, MacRoman::ToUtf8(window->GetDescriptor()), {}};
            CheckWindow(place, *window, values);

            // Texts run across: narrowed, a window shows them in less room. (Heights that
            // the program sets, as the information window's collapsed one, show less on
            // purpose.)
            const SWindowInfo& info = window->GetInfo();
            SRect32 bounds = window->GetGlobalBounds();
            if (info.resizable && info.minimumSize.width < bounds.Width()) {
                bounds.right = bounds.left + std::max(info.minimumSize.width, 1);
                window->DoSetBounds(bounds);
                place.title += " at its narrowest";
                CheckWindow(place, *window, values);
            }
        }
        EXPECT_GE(windows, leastWindows);
        EXPECT_TRUE(mReports.empty()) << mReports.front();
    }

    std::vector<std::string> mReports;
};
} // namespace LayoutTextFit
