/*
 * Plays scripted mouse and key events through a drag from a pane in one window to a pane in
 * another, then checks what the target was told, what the drag returned and what it left behind.
 * The mouse-down starts the drag, whose modal loop takes the following steps until a release,
 * Escape or the end of the script. The source keeps the result, while the target logs its calls
 * and the dropped bounds. The last test needs no window: it checks how files get a type from their
 * bytes and become items of a drag.
 */
#include "support/DragParts.h"
#include "support/NamedPipe.h"
#include "support/WindowFixture.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/IDragFeedback.h"
#include "platform/framework/LDragAndDrop.h"
#include "platform/framework/LDragTask.h"
#include "platform/framework/LView.h"
#include "platform/framework/UMouseWait.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr FlavorType kElements = kDragElements;
// The item: 60 x 40 at (-20, -10) from the mouse-down point.
constexpr SRect32 kItemOffset{-10, -20, 30, 40};

// Two windows side by side: the source at 100 to 500 across, the target at 600 to 1000. The
// windows own their panes, so mSource and mTarget are plain pointers that are good only while
// their window lives.
class CDragTaskTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        // The feedback is one shared instance, so whatever an earlier test left in it would
        // otherwise show up in the IsShowing and image checks.
        DragFeedback::DefaultInstance().Reset();
        mTargetWindow =
            std::make_unique<LWindow>(Window(EWindowKind::Document, 2, SRect32{100, 600, 400, 1000}), nullptr);
        mTarget = new CDropTarget(Pane(20, 100, 100, 200, 150));
        mTargetWindow->AdoptSubPane(std::unique_ptr<LPane>(mTarget));
        mTargetWindow->Show();
        mSourceWindow =
            std::make_unique<LWindow>(Window(EWindowKind::Document, 1, SRect32{100, 100, 400, 500}), nullptr);
        mSource = new CDragSource(Pane(10, 20, 20, 100, 100), kItemOffset);
        mSourceWindow->AdoptSubPane(std::unique_ptr<LPane>(mSource));
        mSourceWindow->Show();
        // The source window is shown last and selected, so each test starts with it in front,
        // ready for the mouse-down.
        mSourceWindow->Select();
    }

    void TearDown() override
    {
        mSourceWindow.reset();
        mTargetWindow.reset();
        CWindowFixture::TearDown();
    }

    // The source window's port point of a point of the target pane: the source window has
    // the mouse for the whole drag, wherever it goes.
    SPoint32 AtTarget(std::int32_t h, std::int32_t v) const { return PortPointIn(*mSourceWindow, *mTarget, h, v); }

    static void Play(CEventScript& script) { PlayWholeScript(script); }

    // Lies within the source pane, which spans 20 to 120 both ways in its window, so a mouse-down
    // here reaches the pane that starts the drag.
    static constexpr SPoint32 kDown{50, 50};

    std::unique_ptr<LWindow> mSourceWindow;
    std::unique_ptr<LWindow> mTargetWindow;
    CDragSource* mSource = nullptr;
    CDropTarget* mTarget = nullptr;
};

TEST_F(CDragTaskTest, ADropInAnotherWindowGivesTheTargetEachStepAndTheItemBoundsWhereTheDragEnded)
{
    CEventScript script;
    script.MouseDown(*mSourceWindow, kDown)
        .MouseMove(*mSourceWindow, SPoint32{60, 55})
        .MouseMove(*mSourceWindow, AtTarget(10, 20))
        .MouseMove(*mSourceWindow, AtTarget(30, 25))
        .MouseUp(*mSourceWindow, AtTarget(30, 25));
    Play(script);

    ASSERT_EQ(mSource->result, kDragNoErr);
    // The move to (60, 55) is still over the source and tells the target nothing. The first move
    // over the target gives "enter" and "inside", the second another "inside", and the release one
    // more before "receive" and "leave".
    EXPECT_EQ(mTarget->heard,
              (std::vector<std::string>{"enter, left sender", "inside", "inside", "inside", "receive", "leave"}));
    // The item was 60 x 40 at (-20, -10) from the mouse-down point; it arrives the same
    // distance from where the mouse was let go.
    ASSERT_EQ(mTarget->bounds.size(), 1u);
    // Bounds are in the target's own coordinates, as top, left, bottom, right: a release at h 30,
    // v 25 gives {15, 10, 55, 70}.
    EXPECT_EQ(mTarget->bounds[0], (SRect32{25 - 10, 30 - 20, 25 + 30, 30 + 40}));
    EXPECT_EQ(mTarget->flags, (std::vector<FlavorFlags>{flavorSenderOnly}));
    EXPECT_FALSE(mTarget->IsHilited());
    EXPECT_FALSE(DragFeedback::DefaultInstance().IsShowing());
    EXPECT_EQ(mSourceWindow->GetTracker(), nullptr);
}

