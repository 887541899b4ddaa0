// A layout handed over by a second start of the program (as a desktop's file manager opens one
// while the program runs), while a gesture on the open layout is under way: a line's end point
// dragged with the button held, the first joint picked for Join with Flex Track, the tape
// dragged from a joint. The second start hands the file over and ends with status 0; the
// running program opens it, asking first about the changes of the old one where it has any
// (answered Don't Save with a click), and the gesture ends with the old layout: the moves,
// releases and clicks after it leave the new one as its file holds it.
#include "program_driver/ProgramDriver.h"
#include "program_xcb/AlertButtons.h"
#include "program_xcb/EveryKindFixture.h"
#include "program_xcb/MenuBarChoice.h"
#include "program_xcb/SavedLayout.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "app/QuorvelCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace HandOverOnXTests
{
constexpr const char* kOldFixture = "every_kind_v5.wkst";
// Four straights, shown as the program opens it at the same zoom and place as the old one.
constexpr const char* kHandedFixture = "joint_ends_v5.wkst";
// How far inside its track an end is clicked (mm): within the pick radius of H0 track.
constexpr double kInside = 6.0;

std::string FileBytes(const fs::path& file)
{
    std::ifstream input(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

// The end point of the layout's first line (millimetres), where its handle is once selected.
std::optional<CPoint> LineEnd(const fs::path& file)
{
    std::optional<CPoint> end;
    LookAtLayoutFile(file, [&end](CWorksheet& worksheet) {
        for (CDDItem* item : worksheet.GetElements()) {
            const auto* poly = dynamic_cast<const CPolyBIG*>(item->GetElement()->GetBIGAtIndex(0));
            if (!end && UElementInspector::IsLineElement(item->GetElement()) && poly != nullptr) {
                CPoint position;
                item->GetPosition(position);
                const CPoint& last = poly->GetPoints().back();
                end = CPoint(position.x + poly->GetItemXOffset() + last.x, position.y + poly->GetItemYOffset() + last.y,
                             0.0);
            }
        }
    });
    return end;
}

// A point a little inside a track from one of its ends (millimetres), where a click picks
// that end.
CPoint InsideEnd(const SSavedElement& track, std::size_t end)
{
    const CPoint& at = track.ends.at(end);
    const CPoint& other = track.ends.at(1 - end);
    const double length = std::hypot(other.x - at.x, other.y - at.y);
    return CPoint(at.x + kInside * (other.x - at.x) / length, at.y + kInside * (other.y - at.y) / length, 0.0);
}

enum class EGesture
{
    kLinePoint,
    kJoinWithFlexTrack,
    kTape
};

struct SRow
{
    const char* name;
    EGesture gesture;
    // The old layout changed first (an element deleted): the program asks about it.
    bool changedFirst;
};

class HandOverOnXTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
        const std::optional<SSavedLayout> old = ReadSavedLayout(TestDataPath("layouts") / kOldFixture);
        const std::optional<SSavedLayout> handed = ReadSavedLayout(TestDataPath("layouts") / kHandedFixture);
        mLineEnd = LineEnd(TestDataPath("layouts") / kOldFixture);
        ASSERT_TRUE(old && handed && mLineEnd);
        mOld = *old;
        mHanded = *handed;
    }

    // The first track of a layout with two ends.
    static const SSavedElement& FirstTrack(const SSavedLayout& layout)
    {
        for (const SSavedElement& element : layout.elements) {
            if (element.ends.size() == 2) {
                return element;
            }
        }
        ADD_FAILURE() << "the layout holds no track";
        return layout.elements.front();
    }

    QPoint At(const CPoint& millimetres) const { return mDriver->AtMillimetres(millimetres.x, millimetres.y); }

    static QPoint AtKind(CProgramDriver& driver, const std::string& kind)
    {
        for (const SFixtureElement& element : kEveryKind) {
            if (element.kind == kind) {
                return driver.AtMillimetres(element.hitX, element.hitY);
            }
        }
        ADD_FAILURE() << "no " << kind << " in the fixture";
        return {};
    }

    // A window of the program's that was not shown before (a question; no menu or help tag).
    std::optional<SXWindow> NewWindow(const std::vector<SXWindow>& before)
    {
        for (const SXWindow& window : mDriver->Windows()) {
            const bool known =
                std::any_of(before.begin(), before.end(), [&](const SXWindow& old) { return old.id == window.id; });
            if (!known && !window.overrideRedirect && window.frame.width() > 8) {
                return window;
            }
        }
        return std::nullopt;
    }

    // The worksheet window's title once it holds the text, else nothing.
    std::optional<std::string> TitleWith(const std::string& text)
    {
        std::optional<std::string> title;
        mDriver->WaitUntil([&] {
            const std::optional<SXWindow> window = mDriver->Worksheet();
            if (window && window->title.find(text) != std::string::npos) {
                title = window->title;
            }
            return title.has_value();
        });
        return title;
    }

    // The gesture's first steps on the old layout, as far as the layout is handed over.
    void Begin(const SRow& row)
    {
        const SXWindow worksheet = mDriver->Worksheet().value();
        switch (row.gesture) {
        case EGesture::kLinePoint: {
            // Selected, the line shows its handles; its end point's takes the press.
            mDriver->Click(AtKind(*mDriver, "line"));
            mDriver->WaitUntilHandled();
            mDriver->Step("press on the line's end point");
            mDriver->MoveTo(At(*mLineEnd));
            mDriver->Pause();
            mDriver->Press();
            mDriver->GlideTo(At(*mLineEnd) + QPoint(30, 20));
            break;
        }
        case EGesture::kJoinWithFlexTrack: {
            std::string why;
            ASSERT_TRUE(ChooseFromMenuBar(*mDriver, MenuResources::ReadResources(), cmd_JoinWithFlexTrack, why))
                << mDriver->Report(why);
            mDriver->WaitUntilHandled();
            mDriver->Click(At(InsideEnd(FirstTrack(mOld), 1)));
            break;
        }
        case EGesture::kTape: {
            mDriver->KeyOn(worksheet, "m");
            mDriver->WaitUntilHandled();
            mDriver->Step("press on the first track's end");
            mDriver->MoveTo(At(FirstTrack(mOld).ends[1]));
            mDriver->Pause();
            mDriver->Press();
            mDriver->GlideTo(At(FirstTrack(mOld).ends[1]) + QPoint(40, 30));
            break;
        }
        }
        mDriver->WaitUntilHandled();
    }

    static bool Held(const SRow& row) { return row.gesture != EGesture::kJoinWithFlexTrack; }

    // The gesture's last steps: the button let go where it is held (with a move first), the
    // second joint clicked on the new layout.
    void End(const SRow& row)
    {
        if (Held(row)) {
            mDriver->GlideTo(At(FirstTrack(mHanded).ends[0]) + QPoint(10, 10));
            mDriver->Step("release");
            mDriver->Release();
        } else {
            mDriver->Click(At(InsideEnd(FirstTrack(mHanded), 0)));
        }
        mDriver->WaitUntilHandled();
    }

    std::optional<CProgramDriver> mDriver;
    SSavedLayout mOld;
    SSavedLayout mHanded;
    std::optional<CPoint> mLineEnd;
};

TEST_F(HandOverOnXTest, AGestureUnderWayEndsWithTheOldLayoutWhenASecondStartHandsOneOver)
{
    const SRow rows[] = {
        {"a line's end point dragged", EGesture::kLinePoint, false},
        {"a line's end point dragged, the layout changed", EGesture::kLinePoint, true},
        {"the first joint of Join with Flex Track picked", EGesture::kJoinWithFlexTrack, false},
        {"the first joint of Join with Flex Track picked, the layout changed", EGesture::kJoinWithFlexTrack, true},
        {"the tape dragged from a joint, the layout changed", EGesture::kTape, true},
    };
    const std::vector<QString> buttons = {AlertButtons::BundleText(txt_SaveButton),
                                          AlertButtons::BundleText(txt_DontSaveButton),
                                          AlertButtons::BundleText(txt_CancelButton)};
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        mDriver.emplace();
        CProgramDriver& driver = *mDriver;
        driver.Step(row.name);
        const std::optional<SXWindow> worksheet = driver.Start(kOldFixture);
        ASSERT_TRUE(worksheet.has_value()) << driver.Report("no window names the layout");
        ASSERT_TRUE(driver.CanvasOrigin().has_value()) << driver.Report("the canvas did not show");
        if (row.changedFirst) {
            // The oval, which no gesture touches, deleted.
            driver.Click(AtKind(driver, "oval"));
            driver.WaitUntilHandled();
            driver.KeyOn(*worksheet, "Delete");
            ASSERT_TRUE(TitleWith("*").has_value()) << driver.Report("the old layout shows no change");
        }
        ASSERT_NO_FATAL_FAILURE(Begin(row));

        const fs::path handed = driver.HomePath() / "Handed over.wkst";
        fs::copy_file(TestDataPath("layouts") / kHandedFixture, handed);
        const std::string handedBytes = FileBytes(handed);
        const std::vector<SXWindow> before = driver.Windows();
        const pid_t second = driver.StartAgain({handed.string()});
        ASSERT_GT(second, 0);
        if (row.changedFirst) {
            std::optional<SXWindow> question;
            driver.WaitUntil([&] { return (question = NewWindow(before)).has_value(); });
            ASSERT_TRUE(question.has_value()) << driver.Report("no question about the old layout's changes");
            // The alert carries the program's name.
            EXPECT_NE(question->title.find("Quorvel"), std::string::npos) << driver.Report("not the question");
            // A person lets go of the mouse before clicking the answer.
            if (Held(row)) {
                End(row);
            }
            driver.WaitForWindowsToSettle();
            driver.Click(AlertButtons::ButtonPoint(*question, buttons, 1));
        }
        const std::optional<SProgramEnd> secondEnd = driver.EndOfStart(second, kTestPatience);
        ASSERT_TRUE(secondEnd.has_value()) << driver.Report("the second start did not end");
        EXPECT_EQ(secondEnd->status, 0) << driver.Report("the second start ended badly") << secondEnd->output;
        EXPECT_EQ(secondEnd->signal, 0) << driver.Report("the second start ended badly") << secondEnd->output;
        const std::optional<std::string> title = TitleWith("Handed over");
        ASSERT_TRUE(title.has_value()) << driver.Report("the handed-over layout did not open");
        ASSERT_TRUE(driver.CanvasOrigin().has_value()) << driver.Report("the new layout's canvas did not show");
        if (!(row.changedFirst && Held(row))) {
            End(row);
        }
        // The mouse over the new layout's tracks: a gesture still under way would follow it.
        driver.GlideTo(At(FirstTrack(mHanded).ends[1]));
        driver.WaitForWindowsToSettle();

        ASSERT_PROGRAM_WELL(driver);
        EXPECT_TRUE(driver.Responds()) << driver.Report("the program stopped answering");
        EXPECT_EQ(FileBytes(driver.LayoutPath()), FileBytes(TestDataPath("layouts") / kOldFixture))
            << driver.Report("the old layout was saved");
        const std::optional<std::string> now = TitleWith("Handed over");
        EXPECT_TRUE(now && now->find('*') == std::string::npos) << driver.Report("the new layout shows a change");
        // Unchanged, it is let go unasked, and no gesture holds the keys back: Ctrl+Q ends the
        // program at once.
        const std::vector<SXWindow> beforeQuit = driver.Windows();
        driver.KeyOn(driver.Worksheet().value(), "ctrl+q");
        driver.WaitUntil([&] { return !driver.Alive() || NewWindow(beforeQuit).has_value(); });
        const bool running = driver.Alive();
        EXPECT_FALSE(running) << driver.Report("Ctrl+Q did not end the program: a question about the new layout, or "
                                               "a gesture that still holds the keys back");
        const SProgramEnd end = running ? driver.Kill() : driver.Quit();
        EXPECT_TRUE(running || end.status == 0) << driver.Report("the program did not end well");
        EXPECT_PROGRAM_WELL(driver);
        EXPECT_EQ(FileBytes(handed), handedBytes) << "the handed-over layout was written";
    }
}
} // namespace HandOverOnXTests
