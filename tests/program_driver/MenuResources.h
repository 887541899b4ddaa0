#pragma once

// The menu bar, its menus and the dialog layouts as a program's layouts and English texts in
// the bundle give them (layouts.qv and en.qv, layouts.kbe and en.kbe), and where Qt lays out
// the bar's titles and a menu's rows (this binary shows its widgets on the program's X server,
// in the same style and font): so a test finds an item or a button from the resources,
// without reading a screenshot.
#include "program_driver/ProgramDriver.h"

#include "platform/framework/FrameworkMessages.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace MenuResources
{

struct SMenuEntry
{
    CommandT command = 0;
    bool separator = false;
    int submenu = 0;
};

// A pane of a window layout: its frame in the window, and the window edges it keeps its
// distance to.
struct SPaneFrame
{
    QRect frame;
    bool right = false;
    bool bottom = false;
};

// A text field of a dialog: a one-line ('etxt') or a multi-line ('mlte') one.
struct STextFieldPane
{
    int id = 0;
    QRect frame;
    bool multiLine = false;
    // The most characters it takes; 0 when the layout gives no limit.
    int maxChars = 0;
};

struct SDialogLayout
{
    // The layout's id.
    int id = 0;
    QSize size;
    // The smallest size it may take (resizable windows), else its size.
    QSize minimum;
    std::string title;
    std::optional<SPaneFrame> cancel;
    std::optional<SPaneFrame> ok;
    std::vector<STextFieldPane> textFields;
};

struct SResources
{
    std::vector<int> bar;
    // The bar's titles, in its order.
    std::vector<QString> titles;
    std::map<int, std::vector<SMenuEntry>> menus;
    std::vector<SDialogLayout> dialogs;
};

inline std::filesystem::path LanguageFolder()
{
    return CProgramDriver::ProgramPath().parent_path().parent_path() / "Language Support";
}

inline QRect RectOf(const QString& text)
{
    const QStringList numbers = text.split(' ', Qt::SkipEmptyParts);
    if (numbers.size() != 4) {
        return {};
    }
    return QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
}

// The texts of a language file by "list/item".
inline std::map<std::string, std::string> ReadTexts(const std::filesystem::path& file)
{
    std::map<std::string, std::string> texts;
    QFile input(QString::fromStdString(file.string()));
    if (!input.open(QIODevice::ReadOnly)) {
        return texts;
    }
    QXmlStreamReader xml(&input);
    QString list;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("strings")) {
            list = xml.attributes().value("id").toString();
        } else if (xml.name() == QLatin1String("item") && !list.isEmpty()) {
            const QString key = list + '/' + xml.attributes().value("n").toString();
            texts[key.toStdString()] = xml.readElementText().toStdString();
        }
    }
    return texts;
}

// The resources of Quorvel ("qv") or Kitbench ("kbe").
inline SResources ReadResources(const std::string& program = "qv")
{
    SResources resources;
    const std::map<std::string, std::string> texts = ReadTexts(LanguageFolder() / ("en." + program));
    QFile input(QString::fromStdString((LanguageFolder() / ("layouts." + program)).string()));
    if (!input.open(QIODevice::ReadOnly)) {
        return resources;
    }
    QXmlStreamReader xml(&input);
    std::vector<SMenuEntry>* menu = nullptr;
    SDialogLayout* dialog = nullptr;
    QString cancelID;
    QString defaultID;
    std::map<int, QString> menuTitles;
    int layoutID = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("menu")) {
                menu = nullptr;
            } else if (xml.name() == QLatin1String("window")) {
                dialog = nullptr;
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        const QStringView name = xml.name();
        if (name == QLatin1String("menubar") && resources.bar.empty()) {
            for (const QString& id : attributes.value("menus").toString().split(' ', Qt::SkipEmptyParts)) {
                resources.bar.push_back(id.toInt());
            }
        } else if (name == QLatin1String("menu")) {
            const int id = attributes.value("id").toInt();
            menu = &resources.menus[id];
            const auto title = texts.find(attributes.value("title").toString().toStdString());
            menuTitles[id] = title != texts.end() ? QString::fromStdString(title->second) : QString();
        } else if (menu != nullptr && name == QLatin1String("separator")) {
            menu->push_back({0, true, 0});
        } else if (menu != nullptr && name == QLatin1String("item")) {
            menu->push_back(
                {CommandT(attributes.value("command").toInt()), false, attributes.value("submenu").toInt()});
        } else if (name == QLatin1String("layout")) {
            layoutID = attributes.value("id").toInt();
        } else if (name == QLatin1String("window") && attributes.value("kind") == QLatin1String("modal")) {
            resources.dialogs.emplace_back();
            dialog = &resources.dialogs.back();
            dialog->id = layoutID;
            dialog->size = RectOf(attributes.value("frame").toString()).size();
            const QStringList minimum = attributes.value("min").toString().split(' ', Qt::SkipEmptyParts);
            dialog->minimum = minimum.size() == 2 ? QSize(minimum[0].toInt(), minimum[1].toInt()) : dialog->size;
            const auto title = texts.find(attributes.value("title").toString().toStdString());
            dialog->title = title != texts.end() ? title->second : std::string();
            cancelID = attributes.value("cancel").toString();
            defaultID = attributes.value("default").toString();
        } else if (dialog != nullptr && name == QLatin1String("pane") &&
                   (attributes.value("class") == QLatin1String("etxt") ||
                    attributes.value("class") == QLatin1String("mlte"))) {
            dialog->textFields.push_back({attributes.value("id").toInt(), RectOf(attributes.value("frame").toString()),
                                          attributes.value("class") == QLatin1String("mlte"),
                                          attributes.value("maxchars").toInt()});
        } else if (dialog != nullptr && name == QLatin1String("pane") &&
                   attributes.value("class") == QLatin1String("push")) {
            const QString id = attributes.value("id").toString();
            const QString bind = attributes.value("bind").toString();
            const SPaneFrame pane{RectOf(attributes.value("frame").toString()), bind.contains("right"),
                                  bind.contains("bottom")};
            if (id == cancelID || (cancelID.isEmpty() && attributes.value("message") == QLatin1String("901"))) {
                dialog->cancel = pane;
            }
            if (id == defaultID || attributes.value("default") == QLatin1String("true")) {
                dialog->ok = pane;
            }
        }
    }
    for (int id : resources.bar) {
        resources.titles.push_back(menuTitles[id]);
    }
    return resources;
}

