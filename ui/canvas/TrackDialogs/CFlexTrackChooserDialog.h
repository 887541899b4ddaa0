#pragma once

#include "Source/Elements/Algorithms/IFlexTrackChooser.h"
#include "ui/canvas/CanvasIds.h"

#include <cstdint>

class LCommander;
class LWindow;

// The window in which the user picks the flex track that joins two track ends (layout
// 25000): the caption, the pop-up of the generic flex track and the library pieces, the
// description of the piece chosen, OK and Cancel. The programs install it as the model's
// flex-track chooser.
class CFlexTrackChooserDialog : public IFlexTrackChooser
{
public:
    static constexpr std::int32_t kDialogID = kFlexTrackChooserDialog;
    static constexpr std::int32_t kPopupID = 25003;
    static constexpr std::int32_t kDescriptionID = 25004;
    static constexpr std::int32_t kCaptionID = 25005;

    static CFlexTrackChooserDialog& Instance();

    // The dialog's super-commander (the application); null until set.
    void SetCommander(LCommander* application) { mCommander = application; }

    std::optional<int> ChooseFlexTrack(const std::string& caption, const std::vector<SFlexTrackChoice>& items,
                                       int preselected) override;

    // The dialog while it runs, else null.
    LWindow* GetDialog() const { return mDialog; }

private:
    CFlexTrackChooserDialog() = default;
    template <class T> friend class TNeverDestroyed;

    void ShowDescription(const std::vector<SFlexTrackChoice>& items) const;

    LCommander* mCommander = nullptr;
    LWindow* mDialog = nullptr;
};
