#include "platform/qt/CQtAlertService.h"

#include "platform/framework/IEventLoop.h"
#include "platform/system/services/CServiceRecorder.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace
{
QMessageBox::Icon IconOf(EAlertLevel level)
{
    switch (level) {
    case EAlertLevel::Caution:
        return QMessageBox::Warning;
    case EAlertLevel::Stop:
        return QMessageBox::Critical;
    default:
        return QMessageBox::Information;
    }
}

// Qt's label of a box's informative text (which QMessageBox::setTextFormat leaves as it is),
// null before the box has one.
QLabel* InformativeLabel(const QMessageBox& box)
{
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
}

// About as many characters as the old alerts held on a line.
constexpr int kLineCharacters = 60;

// Qt sizes a box by its title and wraps the text into a narrow, tall column. The text's label
// is given the width of its longest line, up to kLineCharacters, as its least width.
void WidenForText(QMessageBox& box)
{
    auto* label = InformativeLabel(box);
    if (label == nullptr) {
        return;
    }
    // Unwrapped, the label asks for its longest line with its margins and indent.
    label->setWordWrap(false);
    const int oneLine = label->sizeHint().width();
    label->setWordWrap(true);
    label->setMinimumWidth(std::min(oneLine, kLineCharacters * label->fontMetrics().averageCharWidth()));
}

// The text of a standard button as Qt's own dialogs show it, in the program's language when
// Qt's translations of it are loaded (UQtStartup::UseLanguage).
std::string StandardButtonText(const char* english)
{
    return QCoreApplication::translate("QPlatformTheme", english).toStdString();
}

// Shows the box and runs a modal loop until the user answers; the index (from 1) of the
// button pressed, or 0 when the loop ran out (a test's script ended) or quit.
int RunBox(EAlertLevel level, const std::string& title, const std::string& text,
           const std::vector<std::string>& buttons)
{
    QMessageBox box(IconOf(level), QString(), QString());
    // Titles and texts carry names and descriptions from files: shown as typed, never taken
    // for markup (which would load any picture it names, a named pipe or a device too).
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(title));
    box.setInformativeText(QString::fromStdString(text));
    if (auto* label = InformativeLabel(box)) {
        label->setTextFormat(Qt::PlainText);
    }
    WidenForText(box);
    std::vector<QPushButton*> pushButtons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* button = box.addButton(QString::fromStdString(buttons[i]),
                                            i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        button->setObjectName(QStringLiteral("alertButton%1").arg(i + 1));
        pushButtons.push_back(button);
    }
    box.setDefaultButton(pushButtons.front());
    box.setEscapeButton(pushButtons.back());
    box.setWindowModality(Qt::ApplicationModal);
    bool finished = false;
    QObject::connect(&box, &QMessageBox::finished, &box, [&finished] { finished = true; });
    // show, not open: open makes the box modal to its parent window only, and a box without
    // one then blocks nothing, so the windows behind took menus, keys and clicks meanwhile.
    box.show();
    EventLoop::Get().RunModal([&finished] { return finished; });
    box.hide();
    auto clicked = std::find(pushButtons.begin(), pushButtons.end(), box.clickedButton());
    return clicked == pushButtons.end() ? 0 : int(clicked - pushButtons.begin()) + 1;
}
} // namespace

void CQtAlertService::ShowAlert(EAlertLevel level, const std::string& title, const std::string& message)
{
    CServiceRecorder::Instance().Record({"alert", AlertLevelName(level), title, message});
    RunBox(level, title, message, {StandardButtonText("OK")});
}

bool CQtAlertService::AskOKCancel(const std::string& title, const std::string& question)
{
    bool answer =
        RunBox(EAlertLevel::Note, title, question, {StandardButtonText("OK"), StandardButtonText("Cancel")}) == 1;
    CServiceRecorder::Instance().Record({"ask", answer ? "ok" : "cancel", title, question});
    return answer;
}

bool CQtAlertService::AskWithButtons(const std::string& title, const std::string& question, const std::string& button1,
                                     const std::string& button2)
{
    bool answer = RunBox(EAlertLevel::Note, title, question, {button1, button2}) == 1;
    CServiceRecorder::Instance().Record({"ask", answer ? button1 : button2, title, question});
    return answer;
}

int CQtAlertService::AskWithThreeButtons(const std::string& title, const std::string& question,
                                         const std::string& button1, const std::string& button2,
                                         const std::string& button3)
{
    // A loop that ran out presses the last button, the one that changes nothing.
    int answer = RunBox(EAlertLevel::Note, title, question, {button1, button2, button3});
    answer = answer == 0 ? 3 : answer;
    CServiceRecorder::Instance().Record({"ask",
                                         answer == 1   ? button1
                                         : answer == 2 ? button2
                                                       : button3,
                                         title, question});
    return answer;
}
