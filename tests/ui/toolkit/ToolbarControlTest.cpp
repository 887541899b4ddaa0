#include "support/WindowFixture.h"
#include "ui/toolkit/ToolkitPixels.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/LListener.h"
#include "platform/framework/StLifeWatch.h"
#include "platform/framework/UIndString.h"
#include "platform/system/services/IStatusText.h"
#include "ui/toolkit/controls/CColorSwatch.h"
#include "ui/toolkit/dialogs/CColorPicker.h"
#include "ui/toolkit/toolbar/CToolbarColorCtrl.h"
#include "ui/toolkit/toolbar/CToolbarIconFactory.h"
#include "ui/toolkit/toolbar/CToolbarLineWidthCtrl.h"
#include "ui/toolkit/toolbar/CToolbarRotateControl.h"
#include "ui/toolkit/toolbar/SUPopupWindow.h"

#include <QApplication>
#include <QColorDialog>

#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr MessageT kToolbarValueMessage = 4711;
constexpr PaneIDT kControlID = 20;

// What the controls told, in order: colours as a colour or none, values as numbers.
struct SHeard
{
    MessageT message;
    std::optional<RGBColor> color;
    std::int32_t value = 0;
    friend bool operator==(const SHeard&, const SHeard&) = default;
};

class CHeard : public LListener
{
public:
    void ListenToMessage(MessageT message, void* ioParam) override
    {
        SHeard heard{message, std::nullopt, 0};
        if (message == msg_ColorChosen && ioParam != nullptr) {
            heard.color = *static_cast<const RGBColor*>(ioParam);
        } else if (message == kToolbarValueMessage) {
            heard.value = *static_cast<std::int32_t*>(ioParam);
        }
        messages.push_back(heard);
    }
    std::vector<SHeard> messages;
};

class CStatusRecorder : public IStatusText
{
public:
    CStatusRecorder() { StatusText::Install(this); }
    ~CStatusRecorder() override { StatusText::Install(nullptr); }
    void Print(const std::string& text) override { printed.push_back(text); }
    std::vector<std::string> printed;
};

// The shell's toolbar icons: a black square where an icon goes (grey when dimmed).
class CSquareIcons : public IToolbarIconFactory
{
public:
    CSquareIcons() { ToolbarIconFactory::Install(this); }
    ~CSquareIcons() override { ToolbarIconFactory::Install(nullptr); }
    void PlotIcon(std::int16_t index, const SRect32& box, bool dimmed, bool shadow, IDrawPort& port) override
    {
        plotted.push_back({index, box, dimmed});
        port.RGBForeColor(dimmed ? RGBColor{0x8000, 0x8000, 0x8000} : RGBColor{0, 0, 0});
        port.PaintRect(box);
    }
    struct SPlot
    {
        std::int16_t index;
        SRect32 box;
        bool dimmed;
    };
    std::vector<SPlot> plotted;
};

const std::vector<RGBColor> kTable = {{0xFFFF, 0, 0},      {0, 0xFFFF, 0},      {0, 0, 0xFFFF},
                                      {0xFFFF, 0xFFFF, 0}, {0, 0xFFFF, 0xFFFF}, {0x8000, 0x8000, 0x8000}};

class CToolbarTest : public CShownWindowFixture
{
protected:
    void SetUp() override
    {
        CShownWindowFixture::SetUp();
        ColorPickerService::DefaultInstance().Reset();
    }

    template <class Control> Control* Add(std::unique_ptr<Control> control)
    {
        Control* raw = control.get();
        raw->AddListener(&mHeard);
        mWindow->AdoptSubPane(std::move(control));
        return raw;
    }

    CToolbarColorCtrl* AddColorControl()
    {
        auto* control =
            Add(std::make_unique<CToolbarColorCtrl>(Pane(kControlID, 40, 10, 32, 32), kToolbarValueMessage, 0, 0, 0));
        control->SetColorTable(kTable);
        return control;
    }

