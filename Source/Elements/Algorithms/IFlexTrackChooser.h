#pragma once

#include "platform/framework/TService.h"

#include <optional>
#include <string>
#include <vector>

// One item of the pop-up of the flex-track chooser. Texts are UTF-8.
struct SFlexTrackChoice
{
    // The pop-up item's text; empty for a separator.
    std::string text;
    // Shown below the pop-up while the item is chosen; empty for none.
    std::string description;
    bool separator = false;
};

// The dialog in which the user picks the piece of flex track that joins two track ends: a
// caption, a pop-up of the items with the preselected one shown, OK and Cancel. The index
// of the item chosen with OK (a separator may come back; the caller treats it as the first
// item), or nothing for Cancel.
class IFlexTrackChooser
{
public:
    virtual ~IFlexTrackChooser() = default;
    virtual std::optional<int> ChooseFlexTrack(const std::string& caption, const std::vector<SFlexTrackChoice>& items,
                                               int preselected) = 0;
};

// Headless: records ("flexchooser", "ok" or "cancel", the caption, the item texts one a
// line) and answers with the next yes/no answer queued in the recorder: yes takes the
// preselected item, no (or none queued) cancels. Nothing ever blocks.
class CHeadlessFlexTrackChooser : public IFlexTrackChooser
{
public:
    std::optional<int> ChooseFlexTrack(const std::string& caption, const std::vector<SFlexTrackChoice>& items,
                                       int preselected) override;
};

using FlexTrackChooser = TService<IFlexTrackChooser, CHeadlessFlexTrackChooser>;
