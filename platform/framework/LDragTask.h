#pragma once

#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/FrameworkTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

class LDragAndDrop;
class LWindow;

using ItemReference = std::uint32_t;
using FlavorType = FourCharCode;
using FlavorFlags = std::uint32_t;
using DragAttributes = std::uint32_t;

// A flavour only the program that made the drag may see.
inline constexpr FlavorFlags flavorSenderOnly = 0x00000001;

// What a drop target learns about where the drag came from.
inline constexpr DragAttributes kDragHasLeftSenderWindow = 0x00000001;
inline constexpr DragAttributes kDragInsideSenderApplication = 0x00000002;
inline constexpr DragAttributes kDragInsideSenderWindow = 0x00000004;

// A file dropped from another program: its type (see LDragTask::FileTypeOf), then its path.
inline constexpr FlavorType flavorTypeHFS = MakeFourCharCode("hfs ");
inline constexpr FourCharCode kFileTypeUnknown = MakeFourCharCode("????");
inline constexpr FourCharCode kFileTypeLayout = MakeFourCharCode("WkSt");
inline constexpr FourCharCode kFileTypeLibrary = MakeFourCharCode("RSet");

// Results of the drag calls: what callers compare against.
inline constexpr std::int16_t kDragNoErr = 0;
inline constexpr std::int16_t userCanceledErr = -128;
inline constexpr std::int16_t badDragItemErr = -1851;
inline constexpr std::int16_t badDragFlavorErr = -1852;
inline constexpr std::int16_t dragNotAcceptedErr = -1857;

// The picture that follows the mouse: 0xAARRGGBB pixels, row by row, not premultiplied.
struct SDragImage
{
    SDimension32 size{};
    std::vector<std::uint32_t> pixels{};

    bool IsEmpty() const { return size.width <= 0 || size.height <= 0; }
};

// A file of another program's drag.
struct SDragFile
{
    FourCharCode fileType = kFileTypeUnknown;
    std::string path{}; // as the file system spells it (UTF-8)
};

// A drag of our own: items, each with flavours (a type and bytes) and bounds, carried by the
// user from the mouse-down to a drop target of our windows (LDragAndDrop). DoDrag runs it as a
// modal loop of the event loop: the window where the drag began tracks the mouse (the window
// system sends it every move and the release even outside it), the image follows the mouse,
// and the targets under the mouse are told what happens. The drag never leaves the program:
// other programs do not see its flavours, sender-only or not.
//
// A drag that comes from another program (files dropped on a window) is a drag task too,
// made by MakeFileDrag and moved and dropped by the window system's drop events.
//
// Coordinates are global unless named otherwise. An item's bounds move with the mouse; a
// target receives them in its pane's local coordinates.
class LDragTask
{
public:
    // A drag that starts at the mouse-down (its where and modifiers).
    explicit LDragTask(const EventRecord& mouseDown);
    virtual ~LDragTask();
    LDragTask(const LDragTask&) = delete;
    LDragTask& operator=(const LDragTask&) = delete;

    // Makes the flavours and the image (AddFlavors, MakeDragRegion), then lets the user carry
    // the drag. Answers kDragNoErr when a target took the drop, userCanceledErr when the user
    // broke it off (Escape) or the loop ended without a release, dragNotAcceptedErr when it
    // was released where nothing accepts it. A drag whose mouse-down lies in none of our
    // windows (none could report its moves) is cancelled at once.
    virtual std::int16_t DoDrag();

    // A drag of files from another program, each item one file (its flavorTypeHFS, typed by
    // its first bytes).
    static std::unique_ptr<LDragTask> MakeFileDrag(const std::vector<std::string>& paths, const SPoint32& globalMouse,
                                                   std::uint16_t modifiers);
    // The type of a file by its magic bytes: kFileTypeLayout, kFileTypeLibrary, or
    // kFileTypeUnknown (also for a file that cannot be read, and for anything but a regular
    // file, which is never opened). A file that cannot be opened leaves the system's reason
    // in unreadable.
    static FourCharCode FileTypeOf(const std::string& path, std::error_code* unreadable = nullptr);

    // --- Items and flavours. An item is made by its first flavour; items keep that order.
    void AddFlavor(ItemReference item, FlavorType type, std::vector<std::uint8_t> data, FlavorFlags flags = 0);
    std::uint16_t CountItems() const { return std::uint16_t(mItems.size()); }
    // The item at index (from 1); 0 when there is none.
    ItemReference GetItemReference(std::uint16_t index) const;
    bool ItemHasFlavor(ItemReference item, FlavorType type) const;
    std::int16_t GetFlavorDataSize(ItemReference item, FlavorType type, std::size_t& outSize) const;
    std::int16_t GetFlavorData(ItemReference item, FlavorType type, std::vector<std::uint8_t>& outData) const;
    std::int16_t GetFlavorFlags(ItemReference item, FlavorType type, FlavorFlags& outFlags) const;
    // The file of an item of a file drag; false when the item carries none (or a damaged one).
    bool GetFileItem(ItemReference item, SDragFile& outFile) const;