// Drags as the elements do: only once the mouse has moved past a slop.
class CSlopDragSource : public CDragSource
{
public:
    using CDragSource::CDragSource;

protected:
    void ClickSelf(const SMouseDownEvent& mouseDown) override
    {
        // The wait runs inside the click and takes events from the window itself, so by the time
        // it returns true it may already have used up the release that the drag needs to end.
        if (UMouseWait::WaitMouseMoved(GetWindow(), mouseDown.wherePort, 4)) {
            CDragSource::ClickSelf(mouseDown);
        }
    }
};

// A quick flick (or a loaded machine) brings the move past the slop and the release in one
// turn: the wait takes the release, and the drag it starts must still end with it rather
// than wait for another.
TEST_F(CDragTaskTest, AReleaseThatCameWithTheFirstMoveEndsTheDragItStarts)
{
    auto* source = new CSlopDragSource(Pane(11, 200, 20, 100, 100), kItemOffset);
    mSourceWindow->AdoptSubPane(std::unique_ptr<LPane>(source));
    const SPoint32 down{250, 50};
    CEventScript script;
    // One step calls both handlers directly, so that the move and the release fall within a single
    // turn. Both are at the same point, far beyond the slop of 4.
    script.MouseDown(*mSourceWindow, down).Then([this] {
        LWindow& window = *mSourceWindow;
        const SPoint32 at = AtTarget(30, 25);
        window.HandleMouseMoved(CEventScript::MakeMouseEvent(window, nullEvent, at, 0), at);
        window.HandleMouseUp(CEventScript::MakeMouseEvent(window, mouseUp, at, 0), at);
    });
    Play(script);

    ASSERT_EQ(source->result, kDragNoErr);
    // Only one "inside" is heard here, since the move and the release reach the drag together; a
    // release that comes as its own step adds a second.
    EXPECT_EQ(mTarget->heard, (std::vector<std::string>{"enter, left sender", "inside", "receive", "leave"}));
    EXPECT_FALSE(DragFeedback::DefaultInstance().IsShowing());
    EXPECT_EQ(mSourceWindow->GetTracker(), nullptr);
}

TEST_F(CDragTaskTest, APaneWithoutATargetOverATargetDoesNotHideIt)
{
    // A note over the middle of the target, in the target's window, taking no drops.
    mTargetWindow->AdoptSubPane(std::make_unique<LPane>(Pane(21, 120, 140, 150, 20)));
    CEventScript script;
    // The point (50, 45) of the target is (150, 145) in its window, which the note covers from 120
    // to 270 across and 140 to 160 down. The search for a target must therefore go on past the
    // topmost pane.
    script.MouseDown(*mSourceWindow, kDown)
        .MouseMove(*mSourceWindow, SPoint32{60, 55})
        .MouseMove(*mSourceWindow, AtTarget(50, 45))
        .MouseUp(*mSourceWindow, AtTarget(50, 45));
    Play(script);

    EXPECT_EQ(mSource->result, kDragNoErr);
    EXPECT_EQ(mTarget->heard, (std::vector<std::string>{"enter, left sender", "inside", "inside", "receive", "leave"}));
}

TEST_F(CDragTaskTest, TheInputHookMovesTheMouseAndWithItTheImageAndTheDroppedBounds)
{
    mTarget->snapping = true;
    SPoint32 imageAtHook;
    CEventScript script;
    // The release is one pixel off the last move in each direction, so it has to go through the
    // hook itself to end on the joint. The image is noted before the release, while the drag is
    // still showing it.
    script.MouseDown(*mSourceWindow, kDown)
        .MouseMove(*mSourceWindow, AtTarget(20, 20))
        .MouseMove(*mSourceWindow, AtTarget(45, 56))
        .Then([&] { imageAtHook = DragFeedback::DefaultInstance().GetImageTopLeft(); })
        .MouseUp(*mSourceWindow, AtTarget(44, 57));
    Play(script);

    ASSERT_EQ(mSource->result, kDragNoErr);
    // Both the last move and the release were pulled onto the joint at (50, 50).
    ASSERT_EQ(mTarget->bounds.size(), 1u);
    EXPECT_EQ(mTarget->bounds[0], (SRect32{50 - 10, 50 - 20, 50 + 30, 50 + 40}));
    SPoint32 joint = AtTarget(50, 50);
    SRect32 source = mSourceWindow->GetGlobalBounds();
    // The joint is in the source window's port coordinates, so adding that window's global corner
    // makes it global. The image then sits 20 left of the joint and 10 above it, the same offsets
    // as the item had at the mouse-down.
    EXPECT_EQ(imageAtHook, (SPoint32{source.left + joint.h - 20, source.top + joint.v - 10}));
}

