#include "ToolkitFixture.h"
#include "support/CutRevealingText.h"

#include "platform/framework/LCheckBox.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LMLTEPane.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LPopupGroupBox.h"
#include "platform/framework/LStaticText.h"
#include "platform/framework/LWindow.h"
#include "ui/toolkit/fields/CDoubleEditText.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <string>
#include <vector>

namespace
{
constexpr PaneIDT kCheck = 10;
constexpr PaneIDT kPopup = 11;
constexpr PaneIDT kGroup = 12;
constexpr PaneIDT kEdit = 13;
constexpr PaneIDT kStatic = 14;
constexpr PaneIDT kPPNumber = 15;

class VKUPPTest : public CToolkitFixture
{
protected:
    void SetUp() override
    {
        CToolkitFixture::SetUp();
        mWindow = std::make_unique<LWindow>(Window(EWindowKind::Document), nullptr);
        mCheck = Add(*mWindow, std::make_unique<LCheckBox>(Pane(kCheck, 10, 10, 100, 20), SCheckBoxInfo{501, "Box"}));
        mPopup =
            Add(*mWindow, std::make_unique<LPopupButton>(Pane(kPopup, 10, 40, 120, 20),
                                                         SPopupButtonInfo{502, "", {"one", "five", "five again"}}));
        mGroup = Add(*mWindow, std::make_unique<LPopupGroupBox>(Pane(kGroup, 10, 70, 200, 80), SViewInfo{{200, 80}},
                                                                SPopupGroupBoxInfo{503, "", {"x", "y", "z"}}));
        mEdit = Add(*mWindow, std::make_unique<LEditText>(Pane(kEdit, 10, 160, 120, 22), SEditTextInfo{504, "text"},
                                                          mWindow.get()));
        mStatic =
            Add(*mWindow, std::make_unique<LStaticText>(Pane(kStatic, 10, 190, 200, 20), SStaticTextInfo{"label"}));
        mNumber = Add(*mWindow, std::make_unique<CDoubleEditText>(Pane(kPPNumber, 10, 220, 120, 22), SEditTextInfo{505},
                                                                  mWindow.get()));
        mWindow->Show();
        for (LBroadcaster* control : std::vector<LBroadcaster*>{mCheck, mPopup, &mGroup->GetPopup(), mNumber}) {
            control->AddListener(&mHeard);
        }
    }

    void TearDown() override
    {
        mWindow.reset();
        CToolkitFixture::TearDown();
    }

