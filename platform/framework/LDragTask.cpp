/*
 * Carries a drag from the mouse-down to its end and holds the items being dragged. TrackDrag makes
 * the sender window report moves and the release to a tracker, then waits in a modal loop until
 * Finish sets the result. Each move goes through TrackTo, which settles the mouse position, finds
 * the target and enters or leaves targets; a release takes one more such step and then delivers
 * the items. Targets can be destroyed at any moment, so the live drags are listed and ForgetTarget
 * clears them from each one.
 */
#include "platform/framework/LDragTask.h"

#include "platform/framework/IDragFeedback.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/ITracker.h"
#include "platform/framework/LDragAndDrop.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UEntryGuard.h"
#include "platform/framework/URegularFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

namespace
{
// Every drag in existence, so that a target being destroyed can leave them all.
std::vector<LDragTask*>& LiveDrags()
{
    static std::vector<LDragTask*> drags;
    return drags;
}

// One drag of our own at a time is carried.
LDragTask*& RunningDrag()
{
    static LDragTask* running = nullptr;
    return running;
}

// Right and bottom are exclusive: a rectangle from left 0 to right 10 holds h 0 to 9, and an empty
// one holds no point.
bool Holds(const SRect32& r, const SPoint32& p)
{
    return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

// The frontmost shown window under the global point.
LWindow* WindowAt(const SPoint32& globalPoint)
{
    for (LWindow* window : UDesktop::GetWindows()) {
        if (window->IsShown() && !window->IsClosed() && Holds(window->GetGlobalBounds(), globalPoint)) {
            return window;
        }
    }
    return nullptr;
}

SPoint32 PortPointOf(const LWindow& window, const SPoint32& globalPoint)
{
    SRect32 bounds = window.GetGlobalBounds();
    return SPoint32{globalPoint.h - bounds.left, globalPoint.v - bounds.top};
}

// Writes the high byte first whatever the machine's byte order: 0x01020304 becomes 01, 02, 03, 04.
// GetFileItem reads the type back in the same order.
void AppendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(std::uint8_t(value >> shift));
    }
}
} // namespace

// The drag as the tracker of the window it began in: moves and the release come to it.
class LDragTask::CTracker : public ITracker
{
public:
    explicit CTracker(LDragTask& drag) : mDrag(drag) {}

    // The first point is ignored and the event's own position is used, because TrackTo and DropAt
    // work in global coordinates.
    void TrackMove(const SPoint32&, const EventRecord& event) override { mDrag.TrackTo(event.where, event.modifiers); }

    void TrackRelease(const SPoint32&, const EventRecord& event) override
    {
        // With the window cleared, Finish does not call StopTracking on it.
        mDrag.mTrackingWindow = nullptr;
        // The refusal stands unless DropAt returns normally and replaces it.
        std::int16_t result = dragNotAcceptedErr;
        // A target that fails while receiving refuses the drop; the drag still ends.
        UEntryGuard::Run([&] { result = mDrag.DropAt(event.where, event.modifiers); });
        mDrag.Finish(result);
    }

    void TrackCancel() override
    {
        // The window may be going away: it is not asked again.
        mDrag.mTrackingWindow = nullptr;
        mDrag.Finish(userCanceledErr);
    }

private:
    LDragTask& mDrag;
};

LDragTask::LDragTask(const EventRecord& mouseDown)
    : mMouseDown(mouseDown), mMouse(mouseDown.where), mModifiers(mouseDown.modifiers), mDropLocation(mouseDown.where),
      mTracker(std::make_unique<CTracker>(*this))
{
    LiveDrags().push_back(this);
}

// A drag destroyed in mid-track ends as cancelled. One that was never tracked may still have
// entered a target through TrackTo, so targets are left here as well. It stays listed until after
// that, so a target destroyed while being left is still forgotten.
LDragTask::~LDragTask()
{
    if (mTracking) {
        CancelDrag();
    }
    LeaveTargets();
    auto& drags = LiveDrags();
    drags.erase(std::remove(drags.begin(), drags.end(), this), drags.end());
    if (RunningDrag() == this) {
        RunningDrag() = nullptr;
    }
}

// Flavors come first, so the items exist by the time the region is made and before targets are
// asked about them.
std::int16_t LDragTask::DoDrag()
{
    AddFlavors();
    MakeDragRegion();
    return TrackDrag();
}

