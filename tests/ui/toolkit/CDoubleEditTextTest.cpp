/*
 * Checks how a decimal field reads, writes and filters its text, in a real window with two such
 * fields in one tab group. Values go in either by direct calls or as Qt key events from a script
 * played against the window. Both ways end in the same text, which must agree with the Qt line
 * edit on the screen. Direct calls leave the listener silent, while each accepted key or paste
 * sends it one message, so the message count tells the two apart.
 */
#include "ToolkitFixture.h"

#include "platform/framework/LTabGroup.h"
#include "platform/framework/LWindow.h"
#include "platform/qt/CQtEventScript.h"
#include "ui/toolkit/fields/CDoubleEditText.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include <clocale>
#include <string>

namespace
{
class CDoubleEditTextTest : public CToolkitFixture
{
protected:
    void SetUp() override
    {
        CToolkitFixture::SetUp();
        mWindow = std::make_unique<LWindow>(Window(EWindowKind::Document), nullptr);
        // The window owns the group; both fields are built with it, which lets Tab pass from one
        // to the other.
        LCommander* group = mWindow->AdoptSubCommander(std::make_unique<LTabGroup>(mWindow.get()));
        SEditTextInfo info{701};
        // More than the 320 digits pasted in a test below, so that paste is refused for its value
        // and not for its length.
        info.maxChars = 400;
        mField = Add(*mWindow, std::make_unique<CDoubleEditText>(Pane(1, 10, 10, 120, 22), info, group));
        mNext = Add(*mWindow, std::make_unique<CDoubleEditText>(Pane(2, 10, 40, 120, 22), SEditTextInfo{}, group));
        mWindow->SetLatentSub(group);
        mWindow->Show();
        // Listening starts last, so nothing sent while the window is built is counted.
        mField->AddListener(&mHeard);
    }

    void TearDown() override
    {
        // The window must go before the base fixture is torn down; left to the member's destructor
        // it would go after.
        mWindow.reset();
        CToolkitFixture::TearDown();
    }

    QLineEdit* Edit() const { return qobject_cast<QLineEdit*>(WidgetOf(mField)); }

    std::unique_ptr<LWindow> mWindow;
    CDoubleEditText* mField = nullptr;
    CDoubleEditText* mNext = nullptr;
    CHeard mHeard;
};

TEST_F(CDoubleEditTextTest, ReadsAndWritesItsDecimals)
{
    struct SCase
    {
        std::string text;
        double value;
        std::string textAfter; // a text read that is not a number's is rewritten
    };
    const SCase cases[] = {
        {"2,75", 2.75, "2,75"},   {"1.23456", 1.234, "1.23456"}, // cut to 3 decimals, not rounded
        {"-0.5", -0.5, "-0.5"},   {"", 0.0, ""},
        {"abc", 0.0, "abc"},      {"7.8", 7.8, "7.8"}, // exactly the double 7.8, as limits are written
        {"12-3", 12.0, "12.000"}, {"1.5.2", 1.5, "1.500"},
        {"3,5,1", 3.5, "3.500"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        mField->SetText(c.text);
        // Read before the text is compared, because the reading does the rewriting: "12-3" becomes
        // "12.000" only here.
        EXPECT_EQ(mField->GetDoubleValue(), c.value);
        EXPECT_EQ(mField->GetText(), c.textAfter);
    }
    EXPECT_TRUE(mHeard.messages.empty());
    EXPECT_TRUE(mField->IsBroadcasting());

    mField->SetDoubleValue(2.5);
    EXPECT_EQ(mField->GetText(), "2.500");
    EXPECT_EQ(Edit()->text(), QString("2.500"));
    // In full this needs 46 characters: the sign, 41 digits, the point and three decimals. The
    // text stops at 31.
    mField->SetDoubleValue(-1e40);
    EXPECT_EQ(mField->GetText().size(), 31U);
}

TEST_F(CDoubleEditTextTest, NumbersKeepThePointUnderAGermanLocale)
{
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    mField->SetDoubleValue(2.5);
    std::string written = mField->GetText();
    mField->SetText("3.25");
    double read = mField->GetDoubleValue();
    // The locale belongs to the whole process, so it is put back before the results are compared.
    std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(written, "2.500");
    EXPECT_EQ(read, 3.25);
}

TEST_F(CDoubleEditTextTest, TypedKeysAreFilteredOneByOne)
{
    CQtEventScript script;
    script.QtType(*mWindow, "2,75").QtType(*mWindow, "a").QtKey(*mWindow, Qt::Key_Tab).QtType(*mWindow, "-1x");
    Play(script);
    EXPECT_EQ(mField->GetText(), "2,75");
    EXPECT_EQ(mField->GetDoubleValue(), 2.75);
    EXPECT_EQ(mNext->GetText(), "-1");
    // One beep for the "a" and one for the "x"; the four messages below are the keys of "2,75", as
    // the second field has no listener.
    EXPECT_EQ(Beeps(), 2);
    // Each accepted key is a change the listeners hear.
    EXPECT_EQ(mHeard.messages.size(), 4U);
}

TEST_F(CDoubleEditTextTest, PastedTextIsCheckedWhole)
{
    struct SCase
    {
        std::string pasted;
        bool taken;
    };
    // "1.5.2" is refused here, though SetText takes it and a later reading cuts it to 1.5.
    const SCase cases[] = {
        {"nan", false},
        {"inf", false},
        {"1e999", false},
        {"1.5.2", false},
        {"1-2", false},
        {" 4", false},
        {std::string(320, '9'), false}, // beyond the largest double
        {"12,5", true},
        {"-0.25", true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pasted);
        mField->SetText("3.000");
        mHeard.messages.clear();
        CServiceRecorder::Instance().Clear();
        // With everything selected, the paste replaces the old text, so the result is the pasted
        // text alone.
        Edit()->selectAll();
        QApplication::clipboard()->setText(QString::fromStdString(c.pasted));
        CQtEventScript script;
        script.QtKey(*mWindow, Qt::Key_V, Qt::ControlModifier);
        Play(script);
        EXPECT_EQ(mField->GetText(), c.taken ? c.pasted : "3.000");
        EXPECT_EQ(Edit()->text().toStdString(), mField->GetText());
        EXPECT_EQ(Beeps(), c.taken ? 0 : 1);
        EXPECT_EQ(mHeard.messages.size(), c.taken ? 1U : 0U);
    }
}
} // namespace
