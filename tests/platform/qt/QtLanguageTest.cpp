// Qt's own texts in the program's language: the names of keys in shortcuts and the buttons
// of the alerts, from Qt's translations (UQtStartup::UseLanguage).
#include "platform/framework/IEventLoop.h"
#include "platform/qt/CQtAlertService.h"
#include "platform/qt/CQtEventScript.h"
#include "platform/qt/UQtStartup.h"

#include <QApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The buttons of the OK-Cancel question, as it shows them.
std::vector<std::string> QuestionButtons()
{
    std::vector<std::string> buttons;
    CQtEventScript script;
    script.Then([&buttons] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(top); box != nullptr && box->isVisible()) {
                for (QAbstractButton* button : box->buttons()) {
                    buttons.push_back(button->text().toStdString());
                }
            }
        }
    });
    script.AnswerAlert(2);
    EventLoop::Get().PlayScript(&script);
    CQtAlertService().AskOKCancel("Delete", "Delete the element?");
    EventLoop::Get().PlayScript(nullptr);
    return buttons;
}

TEST(QtLanguage, QtsKeyNamesAndButtonsFollowTheProgramsLanguage)
{
    const QKeySequence save(Qt::CTRL | Qt::Key_S);
    UQtStartup::UseLanguage("de");
    EXPECT_EQ(save.toString(QKeySequence::NativeText).toStdString(), "Strg+S");
    EXPECT_EQ(QuestionButtons(), (std::vector<std::string>{"OK", "Abbrechen"}));

    // Back to English, and a language Qt has no translations of stays English.
    for (const char* language : {"en", "xx"}) {
        UQtStartup::UseLanguage(language);
        EXPECT_EQ(save.toString(QKeySequence::NativeText).toStdString(), "Ctrl+S") << language;
        EXPECT_EQ(QuestionButtons(), (std::vector<std::string>{"OK", "Cancel"})) << language;
    }
}
} // namespace