std::int16_t LDragTask::TrackDrag()
{
    // Without a window under the mouse-down no window would report the moves and the
    // release: the loop would never end.
    LWindow* sender = WindowAt(mMouseDown.where);
    // A refused start returns before any state changes, so it leaves the drag already running
    // untouched.
    if (RunningDrag() != nullptr || mTracking || sender == nullptr) {
        return userCanceledErr;
    }
    RunningDrag() = this;
    mTracking = true;
    mFinished = false;
    // Cancelled is the result until Finish stores another one.
    mResult = userCanceledErr;
    // Plain assignment also clears the window flags of an earlier run; the first TrackTo below
    // sets them anew.
    mAttributes = kDragInsideSenderApplication;
    mSender = sender;
    mTrackingWindow = sender;
    mTrackingWindow->StartTracking(mTracker.get());
    // The feedback must hear of the start before TrackTo, which already reports a move while
    // mTracking is set.
    DragFeedback::Get().DragStarted(*this);
    // A first step at the mouse-down point lets a target there be entered before the mouse moves.
    TrackTo(mMouseDown.where, mMouseDown.modifiers);
    sender->DeliverKeptRelease();
    // The drag may be over already by now; then the modal loop is not entered at all.
    bool done = mFinished || EventLoop::Get().RunModal([this] { return mFinished; });
    if (!done) {
        // The loop ended without a release (a test's script ran out, the program quits).
        CancelDrag();
    }
    return mResult;
}

// The single end of a tracked drag, whether dropped, refused or cancelled. The state is settled
// before the window, the target and the feedback are told, so a further call from one of them
// returns at the guard and the first result stands.
void LDragTask::Finish(std::int16_t result)
{
    if (mFinished && !mTracking) {
        return;
    }
    mResult = result;
    mFinished = true;
    mTracking = false;
    if (mTrackingWindow != nullptr) {
        // The member is emptied before the call, so the window is told to stop at most once.
        LWindow* window = std::exchange(mTrackingWindow, nullptr);
        window->StopTracking(mTracker.get());
    }
    // The target is left before the feedback hears of the end, and the running slot is freed last,
    // so no other drag can start during these calls.
    LeaveTargets();
    DragFeedback::Get().DragEnded(*this);
    if (RunningDrag() == this) {
        RunningDrag() = nullptr;
    }
}

void LDragTask::CancelDrag()
{
    if (mTracking) {
        Finish(userCanceledErr);
    }
}

// Builds a drag with one item per path, numbered from 1 in the order given. Each item holds one
// flavor: four bytes of file type, then the bytes of the path. A file that cannot be read still
// gets its item, with kFileTypeUnknown. Tracking is not started here.
std::unique_ptr<LDragTask> LDragTask::MakeFileDrag(const std::vector<std::string>& paths, const SPoint32& globalMouse,
                                                   std::uint16_t modifiers)
{
    EventRecord event;
    event.what = mouseDown;
    event.where = globalMouse;
    event.modifiers = modifiers;
    auto drag = std::make_unique<LDragTask>(event);
    ItemReference item = 0;
    for (const std::string& path : paths) {
        std::vector<std::uint8_t> bytes;
        AppendBigEndian(bytes, FileTypeOf(path));
        bytes.insert(bytes.end(), path.begin(), path.end());
        drag->AddFlavor(++item, flavorTypeHFS, std::move(bytes));
    }
    return drag;
}

// Judges the type by the first four bytes of the file, not by its name. The error of opening is
// handed out when the caller asks for it; a file shorter than four bytes is unknown too, but that
// is not reported as an error.
FourCharCode LDragTask::FileTypeOf(const std::string& path, std::error_code* unreadable)
{
    URegularFile::EOpened opened = URegularFile::EOpened::kOpened;
    std::error_code error;
    std::FILE* file = URegularFile::OpenForReading(path, opened, error);
    if (unreadable) {
        *unreadable = error;
    }
    if (!file) {
        return kFileTypeUnknown;
    }
    std::array<char, 4> magic{};
    const bool read = std::fread(magic.data(), 1, magic.size(), file) == magic.size();
    std::fclose(file);
    if (!read) {
        return kFileTypeUnknown;
    }
    for (FourCharCode type : {kFileTypeLayout, kFileTypeLibrary}) {
        // Spelling the code out from the high byte down makes the comparison independent of the
        // machine's byte order.
        std::array<char, 4> code{char(type >> 24), char(type >> 16), char(type >> 8), char(type)};
        if (magic == code) {
            return type;
        }
    }
    return kFileTypeUnknown;
}

