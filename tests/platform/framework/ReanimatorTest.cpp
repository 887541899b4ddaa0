/*
 * Tests the building of windows, views, controls and attachments from XML layouts. A test reads a
 * layout file or an inline text, makes it the current resources and asks for a layout by number;
 * the result is compared with the parsed description or with known settings. Other tests drive a
 * built dialog through tabs, keys and button messages, or register classes of their own to see
 * attachments and listener links made. Failures to build come back as null, with messages gathered
 * by the fixture's reporter, so the tests check both.
 */
#include "platform/framework/UReanimator.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/LAttachment.h"
#include "platform/framework/LBevelButton.h"
#include "platform/framework/LChasingArrows.h"
#include "platform/framework/LCheckBox.h"
#include "platform/framework/LCheckBoxGroupBox.h"
#include "platform/framework/LDialogBox.h"
#include "platform/framework/LDisclosureTriangle.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LIconControl.h"
#include "platform/framework/LImageWell.h"
#include "platform/framework/LLittleArrows.h"
#include "platform/framework/LMLTEPane.h"
#include "platform/framework/LMultiPanelView.h"
#include "platform/framework/LPicture.h"
#include "platform/framework/LPlacard.h"
#include "platform/framework/LPlaceHolder.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LPopupGroupBox.h"
#include "platform/framework/LProgressBar.h"
#include "platform/framework/LPushButton.h"
#include "platform/framework/LRadioButton.h"
#include "platform/framework/LScrollBar.h"
#include "platform/framework/LScrollerView.h"
#include "platform/framework/LSeparatorLine.h"
#include "platform/framework/LSheet.h"
#include "platform/framework/LStaticText.h"
#include "platform/framework/LTabsControl.h"
#include "platform/framework/LTextGroupBox.h"
#include "platform/framework/LWindowHeader.h"
#include "platform/framework/StDialogHandler.h"
#include "support/LayoutResourcesFixture.h"
#include "support/WindowFixture.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
class CReanimatorTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        // Messages are kept instead of shown, which lets a test demand exactly one report or none.
        UReanimator::SetReporter([this](const std::string& message) { mReports.push_back(message); });
    }

    // Reads the fixture and makes it the program's.
    void UseFixture(const std::string& name = "standard.qv")
    {
        mFile = mLayouts.ReadFixture(name);
        // ASSERT_TRUE returns from the function it stands in, which is why these helpers return
        // void.
        ASSERT_TRUE(mFile);
        UReanimator::SetResources(mFile);
    }

    void UseText(const std::string& xml)
    {
        CLayoutResources::SError error;
        mFile = mLayouts.ReadText(xml, &error);
        // The name given here only serves the failure text for a layout that does not parse.
        ASSERT_TRUE(mFile) << CLayoutResources::Describe("test.qv", error);
        UReanimator::SetResources(mFile);
    }

    // Runs the dialog's loop as its owner does, until OK or Cancel.
    static MessageT RunUntilAnswered(StDialogHandler& handler)
    {
        // Messages other than OK and Cancel just start another round, so whoever calls this must
        // have arranged for one of the two to arrive; otherwise the loop does not end.
        MessageT message = msg_Nothing;
        while (message != msg_OK && message != msg_Cancel) {
            message = handler.DoDialog();
        }
        return message;
    }

    // Finds a pane by id and checks its type in one step. A missing pane and one of another class
    // both give null and a non-fatal failure naming the id, so use it only where the pane is
    // expected.
    template <class T> T* Pane(LView& root, PaneIDT id)
    {
        auto* pane = dynamic_cast<T*>(root.FindPaneByID(id));
        EXPECT_NE(pane, nullptr) << id;
        return pane;
    }

    CLayoutResourcesFixture mLayouts;
    std::shared_ptr<const SResourceFile> mFile;
    std::vector<std::string> mReports;
};

// Tests by dynamic_cast, so an object of a class derived from T passes too, and null gives false.
template <class T> bool Is(const LPane* made)
{
    return dynamic_cast<const T*>(made) != nullptr;
}