    std::unique_ptr<LWindow> mWindow;
    LCheckBox* mCheck = nullptr;
    LPopupButton* mPopup = nullptr;
    LPopupGroupBox* mGroup = nullptr;
    LEditText* mEdit = nullptr;
    LStaticText* mStatic = nullptr;
    CDoubleEditText* mNumber = nullptr;
    CHeard mHeard;
};

TEST_F(VKUPPTest, QuietSettersTellNoListenerAndLeaveBroadcastingAsTheyFoundIt)
{
    struct SCase
    {
        const char* name;
        bool quiet;
        bool broadcastingBefore;
        std::vector<MessageT> heard;
    };
    const SCase cases[] = {
        // A number field's text set by the program is no change of the user's: never heard.
        {"loud", false, true, {501, 502, 503}},
        {"quiet", true, true, {}},
        {"quiet, already silenced", true, false, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        mHeard.messages.clear();
        std::vector<LBroadcaster*> broadcasters{mCheck, mPopup, &mGroup->GetPopup(), mNumber};
        for (LBroadcaster* broadcaster : broadcasters) {
            c.broadcastingBefore ? broadcaster->StartBroadcasting() : broadcaster->StopBroadcasting();
        }
        VKUPP::SetCtrlValue(mWindow.get(), kCheck, mCheck->GetValue() == 0 ? 1 : 0, c.quiet);
        VKUPP::SetPopupItem(mWindow.get(), kPopup, mPopup->GetValue() == 1 ? 2 : 1, c.quiet);
        VKUPP::SetPopupItem(mWindow.get(), kGroup, mGroup->GetValue() == 1 ? 3 : 1, c.quiet);
        VKUPP::SetCtrlDoubleValue(mWindow.get(), kPPNumber, 2.5, c.quiet);
        EXPECT_EQ(mHeard.messages, c.heard);
        for (LBroadcaster* broadcaster : broadcasters) {
            EXPECT_EQ(broadcaster->IsBroadcasting(), c.broadcastingBefore);
        }
    }
    // The widgets show what was set.
    EXPECT_EQ(qobject_cast<QCheckBox*>(WidgetOf(mCheck))->isChecked(), mCheck->GetValue() == 1);
    EXPECT_EQ(qobject_cast<QComboBox*>(WidgetOf(mPopup))->currentIndex() + 1,
              VKUPP::GetPopupItem(mWindow.get(), kPopup));
    EXPECT_EQ(VKUPP::GetCtrlDoubleValue(mWindow.get(), kPPNumber), 2.5);
    EXPECT_EQ(mNumber->GetText(), "2.500");
}

TEST_F(VKUPPTest, PopupsAreSelectedByValueArrayAndByText)
{
    const std::int32_t values[] = {1, 5, 5};
    // The array is searched from its end: the later of two equal values wins.
    EXPECT_EQ(VKUPP::SelectPopupItemByIdxInArray(mWindow.get(), kPopup, 5, values, 3, false), 2);
    EXPECT_EQ(mPopup->GetValue(), 3);
    EXPECT_EQ(VKUPP::SelectPopupItemByIdxInArray(mWindow.get(), kPopup, 7, values, 3, false), -1);
    EXPECT_EQ(mPopup->GetValue(), 3);
    EXPECT_EQ(VKUPP::GetPopupItemText(mWindow.get(), kPopup), "five again");

    EXPECT_EQ(VKUPP::SelectPopupGroupBoxItemByIdxInArray(mWindow.get(), kGroup, 1, values, 3, true), 0);
    EXPECT_EQ(VKUPP::GetPopupItem(mWindow.get(), kGroup), 1);
    EXPECT_EQ(VKUPP::GetPopupItemText(mWindow.get(), kGroup), "x");

    // Items by text count from 1, the array's indexes from 0.
    EXPECT_EQ(VKUPP::SelectPopupItemByText(mWindow.get(), kPopup, "five", false), 2);
    EXPECT_EQ(mPopup->GetValue(), 2);
    EXPECT_EQ(VKUPP::SelectPopupItemByText(mWindow.get(), kPopup, "six", false), -1);
    EXPECT_EQ(mPopup->GetValue(), 2);
    EXPECT_EQ(mHeard.messages, (std::vector<MessageT>{502, 502}));
}

TEST_F(VKUPPTest, DescriptorsAreFormattedOnce)
{
    auto resources = std::make_shared<CLanguageResources>();
    ASSERT_TRUE(resources->LoadData(R"(<qvresources language="en"><strings id="300">
        <item n="1">100%% of %s</item></strings></qvresources>)"));
    CLanguageResources::SetCurrent(resources);

    // A text from outside goes in as an argument: its conversions stay as they are.
    VKUPP::SetPaneDescFromStrList(mWindow.get(), kStatic, ProgramText(1), "%s%d%n");
    EXPECT_EQ(VKUPP::GetPaneDesc(mWindow.get(), kStatic), "100% of %s%d%n");

    VKUPP::SetPaneDescInt(mWindow.get(), kStatic, -42);
    std::string first = VKUPP::GetPaneDesc(mWindow.get(), kStatic);
    VKUPP::SetPaneCFDesc(mWindow.get(), kEdit, kTextEncodingUTF8, "%s", "K\xC3\xB6ln");
    EXPECT_EQ(VKUPP::GetPaneDesc(mWindow.get(), kEdit), "K\x9Aln"); // Mac Roman o-umlaut
    // Each result is the caller's own.
    EXPECT_EQ(first, "-42");
}

// A field given a stored value shows all of it and gives all of it back: only a one-line
// field cuts a text, to its own limit.
TEST_F(VKUPPTest, DescriptorsAreSetWholeUpToTheFieldsOwnLimit)
{
    constexpr PaneIDT kWideEdit = 16;
    constexpr PaneIDT kLines = 17;
    SEditTextInfo wide{506};
    wide.maxChars = 511;
    Add(*mWindow, std::make_unique<LEditText>(Pane(kWideEdit, 10, 250, 300, 22), wide, mWindow.get()));
    SMLTEPaneInfo lines{507};
    lines.maxChars = 511;
    Add(*mWindow, std::make_unique<LMLTEPane>(Pane(kLines, 10, 280, 300, 60), lines, mWindow.get()));

    struct SCase
    {
        const char* name;
        PaneIDT pane;
        std::size_t length;
        std::size_t shown;
    };
    const SCase cases[] = {
        {"static text", kStatic, 600, 600},
        {"edit field of 255, at its limit", kEdit, 255, 255},
        {"edit field of 255, past its limit", kEdit, 256, 255},
        {"edit field of 511, past a Pascal string", kWideEdit, 256, 256},
        {"edit field of 511, at its limit", kWideEdit, 511, 511},
        {"edit field of 511, past its limit", kWideEdit, 600, 511},
        {"multi-line field of 511, past a Pascal string", kLines, 256, 256},
        {"multi-line field of 511, at its limit", kLines, 511, 511},
    };
    using Setter = void (*)(LView*, PaneIDT, const std::string&);
    const std::pair<const char*, Setter> setters[] = {
        {"SetPaneDesc", [](LView* view, PaneIDT pane,
                           const std::string& text) { VKUPP::SetPaneDesc(view, pane, "%s", text.c_str()); }},
        {"SetPaneCFDesc",
         [](LView* view, PaneIDT pane, const std::string& text) {
             VKUPP::SetPaneCFDesc(view, pane, kTextEncodingUTF8, "%s", text.c_str());
         }},
    };
    for (const auto& [setterName, set] : setters) {
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::string(setterName) + ", " + c.name);
            const std::string text = CutRevealingText(c.length);
            set(mWindow.get(), c.pane, text);
            const std::string expected = text.substr(0, c.shown);
            EXPECT_EQ(VKUPP::GetPaneDesc(mWindow.get(), c.pane), expected);
            // A field's widget shows all of it.
            QWidget* widget = WidgetOf(mWindow->FindPaneByID(c.pane));
            if (c.pane == kEdit || c.pane == kWideEdit) {
                auto* edit = qobject_cast<QLineEdit*>(widget);
                ASSERT_NE(edit, nullptr);
                EXPECT_EQ(edit->text().toStdString(), expected);
            } else if (c.pane == kLines) {
                auto* multi = qobject_cast<QPlainTextEdit*>(widget);
                ASSERT_NE(multi, nullptr);
                EXPECT_EQ(multi->toPlainText().toStdString(), expected);
            }
        }
    }
}

TEST_F(VKUPPTest, EditTextIsCopiedTerminatedIntoTheCallersBuffer)
{
    VKUPP::SetLEditTextValue(mWindow.get(), kEdit, "abcdef");
    char buffer[5];
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    VKUPP::GetLEditTextValue(mWindow.get(), kEdit, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(VKUPP::GetLEditTextValue(mWindow.get(), kEdit), "abcdef");

    VKUPP::SetLStaticTextValue(mWindow.get(), kStatic, "shown");
    EXPECT_EQ(mStatic->GetText(), "shown");
}

TEST_F(VKUPPTest, StatesAndImplementationSettingsReachTheControls)
{
    VKUPP::EnablePaneIf(mWindow.get(), kEdit, false);
    EXPECT_FALSE(mEdit->IsEnabled());
    EXPECT_FALSE(WidgetOf(mEdit)->isEnabled());
    VKUPP::EnablePane(mWindow.get(), kEdit);
    EXPECT_TRUE(WidgetOf(mEdit)->isEnabled());
    VKUPP::HidePane(mWindow.get(), kCheck);
    EXPECT_FALSE(WidgetOf(mCheck)->isVisible());
    VKUPP::ShowPane(mWindow.get(), kCheck);
    EXPECT_TRUE(WidgetOf(mCheck)->isVisible());

    VKUPP::SetStaticTextTruncTag(mWindow.get(), kStatic, 0x4000);
    std::vector<std::uint8_t> data;
    ASSERT_TRUE(mStatic->GetDataTag(kControlEntireControl, tag_Truncation, data));
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0x40, 0x00}));
    ASSERT_TRUE(mStatic->GetDataTag(kControlEntireControl, tag_MultiLine, data));
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0}));
    EXPECT_TRUE(Alerts().empty());

    // Not a static text: a minor error, and the program goes on.
    VKUPP::SetStaticTextTruncTag(mWindow.get(), kEdit, 0x4000);
    VKUPP::SetStaticTextTruncTag(mWindow.get(), 999, 0x4000);
    ASSERT_EQ(Alerts().size(), 2U);
    EXPECT_EQ(Alerts()[0].kind, "caution");
    EXPECT_NE(Alerts()[0].text.find("Not a LStaticText control"), std::string::npos);

    VKUPP::AddHMHelpTagToControl(mWindow.get(), kCheck, "/home/k\x9A/Layout.wkst");
    EXPECT_EQ(WidgetOf(mCheck)->toolTip(), QString::fromUtf8("/home/k\xC3\xB6/Layout.wkst"));

    CHeard other;
    VKUPP::AddListenerToPane(mWindow.get(), kCheck, &other);
    VKUPP::AddListenerToPane(mWindow.get(), 999, &other); // nothing there: nothing happens
    VKUPP::SetCtrlValue(mWindow.get(), kCheck, 1, false);
    EXPECT_EQ(other.messages, (std::vector<MessageT>{501}));
}

TEST_F(VKUPPTest, AMissingPaneEndsTheProgramNamingItsID)
{
    EXPECT_DEATH(VKUPP::SetCtrlValue(mWindow.get(), 77, 1, false), "Can't get LControl with ID '77'");
    EXPECT_DEATH(VKUPP::GetPaneDesc(mWindow.get(), 78), "Can't get pane with ID '78'");
    EXPECT_DEATH(VKUPP::GetCtrlDoubleValue(mWindow.get(), kEdit), "Not a CDoubleEditText control");
    EXPECT_DEATH(VKUPP::GetPaneDesc(nullptr, kEdit), "NULL-Pointer to view");
}
} // namespace
