// The alerts of the Qt window system: how a box lays out its text.
#include "platform/framework/IEventLoop.h"
#include "platform/qt/CQtAlertService.h"
#include "platform/qt/CQtEventScript.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <string>

namespace
{
// What the script saw of the box while it was open. An object left at its defaults means that no
// visible message box was found.
struct SShownBox
{
    // A default QSize is -1 by -1 and so not valid, which is what the test asks about first.
    QSize size;
    // Lines the text takes.
    int textLines = 0;
};

// Shows the alert and notes how its box looked before the script answers it.
SShownBox Show(const std::string& title, const std::string& text)
{
    SShownBox shown;
    CQtEventScript script;
    script.Then([&shown, &text] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (box == nullptr || !box->isVisible()) {
                continue;
            }
            shown.size = box->size();
            for (const QLabel* label : box->findChildren<QLabel*>()) {
                if (label->text() == QString::fromStdString(text)) {
                    // Whole lines only: a label 50 high with a line spacing of 16 counts as 3, the
                    // odd pixels being dropped.
                    shown.textLines = label->contentsRect().height() / QFontMetrics(label->font()).lineSpacing();
                }
            }
        }
    });
    script.AnswerAlert(1);
    EventLoop::Get().PlayScript(&script);
    CQtAlertService().ShowAlert(EAlertLevel::Note, title, text);
    // The script is a local of this function, so the loop has to let go of it before the return.
    EventLoop::Get().PlayScript(nullptr);
    return shown;
}

TEST(QtAlertService, TheTextRunsInLinesOfAboutSixtyCharactersNotANarrowColumn)
{
    const struct
    {
        const char* text;
        // The most lines allowed. At about sixty characters a line, the 49 characters of the first
        // text take one line and the 136 of the second take three.
        int lines;
    } cases[] = {
        {"Please select the piece to remove from the stock.", 1},
        {"The layout file is damaged: 12 of 40 elements could be read. The layout was opened without its file, "
         "so that saving asks for a new name.",
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SShownBox shown = Show("No Piece Selected", c.text);
        ASSERT_TRUE(shown.size.isValid()) << "no box was shown";
        EXPECT_LE(shown.textLines, c.lines);
        EXPECT_GT(shown.size.width(), shown.size.height());
    }
}
} // namespace
