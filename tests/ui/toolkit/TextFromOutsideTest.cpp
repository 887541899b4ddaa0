// Texts that come from files (names, titles, descriptions) in every box, tag, label and list
// cell of the windows: shown as typed, never read as markup that could load a picture.
#include "ToolkitFixture.h"

#include "support/DataBrowserRows.h"
#include "support/NamedPipe.h"
#include "support/TestHome.h"

#include "platform/framework/LCheckBox.h"
#include "platform/framework/LDataBrowser.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LStaticText.h"
#include "platform/qt/CQtAlertService.h"
#include "platform/qt/CQtDataBrowser.h"
#include "platform/qt/CQtEventScript.h"
#include "platform/qt/CQtToolTip.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/help/VKToolTip.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeView>

#include <functional>
#include <string>

namespace
{
constexpr PaneIDT kTagCheck = 10;
constexpr PaneIDT kTextStatic = 11;
constexpr PaneIDT kTitledPopup = 12;
constexpr PaneIDT kCellList = 13;

// The text a label shows: its own when plain, what its markup reads as otherwise (a picture
// is one object character there).
std::string ShownText(const QLabel& label)
{
    const bool rich =
        label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (!rich) {
        return label.text().toStdString();
    }
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText().toStdString();
}

// The label drawn in full, as the screen would: a picture it names is loaded now.
std::string DrawnText(QLabel* label)
{
    if (label == nullptr) {
        return "(no label)";
    }
    label->grab();
    return ShownText(*label);
}

QLabel* TopLevelLabel(const char* objectName)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->objectName() == QLatin1String(objectName)) {
            return qobject_cast<QLabel*>(top);
        }
    }
    return nullptr;
}

class TextFromOutsideTest : public CToolkitFixture
{
protected:
    void SetUp() override
    {
        CToolkitFixture::SetUp();
        mWindow = std::make_unique<LWindow>(Window(EWindowKind::Document), nullptr);
        Add(*mWindow, std::make_unique<LCheckBox>(Pane(kTagCheck, 10, 10, 100, 20), SCheckBoxInfo{501, "Box"}));
        mStatic = Add(*mWindow, std::make_unique<LStaticText>(Pane(kTextStatic, 10, 40, 300, 40), SStaticTextInfo{}));
        mPopup = Add(*mWindow, std::make_unique<LPopupButton>(Pane(kTitledPopup, 10, 90, 400, 20),
                                                              SPopupButtonInfo{502, "Title", {"one"}, 1, 0, 250}));
        SDataBrowserInfo info;
        info.columns = {{kRowName, kDataBrowserTextType, kDataBrowserListViewDefaultColumnFlags, "Name", 380}};
        mList = Add(*mWindow, std::make_unique<LDataBrowser>(Pane(kCellList, 10, 120, 400, 200), info, mWindow.get()));
        mWindow->Show();
    }

    void TearDown() override
    {
        QToolTip::hideText();
        VKToolTip::Instance().Reset();
        mWindow.reset();
        CToolkitFixture::TearDown();
    }

    // The alert shown, and the text of its label of that name while it is up.
    static std::string AlertLabelText(const std::string& title, const std::string& text, const char* labelName)
    {
        std::string shown = "(no box)";
        CQtEventScript script;
        script.Then([&shown, labelName] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(top); box != nullptr && box->isVisible()) {
                    box->grab();
                    shown = DrawnText(box->findChild<QLabel*>(QLatin1String(labelName)));
                }
            }
        });
        script.AnswerAlert(1);
        EventLoop::Get().PlayScript(&script);
        CQtAlertService().ShowAlert(EAlertLevel::Note, title, text);
        EventLoop::Get().PlayScript(nullptr);
        return shown;
    }

    std::unique_ptr<LWindow> mWindow;
    LStaticText* mStatic = nullptr;
    LPopupButton* mPopup = nullptr;
    LDataBrowser* mList = nullptr;
};

// A picture named in the text would be read whole when the text is drawn as markup; a named
// pipe that nobody writes stands for it, so that reading it would wait for ever.
TEST_F(TextFromOutsideTest, EveryBoxTagLabelAndCellShowsItAsTypedAndReadsNoPictureItNames)
{
    CTempFolder folder;
    CNamedPipe pipe(folder / "picture");
    ASSERT_TRUE(pipe.Made());
    const std::string tag = "<img src=" + pipe.Path().string() + ">";
    // A file's name and a piece's title or description: at the start of the text, and within
    // a sentence of the program's.
    const std::string texts[] = {tag, "The file \"" + tag + ".wkst\" is not a layout, so it was not opened."};

    struct SPlace
    {
        const char* name;
        std::function<std::string(const std::string&)> show;
    };
    const SPlace places[] = {
        {"alert title", [](const std::string& text) { return AlertLabelText(text, "Text", "qt_msgbox_label"); }},
        {"alert text",
         [](const std::string& text) { return AlertLabelText("Title", text, "qt_msgbox_informativelabel"); }},
        {"help tag",
         [](const std::string& text) {
             VKToolTip::Instance().ShowTag(20, 20, text);
             const CQtToolTip* window = VKToolTip::Instance().GetTagWindow();
             return DrawnText(window != nullptr ? window->GetLabel() : nullptr);
         }},
        {"help tag of a control",
         [this](const std::string& text) {
             VKUPP::AddHMHelpTagToControl(mWindow.get(), kTagCheck, text.c_str());
             QWidget* control = WidgetOf(mWindow->FindPaneByID(kTagCheck));
             QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(control, &help);
             const std::string shown = DrawnText(TopLevelLabel("qtooltip_label"));
             QToolTip::hideText();
             return shown;
         }},
        {"static text",
         [this](const std::string& text) {
             mStatic->SetDescriptor(text);
             return DrawnText(qobject_cast<QLabel*>(WidgetOf(mStatic)));
         }},
        {"pop-up title",
         [this](const std::string& text) {
             mPopup->SetDescriptor(text);
             return DrawnText(WidgetOf(mPopup)->findChild<QLabel*>());
         }},
        {"list cell",
         [this](const std::string& text) {
             mList->RemoveAllItems();
             mList->AddItem(std::make_unique<CTestRow>(text, 1));
             QTreeView* view = dynamic_cast<CQtDataBrowser&>(mList->GetControlImp()).GetView();
             view->grab();
             return view->model()->index(0, 0).data().toString().toStdString();
         }},
    };
    for (const SPlace& place : places) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::string(place.name) + ": " + text);
            std::string shown;
            EXPECT_FALSE(pipe.Blocked([&] { shown = place.show(text); })) << "the picture was read";
            EXPECT_EQ(shown, text);
        }
    }
}
} // namespace