    // The window's port point of a global point.
    SPoint32 Port(const SPoint32& global) const
    {
        SRect32 bounds = mWindow->GetGlobalBounds();
        return SPoint32{global.h - bounds.left, global.v - bounds.top};
    }

    // Presses the control, holds it for the ticks and releases: on the pop-up's item when
    // a pop-up opened (noting that it did), else on the control.
    void PressHoldRelease(std::uint32_t ticks, std::int32_t item, std::uint16_t modifiers = 0)
    {
        mPopupOpened = false;
        CEventScript script;
        const SPoint32 centre = CEventScript::PanePoint(*mWindow, kControlID);
        script.MouseDown(*mWindow, centre, modifiers);
        script.AdvanceTicks(ticks);
        script.Then([this, centre, item] {
            SPoint32 at = centre;
            if (SUPopupWindow* popup = SUPopupWindow::GetOpenPopup()) {
                mPopupOpened = true;
                SRect32 cell;
                at = SPoint32{-300, -300};
                if (popup->GetItemRect(item, cell)) {
                    at = Port(SPoint32{popup->GetWindowRect().left + cell.left + 3,
                                       popup->GetWindowRect().top + cell.top + 3});
                }
                mWindow->HandleMouseMoved(CEventScript::MakeMouseEvent(*mWindow, nullEvent, at, 0), at);
            }
            mWindow->HandleMouseUp(CEventScript::MakeMouseEvent(*mWindow, mouseUp, at, 0), at);
        });
        Run(script);
    }

    void Run(CEventScript& script)
    {
        EventLoop::Get().PlayScript(&script);
        EventLoop::Get().Run();
        EventLoop::Get().PlayScript(nullptr);
    }

    CHeard mHeard;
    bool mPopupOpened = false;
};
} // namespace

// The toolbar's window closed while one of its pop-ups tracks the mouse in a nested loop goes
// only once the pop-up and the press are over: the control ends its press unharmed.
TEST_F(CToolbarTest, AToolbarClosedWhileItsPopupIsUpGoesOnceThePressIsOver)
{
    LWindow* toolbar = LWindow::Adopt(std::make_unique<LWindow>(Window(EWindowKind::Floating, 2), nullptr));
    toolbar->Show();
    auto owned = std::make_unique<CToolbarColorCtrl>(Pane(kControlID, 40, 10, 32, 32), kToolbarValueMessage, 0, 0, 0);
    owned->SetColorTable(kTable);
    toolbar->AdoptSubPane(std::move(owned));
    const StLifeWatch lives(*toolbar);
    bool popupOpened = false;
    CEventScript script;
    script.MouseDown(*toolbar, CEventScript::PanePoint(*toolbar, kControlID));
    script.AdvanceTicks(30);
    script.Then([&] {
        popupOpened = SUPopupWindow::GetOpenPopup() != nullptr;
        toolbar->DoClose();
        // As the event loop deletes closed windows between its events.
        UDesktop::DeleteClosedWindows();
        EXPECT_TRUE(lives.Lives()) << "the pop-up's loop still runs";
    });
    Run(script);
    EXPECT_TRUE(popupOpened);
    EXPECT_EQ(SUPopupWindow::GetOpenPopup(), nullptr);
    EXPECT_FALSE(lives.Lives()) << "gone once the press is over";
}

TEST_F(CToolbarTest, TwentyTicksAreAClickAndTwentyOneOpenThePopup)
{
    struct SCase
    {
        std::uint32_t ticks;
        bool popup;
    };
    for (const SCase& c : {SCase{0, false}, SCase{20, false}, SCase{21, true}, SCase{60, true}}) {
        SCOPED_TRACE(c.ticks);
        mHeard.messages.clear();
        CToolbarColorCtrl* control = AddColorControl();
        PressHoldRelease(c.ticks, 2);
        EXPECT_EQ(mPopupOpened, c.popup);
        const RGBColor expected = c.popup ? kTable[2] : CToolbarColorCtrl::kInitialColor;
        EXPECT_EQ(control->GetColor(), expected);
        EXPECT_EQ(control->GetCurrentIndex(), c.popup ? 2 : 0);
        EXPECT_EQ(mHeard.messages,
                  (std::vector<SHeard>{{msg_ColorChosen, expected, 0}, {kToolbarValueMessage, {}, 0}}));
        // The press is over: not pressed, not tracking, no pop-up left.
        EXPECT_FALSE(control->IsPressed());
        EXPECT_FALSE(control->IsTrackingHotSpot());
        EXPECT_EQ(mWindow->GetTracker(), nullptr);
        EXPECT_EQ(SUPopupWindow::GetOpenPopup(), nullptr);
        delete mWindow->FindPaneByID(kControlID);
    }
}