// Creates the item on its first flavor and replaces data and flags when the item already has that
// type, so an item never holds two flavors of one type through this method.
void LDragTask::AddFlavor(ItemReference item, FlavorType type, std::vector<std::uint8_t> data, FlavorFlags flags)
{
    auto found = std::find_if(mItems.begin(), mItems.end(), [item](const SItem& it) { return it.reference == item; });
    if (found == mItems.end()) {
        // A new item starts with an empty rectangle at the mouse-down point, so it has a sensible
        // place even if SetItemBounds is never called.
        SRect32 atMouse{mMouseDown.where.v, mMouseDown.where.h, mMouseDown.where.v, mMouseDown.where.h};
        mItems.push_back(SItem{item, {}, atMouse});
        found = std::prev(mItems.end());
    }
    auto flavor =
        std::find_if(found->flavors.begin(), found->flavors.end(), [type](const SFlavor& f) { return f.type == type; });
    if (flavor != found->flavors.end()) {
        flavor->data = std::move(data);
        flavor->flags = flags;
    } else {
        found->flavors.push_back(SFlavor{type, std::move(data), flags});
    }
}

// Indexes count from 1. With two items, 1 and 2 give their references, while 0 and 3 give 0.
ItemReference LDragTask::GetItemReference(std::uint16_t index) const
{
    return index >= 1 && index <= mItems.size() ? mItems[index - 1].reference : 0;
}

// The pointer leads into mItems, so it must not be kept while items are added.
const LDragTask::SItem* LDragTask::FindItem(ItemReference item) const
{
    auto found = std::find_if(mItems.begin(), mItems.end(), [item](const SItem& it) { return it.reference == item; });
    return found != mItems.end() ? &*found : nullptr;
}

const LDragTask::SFlavor* LDragTask::FindFlavor(ItemReference item, FlavorType type) const
{
    const SItem* found = FindItem(item);
    if (found == nullptr) {
        return nullptr;
    }
    auto flavor =
        std::find_if(found->flavors.begin(), found->flavors.end(), [type](const SFlavor& f) { return f.type == type; });
    return flavor != found->flavors.end() ? &*flavor : nullptr;
}

bool LDragTask::ItemHasFlavor(ItemReference item, FlavorType type) const
{
    return FindFlavor(item, type) != nullptr;
}

// The size is zeroed first, so it is defined on failure too. An unknown item and a known item
// without the flavor give different errors, which is why the item is looked up separately.
std::int16_t LDragTask::GetFlavorDataSize(ItemReference item, FlavorType type, std::size_t& outSize) const
{
    outSize = 0;
    if (FindItem(item) == nullptr) {
        return badDragItemErr;
    }
    const SFlavor* flavor = FindFlavor(item, type);
    if (flavor == nullptr) {
        return badDragFlavorErr;
    }
    outSize = flavor->data.size();
    return kDragNoErr;
}

std::int16_t LDragTask::GetFlavorData(ItemReference item, FlavorType type, std::vector<std::uint8_t>& outData) const
{
    outData.clear();
    if (FindItem(item) == nullptr) {
        return badDragItemErr;
    }
    const SFlavor* flavor = FindFlavor(item, type);
    if (flavor == nullptr) {
        return badDragFlavorErr;
    }
    outData = flavor->data;
    return kDragNoErr;
}

std::int16_t LDragTask::GetFlavorFlags(ItemReference item, FlavorType type, FlavorFlags& outFlags) const
{
    outFlags = 0;
    if (FindItem(item) == nullptr) {
        return badDragItemErr;
    }
    const SFlavor* flavor = FindFlavor(item, type);
    if (flavor == nullptr) {
        return badDragFlavorErr;
    }
    outFlags = flavor->flags;
    return kDragNoErr;
}

