/*
 * Answers the flex-track question without a dialog, from the recorder's queued answers, and
 * records what would have been shown.
 */
#include "Source/Elements/Algorithms/IFlexTrackChooser.h"

#include "platform/system/services/CServiceRecorder.h"

std::optional<int> CHeadlessFlexTrackChooser::ChooseFlexTrack(const std::string& caption,
                                                              const std::vector<SFlexTrackChoice>& items,
                                                              int preselected)
{
    std::string listed;
    for (const SFlexTrackChoice& item : items) {
        listed += (item.separator ? std::string("-") : item.text) + "\n";
    }
    // The answer is taken before recording, because the record says whether it was ok or cancel.
    const bool ok = CServiceRecorder::Instance().TakeAnswer();
    CServiceRecorder::Instance().Record({"flexchooser", ok ? "ok" : "cancel", caption, listed});
    return ok ? std::optional<int>(preselected) : std::nullopt;
}
