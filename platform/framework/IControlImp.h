#pragma once

#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/TService.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class LControlPane;
class LWindow;
class CHeadlessControlImpFactory;

// The window system's side of a standard control: a widget placed at the control pane's
// frame in its window. The pane keeps the control's state (value, range, title, items,
// text, in Mac Roman) and tells its implementation what changed; the implementation shows
// it and reports what the user did back to the pane (LControlPane::Imp... calls).
//
// Implementations are made by the factory service from the pane's implementation id
// ('ipus', 'ietx', ...). Headless ones keep nothing of their own but an edit field's
// selection and draw nothing.
class IControlImp
{
public:
    virtual ~IControlImp() = default;

    // The pane went into a window, another one, or none (null): make or move the widget.
    virtual void WindowChanged(LWindow* window) {}
    // The pane's port frame or the part of it its superviews reveal changed (a move, a
    // resize, a scroll): place the widget there, clipped to the revealed part.
    virtual void FrameChanged() {}
    // Visible, enabled or active changed.
    virtual void StatesChanged() {}
    // Value, range, title or the items of a menu or tabs changed.
    virtual void ValueChanged() {}
    virtual void RangeChanged() {}
    virtual void DescriptorChanged() {}
    virtual void ItemsChanged() {}

    // The widget tracks clicks itself (pressed look, release inside) and reports a click
    // that ended inside with LControlPane::ImpClicked; false: the class library tracks
    // the pane's hot spots.
    virtual bool TracksClicksItself() const { return false; }
    // The press of a simulated click (a key pressing a button): pressed look on or off.
    virtual void ShowPressed(bool pressed) {}
    // A click on the pane reached it through the window (attachments let it through) and
    // the widget may now track it.
    virtual void ClickReached() {}

    // Drawing for implementations that are not widgets (headless: nothing).
    virtual void DrawSelf() {}

    // Keyboard focus of an edit field: the field became the target, or stopped being it.
    virtual void FocusChanged(bool focused) {}
    // Edits the text with one key the field accepted (a character, Backspace, Delete, the
    // arrows, Home, End): the pane's text and selection change as the key says. Answers
    // whether the text changed.
    virtual bool TypeKey(const EventRecord& keyEvent) { return false; }
    // The selection of an edit field, in Mac Roman characters from 0 (end exclusive).
    virtual void SetSelection(std::int32_t start, std::int32_t end) {}
    virtual void GetSelection(std::int32_t& outStart, std::int32_t& outEnd) const { outStart = outEnd = 0; }

    // Shows the image file (a PNG, or any image the window system reads) as the control's
    // icon, filling its face. False when the file cannot be shown.
    virtual bool ShowIconFile(const std::filesystem::path& file) { return false; }

    // Settings of the window system's control that have no field of their own (the old
    // data tags: 'trun' truncation, 'stim' multi-line, 'size' control size). False: not
    // known to this implementation.
    virtual bool SetDataTag(std::int16_t partCode, FourCharCode tag, const std::vector<std::uint8_t>& data)
    {
        return false;
    }
    virtual bool GetDataTag(std::int16_t partCode, FourCharCode tag, std::vector<std::uint8_t>& outData) const
    {
        return false;
    }
};

// Makes the implementation of a control pane from its implementation id.
class IControlImpFactory
{
public:
    using TCreator = std::function<std::unique_ptr<IControlImp>(LControlPane& pane)>;

    virtual ~IControlImpFactory() = default;
    // Never null: an unknown id gets the factory's plain implementation.
    virtual std::unique_ptr<IControlImp> MakeImp(FourCharCode impID, LControlPane& pane) = 0;
    // Adds or replaces the creator of an id (the toolkit's own implementations).
    virtual void RegisterCreator(FourCharCode impID, TCreator creator) = 0;
};

using ControlImpFactory = TService<IControlImpFactory, CHeadlessControlImpFactory>;

#include "platform/framework/CHeadlessControlImp.h"