// The C++ class each class id of the class library makes.
const std::map<ClassIDT, std::function<bool(const LPane*)>>& ClassChecks()
{
    // Holds only windows and panes. Groups and attachments have no entry, and looking one up with
    // at() would throw, so callers must sort them out first.
    static const std::map<ClassIDT, std::function<bool(const LPane*)>> checks = {
        {MakeFourCharCode("wind"), Is<LWindow>},
        {MakeFourCharCode("dlog"), Is<LDialogBox>},
        {MakeFourCharCode("shet"), Is<LSheet>},
        {MakeFourCharCode("view"), Is<LView>},
        {MakeFourCharCode("pict"), Is<LPicture>},
        {MakeFourCharCode("plac"), Is<LPlaceHolder>},
        {MakeFourCharCode("sclv"), Is<LScrollerView>},
        {MakeFourCharCode("mpvw"), Is<LMultiPanelView>},
        {MakeFourCharCode("pgbx"), Is<LPopupGroupBox>},
        {MakeFourCharCode("tgbx"), Is<LTextGroupBox>},
        {MakeFourCharCode("cbgb"), Is<LCheckBoxGroupBox>},
        {MakeFourCharCode("plcd"), Is<LPlacard>},
        {MakeFourCharCode("winh"), Is<LWindowHeader>},
        {MakeFourCharCode("push"), Is<LPushButton>},
        {MakeFourCharCode("chbx"), Is<LCheckBox>},
        {MakeFourCharCode("rdbt"), Is<LRadioButton>},
        {MakeFourCharCode("bbut"), Is<LBevelButton>},
        {MakeFourCharCode("dtri"), Is<LDisclosureTriangle>},
        {MakeFourCharCode("ictl"), Is<LIconControl>},
        {MakeFourCharCode("iwel"), Is<LImageWell>},
        {MakeFourCharCode("etxt"), Is<LEditText>},
        {MakeFourCharCode("stxt"), Is<LStaticText>},
        {MakeFourCharCode("mlte"), Is<LMLTEPane>},
        {MakeFourCharCode("popb"), Is<LPopupButton>},
        {MakeFourCharCode("sbar"), Is<LScrollBar>},
        {MakeFourCharCode("tabs"), Is<LTabsControl>},
        {MakeFourCharCode("pbar"), Is<LProgressBar>},
        {MakeFourCharCode("larr"), Is<LLittleArrows>},
        {MakeFourCharCode("sepl"), Is<LSeparatorLine>},
        {MakeFourCharCode("carr"), Is<LChasingArrows>},
    };
    return checks;
}

// Checks every pane described below the object: its class, its frame in its superview's
// image, and that its superview is the pane of the object it stands in (groups stand for
// nothing). Collects the class ids seen.
void CheckPanes(const SResourceObject& object, const LView& superView, LView& root, std::set<ClassIDT>& seen)
{
    for (const SResourceObject& child : object.children) {
        // Noted before the kinds are told apart, so that groups and attachments count as seen
        // although no pane is checked for them.
        seen.insert(child.classID);
        if (child.kind == EResourceKind::RadioGroup || child.kind == EResourceKind::TabGroup) {
            // The group's children are checked against the same superview, since the group itself
            // leaves no view between them.
            CheckPanes(child, superView, root, seen);
            continue;
        }
        // An attachment is no pane, so there is nothing to find by id and no frame to compare.
        if (child.kind == EResourceKind::Attachment) {
            continue;
        }
        const std::string name = FourCharCodeText(child.classID) + " " + std::to_string(child.paneInfo.paneID);
        // The search runs from the root, so it finds the pane at any depth; it is the superview
        // check below that proves the nesting.
        LPane* pane = root.FindPaneByID(child.paneInfo.paneID);
        // A missing pane ends only this level of the recursion; the caller goes on with its next
        // sibling.
        ASSERT_NE(pane, nullptr) << name;
        EXPECT_TRUE(ClassChecks().at(child.classID)(pane)) << name;
        EXPECT_EQ(pane->GetSuperView(), &superView) << name;
        EXPECT_EQ(pane->GetLocationInSuperImage(), (SPoint32{child.paneInfo.left, child.paneInfo.top})) << name;
        EXPECT_EQ(pane->GetFrameSize(), (SDimension32{child.paneInfo.width, child.paneInfo.height})) << name;
        // Only views can hold panes, so the recursion stops at plain controls. The view found
        // becomes the expected superview of the next level.
        if (auto* view = dynamic_cast<LView*>(pane)) {
            CheckPanes(child, *view, root, seen);
        }
    }
}
} // namespace

