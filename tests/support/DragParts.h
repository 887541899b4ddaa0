#pragma once

#include "platform/framework/CEventScript.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/LDragAndDrop.h"
#include "platform/framework/LDragTask.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// The parts of the drag tests: a drag of elements, a pane that starts it, and a target
// that writes down what it is told.
inline constexpr FlavorType kDragElements = MakeFourCharCode("RElm");
inline constexpr FlavorType kDragGroups = MakeFourCharCode("RGrp");

// One item with the elements and groups flavours, sender-only; its bounds and image lie
// at itemOffset from the mouse-down point.
class CTestDrag : public LDragTask
{
public:
    CTestDrag(const EventRecord& mouseDown, const SRect32& itemOffset) : LDragTask(mouseDown), mOffset(itemOffset) {}

protected:
    void AddFlavors() override
    {
        AddFlavor(1, kDragElements, {1, 2, 3}, flavorSenderOnly);
        AddFlavor(1, kDragGroups, {9}, flavorSenderOnly);
    }
    void MakeDragRegion() override
    {
        SPoint32 at = GetOrigin();
        SetItemBounds(1, SRect32{at.v + mOffset.top, at.h + mOffset.left, at.v + mOffset.bottom, at.h + mOffset.right});
        SDragImage image;
        image.size = {mOffset.Width(), mOffset.Height()};
        image.pixels.assign(std::size_t(mOffset.Width() * mOffset.Height()), 0xFF336699);
        SetDragImage(image, SPoint32{at.h + mOffset.left, at.v + mOffset.top});
    }

private:
    SRect32 mOffset;
};

// Starts a CTestDrag when clicked and keeps its result.
class CDragSource : public LPane
{
public:
    CDragSource(const SPaneInfo& info, const SRect32& itemOffset) : LPane(info), mOffset(itemOffset) {}
    std::optional<std::int16_t> result;

protected:
    void ClickSelf(const SMouseDownEvent& mouseDown) override
    {
        CTestDrag drag(mouseDown.macEvent, mOffset);
        result = drag.DoDrag();
    }

private:
    SRect32 mOffset;
};

// Takes items with the elements flavour and layout files, and writes down what it is told.
// With snapping, its drag-input hook (installed on entering) pulls the mouse onto the
// joint (local) when it comes within the radius.
class CDropTarget : public LView, public LDragAndDrop
{
public:
    explicit CDropTarget(const SPaneInfo& info) : LView(info, SViewInfo{{info.width, info.height}}), LDragAndDrop(this)
    {
    }

    std::vector<std::string> heard;
    std::vector<SRect32> bounds;
    std::vector<FlavorFlags> flags;
    std::vector<SDragFile> files;
    bool snapping = false;
    SPoint32 joint{50, 50};
    std::int32_t radius = 8;
    int asked = 0;

    bool ItemIsAcceptable(LDragTask& drag, ItemReference item) override
    {
        ++asked;
        SDragFile file;
        return drag.ItemHasFlavor(item, kDragElements) ||
               (drag.GetFileItem(item, file) && file.fileType == kFileTypeLayout);
    }
    void EnterDropArea(LDragTask& drag, bool hasLeftSender) override
    {
        heard.push_back(hasLeftSender ? "enter, left sender" : "enter");
        LDragAndDrop::EnterDropArea(drag, hasLeftSender);
        if (snapping) {
            drag.SetDragInputHandler(this);
        }
    }
    void InsideDropArea(LDragTask&) override { heard.push_back("inside"); }
    void LeaveDropArea(LDragTask& drag) override
    {
        heard.push_back("leave");
        LDragAndDrop::LeaveDropArea(drag);
    }
    bool ReceiveDragItem(LDragTask& drag, DragAttributes, ItemReference item, const SRect32& localBounds) override
    {
        heard.push_back("receive");
        SDragFile file;
        if (drag.GetFileItem(item, file)) {
            files.push_back(file);
            return true;
        }
        bounds.push_back(localBounds);
        FlavorFlags flavorFlags = 0;
        drag.GetFlavorFlags(item, kDragElements, flavorFlags);
        flags.push_back(flavorFlags);
        return true;
    }
    void AdjustDragInput(SPoint32& ioMouse, std::uint16_t&, LDragTask&) override
    {
        SPoint32 global = joint;
        LocalToPortPoint(global);
        SRect32 window = GetWindow()->GetGlobalBounds();
        global = SPoint32{global.h + window.left, global.v + window.top};
        if (std::abs(ioMouse.h - global.h) <= radius && std::abs(ioMouse.v - global.v) <= radius) {
            ioMouse = global;
        }
    }
};

// A point of a pane in the port of another window (the one that has the mouse throughout
// a drag).
inline SPoint32 PortPointIn(const LWindow& window, const LPane& pane, std::int32_t h, std::int32_t v)
{
    SPoint32 point{h, v};
    pane.LocalToPortPoint(point);
    SRect32 paneWindow = pane.GetWindow()->GetGlobalBounds();
    SRect32 other = window.GetGlobalBounds();
    return SPoint32{point.h + paneWindow.left - other.left, point.v + paneWindow.top - other.top};
}

// Plays the script through the event loop to its end.
inline void PlayWholeScript(CEventScript& script)
{
    EventLoop::Get().PlayScript(&script);
    while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
    }
    EventLoop::Get().PlayScript(nullptr);
}