TEST_F(CDragTaskTest, EscapeCancelsAndNothingIsDropped)
{
    CEventScript script;
    // The release after Escape comes over the target, where it would have dropped the item had the
    // drag still been running.
    script.MouseDown(*mSourceWindow, kDown)
        .MouseMove(*mSourceWindow, AtTarget(30, 30))
        .Key(*mSourceWindow, vkey_Escape, char_Escape)
        .MouseUp(*mSourceWindow, AtTarget(30, 30));
    Play(script);

    EXPECT_EQ(mSource->result, userCanceledErr);
    // "leave" without "receive": a cancelled drag still tells the target that it is over, so that
    // the target can undo what it showed.
    EXPECT_EQ(mTarget->heard, (std::vector<std::string>{"enter, left sender", "inside", "leave"}));
    EXPECT_TRUE(mTarget->bounds.empty());
    EXPECT_FALSE(DragFeedback::DefaultInstance().IsShowing());
}

TEST_F(CDragTaskTest, AReleaseWhereNothingAcceptsTheDragIsNotAccepted)
{
    struct SCase
    {
        const char* name;
        std::function<SPoint32()> where;
    };
    const std::vector<SCase> cases = {
        {"beside the target", [this] { return AtTarget(-40, 10); }},
        {"outside every window",
         [] {
             return SPoint32{-500, -50};
         }},
        {"back on the source",
         [] {
             return SPoint32{60, 60};
         }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        mTarget->heard.clear();
        // The same source serves each case. Without the reset, an earlier case's
        // dragNotAcceptedErr would satisfy the check even if no drag had run.
        mSource->result.reset();
        CEventScript script;
        script.MouseDown(*mSourceWindow, kDown).MouseMove(*mSourceWindow, c.where()).MouseUp(*mSourceWindow, c.where());
        Play(script);
        EXPECT_EQ(mSource->result, dragNotAcceptedErr);
        EXPECT_TRUE(mTarget->bounds.empty());
    }
}

TEST_F(CDragTaskTest, ATargetThatRefusesAnItemIsNeverEnteredAndAScriptThatRunsOutCancels)
{
    class CRefusingDrag : public LDragTask
    {
    public:
        using LDragTask::LDragTask;

    protected:
        // The second item carries text but no kElements, which is enough for the target to refuse
        // the whole drag although the first item would suit it.
        void AddFlavors() override
        {
            AddFlavor(1, kElements, {1});
            AddFlavor(2, MakeFourCharCode("TEXT"), {'a'});
        }
    };
    // The drag is run directly with a hand-made mouse-down instead of through the source pane, so
    // DoDrag's return value can be checked here.
    EventRecord down = CEventScript::MakeMouseEvent(*mSourceWindow, mouseDown, kDown, 0);
    CRefusingDrag drag(down);
    CEventScript script;
    script.MouseMove(*mSourceWindow, AtTarget(30, 30)).MouseUp(*mSourceWindow, AtTarget(30, 30));
    // The script stays attached until the null call at the end. Steps added after one DoDrag has
    // used up the earlier ones are played by the next.
    EventLoop::Get().PlayScript(&script);
    EXPECT_EQ(drag.DoDrag(), dragNotAcceptedErr);
    EXPECT_TRUE(mTarget->heard.empty());

    // No release comes: the modal loop ends as cancelled.
    CRefusingDrag unfinished(down);
    script.MouseMove(*mSourceWindow, AtTarget(30, 30));
    EXPECT_EQ(unfinished.DoDrag(), userCanceledErr);
    EXPECT_EQ(mSourceWindow->GetTracker(), nullptr);

    // A mouse-down outside every window: no window would report the release.
    CRefusingDrag nowhere(CEventScript::MakeMouseEvent(*mSourceWindow, mouseDown, SPoint32{-900, 10}, 0));
    script.MouseMove(*mSourceWindow, AtTarget(30, 30)).MouseUp(*mSourceWindow, AtTarget(30, 30));
    EXPECT_EQ(nowhere.DoDrag(), userCanceledErr);
    // Both steps are still waiting: DoDrag gave up before its loop took any event.
    EXPECT_EQ(script.CountSteps(), 2u);
    EXPECT_EQ(mSourceWindow->GetTracker(), nullptr);
    // The script is a local variable and still holds steps, so the event loop must let go of it
    // before it is destroyed.
    EventLoop::Get().PlayScript(nullptr);
}

TEST_F(CDragTaskTest, ATargetLeftAndEnteredAgainIsAskedAgainAndReceives)
{
    // What a target prepares while it accepts the drag it forgets on leaving (the canvas
    // notes the flavour it will take): a drag that comes back must be accepted anew.
    CEventScript script;
    // The second move repeats the first point, to show that a further step inside is told to the
    // target without asking it again.
    script.MouseDown(*mSourceWindow, kDown)
        .MouseMove(*mSourceWindow, AtTarget(30, 30))
        .MouseMove(*mSourceWindow, AtTarget(30, 30))
        .MouseMove(*mSourceWindow, AtTarget(-40, 30))
        .MouseMove(*mSourceWindow, AtTarget(35, 30))
        .MouseUp(*mSourceWindow, AtTarget(35, 30));
    Play(script);

    // Once for each entry, not for each move: four steps fall inside the target, but it is entered
    // only twice.
    EXPECT_EQ(mTarget->asked, 2);
    EXPECT_EQ(mSource->result, kDragNoErr);
    EXPECT_EQ(mTarget->heard, (std::vector<std::string>{"enter, left sender", "inside", "inside", "leave",
                                                        "enter, left sender", "inside", "inside", "receive", "leave"}));
}

TEST_F(CDragTaskTest, ATargetDestroyedUnderTheDragIsForgotten)
{
    CEventScript script;
    script.MouseDown(*mSourceWindow, kDown)
        .MouseMove(*mSourceWindow, AtTarget(30, 30))
        .Then([this] {
            // The window owns the target pane, so the fixture's pointer is cleared before both go.
            // The drag is still over that pane at this moment and must not tell it "leave" on the
            // next move.
            mTarget = nullptr;
            mTargetWindow.reset();
        })
        .MouseMove(*mSourceWindow, SPoint32{1000, 300})
        .MouseUp(*mSourceWindow, SPoint32{1000, 300});
    Play(script);
    // Losing its target does not end the drag; it runs on to the release, which finds nothing to
    // accept it.
    EXPECT_EQ(mSource->result, dragNotAcceptedErr);
}

TEST(CDragFileTest, FilesFromAnotherProgramAreTypedByTheirFirstBytes)
{
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "qv-drag-files";
    std::filesystem::create_directories(folder);
    CNamedPipe pipe(folder / "x.wkst");
    ASSERT_TRUE(pipe.Made());
    // The temporary stream is closed at the end of its statement, so the bytes are on disk before
    // the path is returned.
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).string();
    };
    struct SCase
    {
        std::string path;
        FourCharCode type;
    };
    // The explicit length 8 keeps the zero bytes, at the first of which a plain literal would end.
    // Contents win over the name, as the library in a .wkst file shows. Three bytes are too few
    // for a type, and "wkst" fails because case counts. A missing file, a folder and a pipe are
    // unknown, not errors.
    const std::vector<SCase> cases = {
        {write("layout.wkst", std::string("WkSt\0\0\0\5", 8)), kFileTypeLayout},
        {write("named-like-a-layout.wkst", "RSet plus"), kFileTypeLibrary},
        {write("text.txt", "WkS"), kFileTypeUnknown},
        {write("other.bin", "wkst"), kFileTypeUnknown},
        {(folder / "missing").string(), kFileTypeUnknown},
        {folder.string(), kFileTypeUnknown},
        {pipe.Path().string(), kFileTypeUnknown},
    };
    std::vector<std::string> paths;
    for (const SCase& c : cases) {
        // A named pipe is never opened: no writer would ever come.
        EXPECT_FALSE(pipe.Blocked([&] { EXPECT_EQ(LDragTask::FileTypeOf(c.path), c.type) << c.path; }));
        paths.push_back(c.path);
    }

    std::unique_ptr<LDragTask> drag;
    // Making the drag types each path again, the pipe's included, so this too must return without
    // waiting for a writer.
    EXPECT_FALSE(pipe.Blocked([&] { drag = LDragTask::MakeFileDrag(paths, SPoint32{10, 10}, 0); }));
    ASSERT_EQ(drag->CountItems(), cases.size());
    // Item indexes start at 1, so item 1 is cases[0]. Files of unknown type, even the missing one,
    // still become items, in the order of the paths.
    for (std::uint16_t index = 1; index <= drag->CountItems(); ++index) {
        SDragFile file;
        ASSERT_TRUE(drag->GetFileItem(drag->GetItemReference(index), file));
        EXPECT_EQ(file.path, cases[index - 1].path);
        EXPECT_EQ(file.fileType, cases[index - 1].type);
    }
    // A flavour too short to hold a type and a path is no file.
    drag->AddFlavor(99, flavorTypeHFS, {'W', 'k', 'S', 't'});
    SDragFile file;
    EXPECT_FALSE(drag->GetFileItem(99, file));
    std::size_t size = 0;
    // Item 99 exists because a flavour was added to it, but it has no kElements, so the flavour is
    // at fault. Nothing was added under 100, so there the item is.
    EXPECT_EQ(drag->GetFlavorDataSize(99, kElements, size), badDragFlavorErr);
    EXPECT_EQ(drag->GetFlavorDataSize(100, kElements, size), badDragItemErr);
    std::filesystem::remove_all(folder);
}
} // namespace