TEST_F(CReanimatorTest, EveryStandardClassIsMadeAtItsFrameInItsView)
{
    UseFixture();
    LWindow* dialog = LWindow::CreateWindow(1000, nullptr);
    ASSERT_NE(dialog, nullptr);
    LWindow* document = LWindow::CreateWindow(1001, nullptr);
    ASSERT_NE(document, nullptr);
    // The sheet is given the dialog as its commander and must report that same window as its
    // parent.
    LWindow* sheet = LWindow::CreateWindow(1002, dialog);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(dynamic_cast<LSheet*>(sheet)->GetParentWindow(), dialog);
    ASSERT_NE(Pane<LTabsControl>(*dialog, 39), nullptr);
    // Panels are built when first shown, so without this step the second panel would not exist for
    // the checks further down.
    Pane<LTabsControl>(*dialog, 39)->SetValue(2); // the second panel too

    std::set<ClassIDT> seen;
    for (auto [id, window] : {std::pair{1000, dialog}, std::pair{1001, document}, std::pair{1002, sheet}}) {
        const SLayoutResource& layout = *mFile->FindLayout(id);
        // CheckPanes looks only at the children of the object it gets, so the root's class is
        // noted and checked here.
        seen.insert(layout.root.classID);
        EXPECT_TRUE(ClassChecks().at(layout.root.classID)(window)) << id;
        CheckPanes(layout.root, *window, *window, seen);
    }
    auto* panels = Pane<LMultiPanelView>(*dialog, 90);
    ASSERT_NE(panels, nullptr);
    for (std::int32_t index : {1, 2}) {
        // The panels have layouts of their own, 2001 and 2002 for indexes 1 and 2, and are not
        // children in the window's layout. They are therefore walked separately, each with itself
        // as the root.
        const SLayoutResource& layout = *mFile->FindLayout(2000 + index);
        LView* panel = panels->GetPanel(index);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetSuperView(), panels);
        CheckPanes(layout.root, *panel, *panel, seen);
    }
    // Compared as sets, so repeated ids count once. The test fails both for a registered class the
    // layouts do not use and for a used class that is not registered; a newly registered class
    // therefore needs a place in the fixture.
    std::vector<ClassIDT> registered = URegistrar::GetRegisteredClasses();
    EXPECT_EQ(std::set<ClassIDT>(registered.begin(), registered.end()), seen)
        << "the fixture holds every class the class library registers";
    EXPECT_TRUE(mReports.empty());
}

