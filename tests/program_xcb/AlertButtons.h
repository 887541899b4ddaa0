#pragma once

// The buttons of the program's alerts (CQtAlertService's box: a row of buttons along its
// bottom, the first the default one), clicked as a person does. This binary lays out a box with
// the same buttons as the program does, in the same style and font on the same X server: a
// button lies at the same distance from the box's bottom-right corner, whatever the box says.
#include "program_driver/MenuResources.h"
#include "program_driver/ProgramDriver.h"

#include "foundation/VKUStr/STextKey.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace AlertButtons
{
// The program's English text of the key, from its bundle.
inline QString BundleText(const STextKey& key)
{
    static const std::map<std::string, std::string> texts =
        MenuResources::ReadTexts(MenuResources::LanguageFolder() / "en.qv");
    const auto found = texts.find(std::to_string(key.list) + "/" + std::to_string(key.item));
    return found != texts.end() ? QString::fromStdString(found->second) : QString();
}

// The screen point of the button at the index on the alert shown with these buttons.
inline QPoint ButtonPoint(const SXWindow& alert, const std::vector<QString>& buttons, std::size_t index)
{
    QMessageBox box(QMessageBox::Information, QString(), QStringLiteral("?"));
    box.setInformativeText(QStringLiteral("?"));
    std::vector<QPushButton*> pushButtons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        pushButtons.push_back(box.addButton(buttons[i], i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    }
    box.setDefaultButton(pushButtons.front());
    // Laid out as shown, yet never on the screen.
    box.setAttribute(Qt::WA_DontShowOnScreen);
    box.show();
    const QPushButton* button = pushButtons.at(index);
    const QPoint center = button->mapTo(&box, button->rect().center());
    box.hide();
    // From the bottom-right corner: the real box is as large as its text makes it.
    return alert.frame.bottomRight() - (QPoint(box.width(), box.height()) - QPoint(1, 1) - center);
}
} // namespace AlertButtons