bool LDragTask::GetFileItem(ItemReference item, SDragFile& outFile) const
{
    const SFlavor* flavor = FindFlavor(item, flavorTypeHFS);
    // Four bytes would be a type without a path, so at least five are needed. With the path "/a"
    // the data has six bytes and the path starts at offset 4.
    if (flavor == nullptr || flavor->data.size() <= 4) {
        return false;
    }
    const std::vector<std::uint8_t>& bytes = flavor->data;
    outFile.fileType = (FourCharCode(bytes[0]) << 24) | (FourCharCode(bytes[1]) << 16) | (FourCharCode(bytes[2]) << 8) |
                       FourCharCode(bytes[3]);
    outFile.path.assign(bytes.begin() + 4, bytes.end());
    return true;
}

// The bounds are those at the mouse-down; GetItemBounds adds the movement. Calling this before
// AddFlavor is fine: the item is created without flavors, and AddFlavor then keeps its bounds.
void LDragTask::SetItemBounds(ItemReference item, const SRect32& globalBounds)
{
    auto found = std::find_if(mItems.begin(), mItems.end(), [item](const SItem& it) { return it.reference == item; });
    if (found == mItems.end()) {
        mItems.push_back(SItem{item, {}, globalBounds});
    } else {
        found->bounds = globalBounds;
    }
}

SRect32 LDragTask::GetItemBounds(ItemReference item) const
{
    const SItem* found = FindItem(item);
    if (found == nullptr) {
        return SRect32{};
    }
    // The stored bounds stay fixed and move with the mouse only in the answer. From a mouse-down
    // at h 100, v 50 to a mouse at h 130, v 45, a rectangle with left 90, top 40 is returned with
    // left 120, top 35.
    std::int32_t dh = mMouse.h - mMouseDown.where.h;
    std::int32_t dv = mMouse.v - mMouseDown.where.v;
    const SRect32& r = found->bounds;
    return SRect32{r.top + dv, r.left + dh, r.bottom + dv, r.right + dh};
}

void LDragTask::SetDragImage(SDragImage image, const SPoint32& globalTopLeft)
{
    mImage = std::move(image);
    mImageTopLeft = globalTopLeft;
}

// Keeps the image at the same distance from the mouse as at the mouse-down. It follows the
// adjusted mouse, so a hook that pins the mouse pins the image too.
SPoint32 LDragTask::GetImageTopLeft() const
{
    return SPoint32{mImageTopLeft.h + mMouse.h - mMouseDown.where.h, mImageTopLeft.v + mMouse.v - mMouseDown.where.v};
}

// Asks a target once and remembers the answer, refusals included, until TrackTo changes the
// target. The key is the target's address, which is why ForgetTarget has to remove it: a new
// target at the same address would inherit the answer.
bool LDragTask::IsAcceptedBy(LDragAndDrop& target)
{
    auto known = mAcceptance.find(&target);
    if (known != mAcceptance.end()) {
        return known->second;
    }
    bool accepted = target.DragIsAcceptable(*this);
    mAcceptance[&target] = accepted;
    return accepted;
}

LDragAndDrop* LDragTask::FindTargetAt(const SPoint32& globalMouse)
{
    LWindow* window = WindowAt(globalMouse);
    // A window that cannot be reached takes no drops, and the search does not go on to windows
    // behind it.
    if (window == nullptr || !UDesktop::WindowIsReachable(window)) {
        return nullptr;
    }
    SPoint32 port = PortPointOf(*window, globalMouse);
    LPane* pane = window->FindDeepSubPaneContaining(port.h, port.v);
    if (pane == nullptr) {
        pane = window;
    }
    // Climbs from the innermost pane outwards, so a target that refuses the drag lets an enclosing
    // one have it.
    for (; pane != nullptr; pane = pane->GetSuperView()) {
        LDragAndDrop* target = LDragAndDrop::FindDropArea(pane);
        if (target != nullptr && target->PointInDropArea(globalMouse) && IsAcceptedBy(*target)) {
            return target;
        }
    }
    // A pane that takes no drops may lie over one that does: the innermost target of the
    // window whose area holds the point.
    LDragAndDrop* covered = nullptr;
    int coveredDepth = -1;
    for (LDragAndDrop* target : LDragAndDrop::DropAreasIn(window)) {
        if (!target->PointInDropArea(globalMouse) || !IsAcceptedBy(*target)) {
            continue;
        }
        int depth = 0;
        for (const LPane* up = target->GetDropPane(); up != nullptr; up = up->GetSuperView()) {
            ++depth;
        }
        // Depth counts the panes from the target's own up to the top, so a greater depth lies
        // further in. Only a strictly greater one wins, so of equals the target made first stays.
        if (depth > coveredDepth) {
            covered = target;
            coveredDepth = depth;
        }
    }
    return covered;
}