TEST_F(CReanimatorTest, TheLayoutsSettingsReachWindowsAndControls)
{
    UseFixture();
    LWindow* dialog = LWindow::CreateWindow(1000, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown()) << "the layout says visible";
    EXPECT_EQ(dialog->GetDescriptor(), "Everything");
    // The rectangle is top, left, bottom, right: a window 600 wide and 460 high with its corner at
    // left 100, top 80.
    EXPECT_EQ(dialog->GetGlobalBounds(), (SRect32{80, 100, 540, 700}));
    EXPECT_EQ(dialog->GetMinimumSize(), (SDimension32{300, 200}));
    EXPECT_EQ(dialog->GetInfo().maximumSize, (SDimension32{1200, 900}));
    EXPECT_EQ(dialog->GetKind(), EWindowKind::Modal);
    EXPECT_FALSE(dialog->HasCloseBox());
    EXPECT_EQ(dialog->GetUserCon(), 7);
    // The dialog knows its buttons by pane id. The button with id 900 must also know that it is
    // the default one, which is checked on the control itself below.
    EXPECT_EQ(dynamic_cast<LDialogBox*>(dialog)->GetDefaultButtonID(), 900);
    EXPECT_EQ(dynamic_cast<LDialogBox*>(dialog)->GetCancelButtonID(), 901);
    EXPECT_TRUE(Pane<LPushButton>(*dialog, 900)->IsDefaultButton());
    EXPECT_EQ(Pane<LPushButton>(*dialog, 900)->GetDescriptor(), "OK");
    EXPECT_EQ(Pane<LPushButton>(*dialog, 900)->GetValueMessage(), msg_OK);

    LWindow* document = LWindow::CreateWindow(1001, nullptr);
    ASSERT_NE(document, nullptr);
    // Creating a window does not show it by itself: the dialog above is shown, this one is not.
    EXPECT_FALSE(document->IsShown());
    EXPECT_EQ(document->GetKind(), EWindowKind::Floating);
    EXPECT_TRUE(document->GetInfo().hideOnSuspend);
    EXPECT_FALSE(Pane<LPushButton>(*document, 1)->IsEnabled());

    auto* field = Pane<LEditText>(*dialog, 11);
    // The literal is split because a hex escape takes every hex digit that follows: written
    // together, the final e would be read as part of the escape before it.
    EXPECT_EQ(field->GetText(), "Gr\x9A\xA7"
                                "e");
    EXPECT_EQ(field->GetMaxChars(), 40);
    EXPECT_TRUE(field->GetFrameBinding().right);
    EXPECT_EQ(Pane<LCheckBox>(*dialog, 31)->GetValue(), Button_Mixed);
    EXPECT_EQ(Pane<LBevelButton>(*dialog, 32)->GetBehaviour(), EBevelBehaviour::Toggle);
    EXPECT_EQ(Pane<LBevelButton>(*dialog, 32)->GetIconID(), 4);
    EXPECT_EQ(Pane<LImageWell>(*dialog, 44)->GetContent(), EImageWellContent::Picture);
    EXPECT_EQ(Pane<LImageWell>(*dialog, 44)->GetContentID(), 208);
    EXPECT_EQ(Pane<LImageWell>(*dialog, 44)->GetValueMessage(), 44);
    EXPECT_EQ(Pane<LStaticText>(*dialog, 35)->GetTextTraitsID(), 130);
    auto* popup = Pane<LPopupButton>(*dialog, 36);
    EXPECT_EQ(popup->CountMenuItems(), 3);
    // The separator is an item like the others, so it takes a number and is included in the count
    // of three.
    EXPECT_EQ(popup->GetMenuItemText(2), "-");
    EXPECT_EQ(popup->GetCurrentMenuItemText(), "Second");
    auto* menuPopup = Pane<LPopupButton>(*dialog, 37);
    EXPECT_EQ(menuPopup->GetImpID(), MakeFourCharCode("ipop"));
    EXPECT_EQ(menuPopup->GetMenuItemText(3), "Second") << "the items of menu 200";
    auto* bar = Pane<LScrollBar>(*dialog, 38);
    EXPECT_EQ(bar->GetValue(), 10);
    EXPECT_EQ(bar->GetMaxValue(), 50);
    EXPECT_EQ(bar->GetPageStep(), 20);
    EXPECT_EQ(Pane<LProgressBar>(*dialog, 40)->GetMaxValue(), 10);
    EXPECT_EQ(Pane<LTabsControl>(*dialog, 39)->GetTabTitles(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(Pane<LCheckBoxGroupBox>(*dialog, 62)->GetValue(), Button_On);
    auto* scrolled = Pane<LView>(*dialog, 81);
    EXPECT_EQ(scrolled->GetImageSize(), (SDimension32{600, 400}));
    // The scroller must be linked to the very view object found under id 81, not merely contain
    // it.
    EXPECT_EQ(Pane<LScrollerView>(*dialog, 80)->GetScrollingView(), scrolled);

    ASSERT_TRUE(UReanimator::GetTextTraits(130));
    EXPECT_EQ(UReanimator::GetTextTraits(130)->fontName, "Lucida Grande");
    // An id without text traits gives an empty result rather than some default.
    EXPECT_FALSE(UReanimator::GetTextTraits(131));
    ASSERT_TRUE(UReanimator::GetColorTable(1000));
    EXPECT_EQ(UReanimator::GetColorTable(1000)->colors.size(), 2u);
}

TEST_F(CReanimatorTest, GroupsListenerLinksAndPanelsWork)
{
    UseFixture();
    // The handler makes the dialog from layout 1000, so the test only borrows the pointer it gets
    // from it.
    StDialogHandler handler(1000, nullptr);
    LWindow* dialog = handler.GetDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Show();

    // The radio group keeps one button on.
    auto* left = Pane<LRadioButton>(*dialog, 21);
    auto* right = Pane<LRadioButton>(*dialog, 22);
    // The left button starts on; switching the right one on must switch it off without any call to
    // the left button.
    EXPECT_EQ(left->GetValue(), Button_On);
    right->SetValue(Button_On);
    EXPECT_EQ(left->GetValue(), Button_Off);

    // The tab group is the dialog's latent sub-commander: the first field takes the keys,
    // Tab goes round the three in the order of the layout.
    ASSERT_EQ(LCommander::GetTarget(), Pane<LEditText>(*dialog, 11));
    // Collects the target after each Tab. Starting at field 11, three presses lead to 12, 13 and
    // back to 11, which shows both the order and the wrap at the end.
    std::vector<LCommander*> targets;
    for (int i = 0; i < 3; ++i) {
        dialog->HandleKeyDown(KeyEvent(vkey_Tab, char_Tab));
        targets.push_back(LCommander::GetTarget());
    }
    EXPECT_EQ(targets, (std::vector<LCommander*>{Pane<LMLTEPane>(*dialog, 12), Pane<LEditText>(*dialog, 13),
                                                 Pane<LEditText>(*dialog, 11)}));

    // The multi-panel view listens to the tabs: the second tab shows the second panel.
    auto* panels = Pane<LMultiPanelView>(*dialog, 90);
    EXPECT_TRUE(Pane<LEditText>(*dialog, 2011)->IsVisible());
    // Asks the dialog directly, because the Pane helper would record a failure for a pane that is
    // rightly absent.
    EXPECT_EQ(dialog->FindPaneByID(2021), nullptr) << "made when first shown";
    // Only the tabs control is touched; the change of panel has to come through the listener link
    // made from the layout.
    Pane<LTabsControl>(*dialog, 39)->SetValue(2);
    EXPECT_EQ(panels->GetCurrentIndex(), 2);
    EXPECT_TRUE(Pane<LCheckBox>(*dialog, 2021)->IsVisible());
    EXPECT_FALSE(Pane<LEditText>(*dialog, 2011)->IsVisible());
    EXPECT_EQ(Pane<LEditText>(*dialog, 2011)->GetSuperCommander(), dialog) << "panels' fields below the window";

    // Return presses the default button, Escape the cancel button.
    CEventScript script;
    // The Tab round ended at field 11, so the typed letter goes there. Its text is exactly "x"
    // afterwards, so the typing replaced the old contents instead of adding to them.
    script.Type(*dialog, "x").Key(*dialog, vkey_Return, char_Return);
    EventLoop::Get().PlayScript(&script);
    EXPECT_EQ(RunUntilAnswered(handler), msg_OK);
    EXPECT_EQ(Pane<LEditText>(*dialog, 11)->GetText(), "x");
}

TEST_F(CReanimatorTest, OwnClassesGetTheirAttachmentsAndListenerLinks)
{
    // Gives the pane and the window below the same memory of messages, so that one broadcast can
    // be checked at both.
    struct SHeard : LListener
    {
        void ListenToMessage(MessageT message, void*) override { messages.push_back(message); }
        std::vector<MessageT> messages;
    };
    // Being a pane and a listener at once is what lets a layout put a listener element inside it;
    // a class that is only a pane is refused, as the test after this one shows.
    class CListeningPane : public LPane, public SHeard
    {
    public:
        using LPane::LPane;
    };
    class CListeningWindow : public LWindow, public SHeard
    {
    public:
        using LWindow::LWindow;
    };
    // Carries the tag from the layout, which proves that the attachment was made from its own
    // element and its attributes.
    class CCountingAttachment : public LAttachment
    {
    public:
        explicit CCountingAttachment(std::int32_t tag) : LAttachment(msg_AnyMessage), tag(tag) {}
        std::int32_t tag;
    };
    // The three classes are registered before the text naming them is read, so their ids and the
    // tag attribute are known by then.
    URegistrar::RegisterWindowClass(MakeFourCharCode("Twin"), {},
                                    [](const SResourceObject& o, const SCreateContext& c) {
                                        return std::make_unique<CListeningWindow>(
                                            UReanimator::WindowInfoOf(o, EWindowKind::Document), c.superCommander);
                                    });
    URegistrar::RegisterPaneClass(MakeFourCharCode("Tlsn"), {}, [](const SResourceObject& o, const SCreateContext&) {
        return std::make_unique<CListeningPane>(o.paneInfo);
    });
    URegistrar::RegisterAttachmentClass(MakeFourCharCode("Tatt"), {SAttributeDef{"tag", EAttributeType::Integer, 0, 9}},
                                        [](const SResourceObject& o, const SCreateContext&) {
                                            // The creator reads the attribute by the name it was
                                            // registered under; for tag="3" the attachment gets 3.
                                            return std::make_unique<CCountingAttachment>(o.Number("tag"));
                                        });
    // Pane 6 and the window itself both name pane 5 as their broadcaster. The link is by pane id,
    // so the button needs one even though the test could reach it otherwise.
    UseText(R"(<qvlayouts><layout id="7">
        <window class="Twin" frame="0 0 200 200">
          <pane class="push" id="5" frame="10 10 80 20" message="55">
            <attachment class="Tatt" tag="3"/>
          </pane>
          <pane class="Tlsn" id="6" frame="10 40 80 20"><listener broadcaster="5"/></pane>
          <listener broadcaster="5"/>
        </window></layout></qvlayouts>)");
    // MakeWindow hands the window to the caller, who owns it here, whereas CreateWindow returns a
    // plain pointer.
    std::unique_ptr<LWindow> window = UReanimator::MakeWindow(*mFile, 7, nullptr);
    ASSERT_NE(window, nullptr);
    auto* button = Pane<LPushButton>(*window, 5);
    // Fatal on a wrong count, because the next line takes the first attachment.
    ASSERT_EQ(button->GetAttachments().size(), 1u);
    EXPECT_EQ(dynamic_cast<CCountingAttachment*>(button->GetAttachments()[0])->tag, 3);
    // The click makes the button send its value message, 55. Each listener must hold exactly one
    // entry, so a link made twice would show up as a second 55.
    button->SimulateHotSpotClick(1);
    EXPECT_EQ(dynamic_cast<CListeningPane*>(window->FindPaneByID(6))->messages, (std::vector<MessageT>{55}));
    EXPECT_EQ(dynamic_cast<CListeningWindow*>(window.get())->messages, (std::vector<MessageT>{55}));
}

TEST_F(CReanimatorTest, ALayoutThatCannotBeBuiltIsReportedOnceAndNothingOfItIsKept)
{
    // A creator may return null; the builder has to treat that as a failure of the whole layout.
    URegistrar::RegisterPaneClass(MakeFourCharCode("Tnul"), {},
                                  [](const SResourceObject&, const SCreateContext&) { return nullptr; });
    URegistrar::RegisterPaneClass(MakeFourCharCode("Tgon"), {}, [](const SResourceObject& o, const SCreateContext&) {
        return std::make_unique<LPane>(o.paneInfo);
    });
    struct Case
    {
        const char* name;
        std::string body; // the window's content, from line 3
        std::int32_t line;
        std::string what;
    };
    const Case cases[] = {
        {"creator makes nothing", "<pane class=\"Tnul\" frame=\"0 0 9 9\"/>", 3, "class 'Tnul' made no pane"},
        {"class gone since the file was read", "<pane class=\"Tgon\" frame=\"0 0 9 9\"/>", 3, "made no pane"},
        {"listener that cannot listen",
         "<pane class=\"push\" id=\"4\" frame=\"0 0 9 9\"/>\n<pane class=\"stxt\" frame=\"0 0 9 9\">\n"
         "<listener broadcaster=\"4\"/></pane>",
         4, "class 'stxt' cannot listen"},
        {"broadcaster that does not broadcast",
         "<pane class=\"view\" id=\"4\" frame=\"0 0 9 9\"/>\n<pane class=\"mpvw\" frame=\"0 0 9 9\">\n"
         "<listener broadcaster=\"4\"/></pane>",
         5, "pane 4 does not broadcast"},
        {"panel that cannot be built", "<pane class=\"mpvw\" frame=\"0 0 9 9\" panels=\"8\"/>", 9,
         "class 'Tnul' made no pane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round left this id registered as an attachment, so it becomes a pane class
        // again before the next text is read.
        URegistrar::RegisterPaneClass(
            MakeFourCharCode("Tgon"), {},
            [](const SResourceObject& o, const SCreateContext&) { return std::make_unique<LPane>(o.paneInfo); });
        UseText("<qvlayouts><layout id=\"7\">\n<window class=\"wind\" frame=\"0 0 200 200\" visible=\"true\">\n" +
                c.body +
                "\n</window></layout>\n<layout id=\"8\">\n<pane class=\"view\" frame=\"0 0 9 9\">\n\n\n"
                "<pane class=\"Tnul\" frame=\"0 0 9 9\"/></pane></layout></qvlayouts>");
        // Gone: registered again as something else.
        URegistrar::RegisterAttachmentClass(MakeFourCharCode("Tgon"), {},
                                            [](const SResourceObject&, const SCreateContext&) { return nullptr; });
        // Emptied just before the attempt, so that the count below covers this one window only.
        mReports.clear();
        EXPECT_EQ(LWindow::CreateWindow(7, nullptr), nullptr);
        ASSERT_EQ(mReports.size(), 1u);
        EXPECT_NE(mReports[0].find("\"test.qv\""), std::string::npos) << mReports[0];
        EXPECT_NE(mReports[0].find("line " + std::to_string(c.line)), std::string::npos) << mReports[0];
        EXPECT_NE(mReports[0].find(c.what), std::string::npos) << mReports[0];
        // The window is marked visible in the layout, yet nothing of it may stay in the desktop's
        // list after the failure.
        EXPECT_TRUE(UDesktop::GetWindows().empty());
    }
}

TEST_F(CReanimatorTest, ViewsAreMadeOnlyFromViewLayoutsAndWindowsOnlyFromWindowLayouts)
{
    EXPECT_EQ(LWindow::CreateWindow(1000, nullptr), nullptr) << "no file yet";
    UseFixture();
    LWindow* window = LWindow::CreateWindow(1001, nullptr);
    ASSERT_NE(window, nullptr);
    // The window is passed twice, as the view to put the panel in and as the commander for its
    // fields. It owns the new panel, so the returned pointer is only borrowed.
    LView* panel = UReanimator::CreateView(2001, window, window);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetSuperView(), window);
    EXPECT_TRUE(window->OwnsSubPane(panel));
    EXPECT_EQ(Pane<LEditText>(*window, 2011)->GetSuperCommander(), window);

    // Layout 1000 describes a window, 2001 a view and 4711 does not exist: each mismatch gives
    // null, and none makes a report.
    EXPECT_EQ(UReanimator::CreateView(1000, window, window), nullptr);
    EXPECT_EQ(LWindow::CreateWindow(2001, nullptr), nullptr);
    EXPECT_EQ(LWindow::CreateWindow(4711, nullptr), nullptr);
    EXPECT_TRUE(mReports.empty()) << "a missing layout is the caller's to report";
    // Layout 1001 could be built a moment ago. Without current resources it gives null again, even
    // though the fixture still holds the file.
    UReanimator::SetResources(nullptr);
    EXPECT_EQ(LWindow::CreateWindow(1001, nullptr), nullptr);
}