// The layout of the dialog with the id; null when the resources have none.
inline const SDialogLayout* DialogLayoutOf(const SResources& resources, int id)
{
    const auto found = std::find_if(resources.dialogs.begin(), resources.dialogs.end(),
                                    [id](const SDialogLayout& layout) { return layout.id == id; });
    return found != resources.dialogs.end() ? &*found : nullptr;
}

// Where the dialog's button lies on the screen, from its layout.
inline QPoint ButtonPoint(const SXWindow& window, const SDialogLayout& layout, const SPaneFrame& button)
{
    QPoint at = button.frame.center();
    if (button.right) {
        at.rx() += window.frame.width() - layout.size.width();
    }
    if (button.bottom) {
        at.ry() += window.frame.height() - layout.size.height();
    }
    return window.frame.topLeft() + at;
}

// Where an item lies in the menu bar: the bar's menu, the item's row (separators count), and
// the row in its submenu.
struct SItemPlace
{
    std::size_t barIndex = 0;
    std::size_t row = 0;
    int submenu = 0;
    std::size_t subRow = 0;
};

inline std::optional<SItemPlace> PlaceOf(const SResources& resources, CommandT command)
{
    for (std::size_t index = 0; index < resources.bar.size(); ++index) {
        const std::vector<SMenuEntry>& entries = resources.menus.at(resources.bar[index]);
        for (std::size_t row = 0; row < entries.size(); ++row) {
            if (!entries[row].separator && entries[row].submenu == 0 && entries[row].command == command) {
                return SItemPlace{index, row, 0, 0};
            }
        }
    }
    for (std::size_t index = 0; index < resources.bar.size(); ++index) {
        const std::vector<SMenuEntry>& entries = resources.menus.at(resources.bar[index]);
        for (std::size_t row = 0; row < entries.size(); ++row) {
            const auto submenu = resources.menus.find(entries[row].submenu);
            if (entries[row].submenu == 0 || submenu == resources.menus.end()) {
                continue;
            }
            for (std::size_t subRow = 0; subRow < submenu->second.size(); ++subRow) {
                if (submenu->second[subRow].command == command && !submenu->second[subRow].separator) {
                    return SItemPlace{index, row, entries[row].submenu, subRow};
                }
            }
        }
    }
    return std::nullopt;
}

// The rows of a menu as Qt lays them out (this binary shows its widgets on the program's X
// server, in the same style and font): each row's rectangle in the menu, and the menu's
// height. The texts do not change a row's height.
struct SMenuGeometry
{
    std::vector<QRect> rows;
    int height = 0;
};

inline SMenuGeometry GeometryOf(const std::vector<SMenuEntry>& entries)
{
    QMenu menu;
    std::vector<QAction*> actions;
    for (const SMenuEntry& entry : entries) {
        QAction* action = entry.separator ? menu.addSeparator() : menu.addAction(QStringLiteral("Item\tCtrl+X"));
        if (entry.submenu != 0) {
            action->setMenu(new QMenu(&menu));
        }
        actions.push_back(action);
    }
    menu.ensurePolished();
    SMenuGeometry geometry;
    geometry.height = menu.sizeHint().height();
    for (QAction* action : actions) {
        geometry.rows.push_back(menu.actionGeometry(action));
    }
    return geometry;
}

// The titles' rectangles in a menu bar of that width, as Qt lays them out.
inline std::vector<QRect> TitleRects(const std::vector<QString>& titles, int width)
{
    QMenuBar bar;
    bar.setNativeMenuBar(false);
    for (QString title : titles) {
        bar.addMenu(title.replace(QLatin1Char('&'), QLatin1String("&&")));
    }
    bar.ensurePolished();
    bar.resize(width, bar.sizeHint().height());
    std::vector<QRect> rects;
    for (QAction* action : bar.actions()) {
        rects.push_back(bar.actionGeometry(action));
    }
    return rects;
}
} // namespace MenuResources