TEST_F(CToolbarTest, TheNoColourCellTellsNoColourAndAReleaseOutsideTellsNothing)
{
    CToolbarColorCtrl* control = AddColorControl();
    PressHoldRelease(30, std::int32_t(kTable.size()));
    EXPECT_TRUE(mPopupOpened);
    EXPECT_FALSE(control->HasColor());
    EXPECT_EQ(mHeard.messages,
              (std::vector<SHeard>{{msg_ColorChosen, std::nullopt, 0}, {kToolbarValueMessage, {}, 0}}));

    // A second colour control hears the first and shows the same.
    auto* follower = Add(std::make_unique<CToolbarColorCtrl>(Pane(21, 80, 10, 32, 32), 0, 0, 0, 0));
    control->AddListener(follower);
    PressHoldRelease(30, 4);
    EXPECT_EQ(follower->GetColor(), kTable[4]);
    EXPECT_TRUE(follower->HasColor());

    mHeard.messages.clear();
    PressHoldRelease(30, -1);
    EXPECT_TRUE(mPopupOpened);
    EXPECT_TRUE(mHeard.messages.empty());
    EXPECT_EQ(control->GetColor(), kTable[4]);
    EXPECT_EQ(control->GetCurrentIndex(), 4);
}

TEST_F(CToolbarTest, OptionClickOpensThePickerAndCancelTellsNothing)
{
    CToolbarColorCtrl* control = AddColorControl();
    CHeadlessColorPicker& picker = ColorPickerService::DefaultInstance();
    PressHoldRelease(60, 1, optionKey);
    EXPECT_EQ(picker.GetCalls(), 1);
    EXPECT_EQ(picker.GetLastShown(), CToolbarColorCtrl::kInitialColor);
    EXPECT_FALSE(mPopupOpened);
    EXPECT_TRUE(mHeard.messages.empty());
    EXPECT_EQ(control->GetColor(), CToolbarColorCtrl::kInitialColor);

    const RGBColor chosen{0x1234, 0x5678, 0x9ABC};
    picker.SetNextAnswer(chosen);
    PressHoldRelease(0, 1, optionKey);
    EXPECT_EQ(control->GetColor(), chosen);
    EXPECT_EQ(mHeard.messages, (std::vector<SHeard>{{msg_ColorChosen, chosen, 0}, {kToolbarValueMessage, {}, 0}}));
}

TEST_F(CToolbarTest, TheQtPickerIsAnsweredByTheScriptAndCancelledWhenItRunsOut)
{
    CQtColorPicker qtPicker;
    ColorPickerService::Install(&qtPicker);
    CToolbarColorCtrl* control = AddColorControl();
    const SPoint32 centre = CEventScript::PanePoint(*mWindow, kControlID);

    CEventScript script;
    script.MouseDown(*mWindow, centre, optionKey).MouseUp(*mWindow, centre);
    Run(script);
    EXPECT_TRUE(mHeard.messages.empty());
    EXPECT_EQ(control->GetColor(), CToolbarColorCtrl::kInitialColor);

    script.MouseDown(*mWindow, centre, optionKey);
    script.Then([] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QColorDialog*>(widget); dialog != nullptr && dialog->isVisible()) {
                // Without a parent, modal to a window would block no window of the program.
                EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
                dialog->setCurrentColor(QColor(0x20, 0x40, 0x60));
                dialog->accept();
            }
        }
    });
    script.MouseUp(*mWindow, centre);
    Run(script);
    ColorPickerService::Install(nullptr);
    const RGBColor expected{0x2020, 0x4040, 0x6060};
    EXPECT_EQ(control->GetColor(), expected);
    EXPECT_EQ(mHeard.messages, (std::vector<SHeard>{{msg_ColorChosen, expected, 0}, {kToolbarValueMessage, {}, 0}}));
}