    // Bounds of an item where the drag began; without them an item is an empty rectangle at
    // the mouse-down point. GetItemBounds answers them where the drag is now.
    void SetItemBounds(ItemReference item, const SRect32& globalBounds);
    SRect32 GetItemBounds(ItemReference item) const;

    // The image that follows the mouse, with its top-left where the drag began.
    void SetDragImage(SDragImage image, const SPoint32& globalTopLeft);
    const SDragImage& GetDragImage() const { return mImage; }
    // The image's top-left where the drag is now.
    SPoint32 GetImageTopLeft() const;

    // --- The drag now
    const EventRecord& GetMouseDownEvent() const { return mMouseDown; }
    SPoint32 GetOrigin() const { return mMouseDown.where; }
    // The mouse as the drag uses it (after the input handler) and the modifier keys.
    SPoint32 GetMouse() const { return mMouse; }
    std::uint16_t GetModifiers() const { return mModifiers; }
    DragAttributes GetAttributes() const { return mAttributes; }
    // Where the last drop happened.
    SPoint32 GetDropLocation() const { return mDropLocation; }
    // The window the drag began in (null for a drag of another program); compare only: it
    // may be gone.
    const LWindow* GetSenderWindow() const { return mSender; }
    // The drop target the mouse is over (one that accepts the drag), or null.
    LDragAndDrop* GetCurrentTarget() const { return mTarget; }
    bool IsTracking() const { return mTracking; }

    // Installs the hook that may move the mouse at each step (the canvas pins the drag onto
    // joints); null removes it.
    void SetDragInputHandler(LDragAndDrop* handler) { mInputHandler = handler; }
    LDragAndDrop* GetDragInputHandler() const { return mInputHandler; }

    // --- The steps of a drag, as the window system reports them. DoDrag drives them from
    // the tracker; the drop events of the window system drive a drag of another program.

    // The mouse is at the point with the modifiers: the input handler may move it, the
    // image follows it, the targets are entered, left and told it is inside.
    void TrackTo(const SPoint32& globalMouse, std::uint16_t modifiers);
    // Released at the point: the target under it (after TrackTo) receives the items and is
    // left. Answers kDragNoErr, or dragNotAcceptedErr when nothing took it.
    std::int16_t DropAt(const SPoint32& globalMouse, std::uint16_t modifiers);
    // The drag went away (out of our windows, or ended without a drop): the target is left.
    void LeaveTargets();
    // Breaks off the running DoDrag as Escape does (userCanceledErr).
    void CancelDrag();

    // A target is being destroyed: no drag may call it any more.
    static void ForgetTarget(const LDragAndDrop* target);

protected:
    // Adds the items' flavours; and the image and the items' bounds.
    virtual void AddFlavors() {}
    virtual void MakeDragRegion() {}
    // The loop of DoDrag alone, for subclasses that do more around it.
    std::int16_t TrackDrag();

private:
    class CTracker;
    struct SFlavor
    {
        FlavorType type;
        std::vector<std::uint8_t> data;
        FlavorFlags flags;
    };
    struct SItem
    {
        ItemReference reference;
        std::vector<SFlavor> flavors;
        SRect32 bounds;
    };

    const SItem* FindItem(ItemReference item) const;
    const SFlavor* FindFlavor(ItemReference item, FlavorType type) const;
    LDragAndDrop* FindTargetAt(const SPoint32& globalMouse);
    bool IsAcceptedBy(LDragAndDrop& target);
    void Finish(std::int16_t result);

    EventRecord mMouseDown;
    std::vector<SItem> mItems;
    SDragImage mImage;
    SPoint32 mImageTopLeft;
    SPoint32 mMouse;
    std::uint16_t mModifiers = 0;
    SPoint32 mDropLocation;
    DragAttributes mAttributes = 0;
    const LWindow* mSender = nullptr;
    LDragAndDrop* mTarget = nullptr;
    LDragAndDrop* mInputHandler = nullptr;
    // Whether each target met since the drag last entered or left one accepts it.
    std::map<const LDragAndDrop*, bool> mAcceptance;
    std::unique_ptr<CTracker> mTracker;
    LWindow* mTrackingWindow = nullptr;
    bool mTracking = false;
    bool mFinished = false;
    std::int16_t mResult = userCanceledErr;
};