// One step of the drag. The hook adjusts the mouse first, because the window flags, the choice of
// target and the feedback all rely on the adjusted position.
void LDragTask::TrackTo(const SPoint32& globalMouse, std::uint16_t modifiers)
{
    LDragAndDrop* handler = mInputHandler;
    SPoint32 mouse = globalMouse;
    std::uint16_t adjustedModifiers = modifiers;
    if (handler != nullptr) {
        handler->AdjustDragInput(mouse, adjustedModifiers, *this);
    }
    mMouse = mouse;
    mModifiers = adjustedModifiers;
    if (mSender != nullptr) {
        const LWindow* window = WindowAt(mouse);
        if (window == mSender) {
            mAttributes |= kDragInsideSenderWindow;
        } else {
            // The "has left" flag is added and not removed in later steps: a drag that returns to
            // its sender window is inside it again but still counts as having left. Being over no
            // window counts as outside too.
            mAttributes = (mAttributes & ~kDragInsideSenderWindow) | kDragHasLeftSenderWindow;
        }
    }
    LDragAndDrop* target = FindTargetAt(mouse);
    if (target != mTarget) {
        LeaveTargets();
        // A target left forgets what it prepared while accepting the drag: each target is
        // asked again the next time the drag comes to it.
        mAcceptance.clear();
        if (target != nullptr) {
            // FindTargetAt returns only targets that accepted, so the answer just cleared can be
            // put back without asking again.
            mAcceptance[target] = true;
            // The target is recorded before it is entered, so that ForgetTarget can clear it if it
            // is destroyed during the call. A drag without a sender window counts as having left
            // one.
            mTarget = target;
            target->EnterDropArea(*this, (mAttributes & kDragHasLeftSenderWindow) != 0 || mSender == nullptr);
        }
    }
    // A target entered just now may have installed the hook: it moves this step too, so
    // that the image never shows unpinned where a drop would land pinned.
    if (mInputHandler != nullptr && mInputHandler != handler) {
        // The hook starts again from the raw input, so an adjustment made by a previous hook is
        // not added to its own.
        mouse = globalMouse;
        adjustedModifiers = modifiers;
        mInputHandler->AdjustDragInput(mouse, adjustedModifiers, *this);
        mMouse = mouse;
        mModifiers = adjustedModifiers;
    }
    if (mTracking) {
        DragFeedback::Get().DragMoved(*this);
    }
    // Entering may have destroyed or changed the target.
    if (mTarget != nullptr) {
        mTarget->InsideDropArea(*this);
    }
}

std::int16_t LDragTask::DropAt(const SPoint32& globalMouse, std::uint16_t modifiers)
{
    // A last full step at the release point makes sure the drop goes to the target there, even if
    // no move was reported before it.
    TrackTo(globalMouse, modifiers);
    // The location is the mouse after the hook's adjustment, not the raw release point.
    mDropLocation = mMouse;
    LDragAndDrop* target = mTarget;
    bool received = target != nullptr && target->DoDragReceive(*this);
    // The target is left only after it received the drop: what it prepared on entering
    // (a snap to a joint) is still there while it takes the items.
    LeaveTargets();
    return received ? kDragNoErr : dragNotAcceptedErr;
}

void LDragTask::LeaveTargets()
{
    // The member is cleared before the call, so a nested call finds no target and the same one is
    // not left twice.
    if (LDragAndDrop* target = std::exchange(mTarget, nullptr)) {
        target->LeaveDropArea(*this);
    }
}

// Called from the target's base destructor, when its derived part is already gone. So the drags
// only drop their pointers and do not call LeaveDropArea.
void LDragTask::ForgetTarget(const LDragAndDrop* target)
{
    for (LDragTask* drag : LiveDrags()) {
        drag->mAcceptance.erase(target);
        if (drag->mTarget == target) {
            drag->mTarget = nullptr;
        }
        if (drag->mInputHandler == target) {
            drag->mInputHandler = nullptr;
        }
    }
}