TEST_F(CToolbarTest, TheLineWidthPopupOpensOnTheCurrentWidth)
{
    auto* control =
        Add(std::make_unique<CToolbarLineWidthCtrl>(Pane(kControlID, 40, 10, 40, 24), kToolbarValueMessage, 0, 0, 0));
    struct SCase
    {
        std::int32_t current;
        std::int32_t item;
    };
    for (const SCase& c : {SCase{1, 0}, SCase{6, 4}, SCase{10, 6}, SCase{5, 0}}) {
        control->SetCurrentWidth(c.current);
        EXPECT_EQ(control->CurrentItem(), c.item) << c.current;
    }
    // Released where it opened: the highlighted current width.
    control->SetCurrentWidth(8);
    std::int32_t hilited = -2;
    CEventScript script;
    const SPoint32 centre = CEventScript::PanePoint(*mWindow, kControlID);
    script.MouseDown(*mWindow, centre).AdvanceTicks(25).Then([&hilited] {
        hilited = SUPopupWindow::GetOpenPopup() != nullptr ? SUPopupWindow::GetOpenPopup()->GetHilitedItem() : -3;
    });
    Run(script);
    EXPECT_EQ(hilited, 5);

    mHeard.messages.clear();
    PressHoldRelease(25, 2);
    EXPECT_EQ(control->GetCurrentWidth(), 3);
    EXPECT_EQ(mHeard.messages, (std::vector<SHeard>{{kToolbarValueMessage, {}, 0}}));
}

TEST_F(CToolbarTest, TheRotationControlTellsTheChosenAngleAndZeroForAClick)
{
    auto* control = Add(std::make_unique<CToolbarRotateControl>(Pane(kControlID, 40, 10, 32, 32), kToolbarValueMessage,
                                                                false, 7, 0, 0));
    PressHoldRelease(25, 3);
    EXPECT_TRUE(mPopupOpened);
    EXPECT_EQ(mHeard.messages, (std::vector<SHeard>{{msg_ControlClicked, {}, 0}, {kToolbarValueMessage, {}, -90}}));
    EXPECT_EQ(control->GetValue(), 0);

    mHeard.messages.clear();
    PressHoldRelease(25, -1);
    EXPECT_TRUE(mHeard.messages.empty());

    PressHoldRelease(5, 0);
    EXPECT_EQ(mHeard.messages, (std::vector<SHeard>{{kToolbarValueMessage, {}, 0}}));
}

TEST_F(CToolbarTest, HoveringShowsTheLabelAndAToggleStaysOn)
{
    CStatusRecorder status;
    UIndString::Install([](std::int16_t list, std::int16_t item) {
        return list == 400 && item == 3 ? std::string("Zoom in") : std::string();
    });
    auto* button = Add(
        std::make_unique<CToolbarControl>(Pane(kControlID, 40, 10, 32, 32), kToolbarValueMessage, true, 5, 0, 400, 3));
    UIndString::Install({});
    CEventScript script;
    const SPoint32 centre = CEventScript::PanePoint(*mWindow, kControlID);
    script.MouseMove(*mWindow, centre).Then([&] { EXPECT_TRUE(button->IsHovered()); });
    script.MouseMove(*mWindow, SPoint32{200, 200});
    Run(script);
    EXPECT_EQ(status.printed, (std::vector<std::string>{"Zoom in", ""}));
    EXPECT_FALSE(button->IsHovered());

    script.Click(*mWindow, centre).Click(*mWindow, centre);
    Run(script);
    EXPECT_EQ(button->GetValue(), 1);
    // One "came on" per click, each before the click's value message.
    EXPECT_EQ(mHeard.messages, (std::vector<SHeard>{{msg_ControlClicked, {}, 0},
                                                    {kToolbarValueMessage, {}, 1},
                                                    {msg_ControlClicked, {}, 0},
                                                    {kToolbarValueMessage, {}, 1}}));
}

TEST(ToolbarDrawing, IconsSwatchesBarsAndTheDisabledWash)
{
    CSquareIcons icons;
    CToolkitPixels pixels(200, 60);

    // An icon centred in its frame, 16 or 32 pixels; pressed 1 right and 1 up; dimmed when
    // disabled.
    CToolbarControl small(SPaneInfo{1, 32, 32, true, true, {}, 0, 0}, 0, false, 9, 0, 0, 0);
    small.Draw(nullptr);
    CToolbarControl large(SPaneInfo{2, 48, 48, true, true, {}, 40, 0}, 0, true, 9, CToolbarControl::kLargeIconCode, 0,
                          0);
    large.SetValue(1);
    large.Draw(nullptr);
    small.Disable();
    small.Draw(nullptr);
    ASSERT_EQ(icons.plotted.size(), 3U);
    EXPECT_EQ(icons.plotted[0].box, (SRect32{8, 8, 24, 24}));
    EXPECT_EQ(icons.plotted[1].box, (SRect32{7, 49, 39, 81}));
    EXPECT_FALSE(icons.plotted[1].dimmed);
    EXPECT_TRUE(icons.plotted[2].dimmed);

    // A colour swatch inset by 6; no colour: white with the red diagonal; disabled: washed.
    CToolkitPixels swatches(120, 40);
    const RGBColor blue{0, 0, 0xFFFF};
    CToolbarColorCtrl colored(SPaneInfo{3, 32, 32, true, true, {}, 0, 0}, 0, 0, 0, 0);
    colored.SetColor(&blue);
    colored.Draw(nullptr);
    EXPECT_TRUE(swatches.Is(16, 16, blue));
    EXPECT_TRUE(swatches.Is(4, 16, CColorSwatch::kWhite)); // outside the swatch
    CToolbarColorCtrl none(SPaneInfo{4, 32, 32, true, true, {}, 40, 0}, 0, 0, 0, 0);
    none.SetColor(nullptr);
    none.Draw(nullptr);
    // Swatch 46..66 by 6..26: the diagonal runs from (48, 23) up to (63, 8).
    EXPECT_TRUE(swatches.Is(48, 23, CColorSwatch::kNoColorRed));
    EXPECT_TRUE(swatches.Is(55, 16, CColorSwatch::kNoColorRed));
    EXPECT_TRUE(swatches.Is(50, 10, CColorSwatch::kWhite));
    CToolbarColorCtrl washed(SPaneInfo{5, 32, 32, true, true, {}, 80, 0}, 0, 0, 0, 0);
    washed.SetColor(&blue);
    washed.Disable();
    washed.Draw(nullptr);
    QRgb w = swatches.Pixel(96, 16);
    EXPECT_GT(qRed(w), 0x60);
    EXPECT_LT(qBlue(w), 0xF8);
    EXPECT_GT(qBlue(w), qRed(w));

    // The line-width bar: black, as thick as the width, ending 5 pixels inside the right edge.
    CToolkitPixels bars(100, 30);
    CToolbarLineWidthCtrl bar(SPaneInfo{6, 40, 24, true, true, {}, 0, 0}, 0, 0, 0, 0);
    bar.SetCurrentWidth(4);
    bar.Draw(nullptr);
    EXPECT_TRUE(bars.Is(5, 10, RGBColor{0, 0, 0}));
    EXPECT_TRUE(bars.Is(34, 13, RGBColor{0, 0, 0}));
    EXPECT_TRUE(bars.Is(35, 12, CColorSwatch::kWhite));
    EXPECT_TRUE(bars.Is(20, 9, CColorSwatch::kWhite));
    EXPECT_TRUE(bars.Is(20, 14, CColorSwatch::kWhite));
}
