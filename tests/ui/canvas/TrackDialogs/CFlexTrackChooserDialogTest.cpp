/*
 * Checks that the flex-track chooser lists its choices, follows the selection with a description,
 * and answers with an index or with nothing. Steps are queued first and play inside
 * ChooseFlexTrack, which blocks until pane 900 (OK) or 901 (Cancel) is clicked.
 */
#include "TrackDialogsFixture.h"

#include "platform/framework/LPopupButton.h"
#include "ui/canvas/TrackDialogs/CFlexTrackChooserDialog.h"

namespace
{
using F = CFlexTrackChooserDialog;

LWindow* Chooser()
{
    return F::Instance().GetDialog();
}

class CFlexTrackChooserDialogTest : public TrackDialogsFixture
{
protected:
    // The entry flagged true becomes the disabled separator. It still takes up an index, so the F2
    // entry is index 3 and popup item 4.
    const std::vector<SFlexTrackChoice> mItems = {{"Generic flex track", "", false},
                                                  {"", "", true},
                                                  {"Tillig :  F1 \xC2\xB5", "F1 from Tillig: 1 m", false},
                                                  {"Tillig :  F2", "F2 from Tillig: 2 m", false}};
};

TEST_F(CFlexTrackChooserDialogTest, ShowsThePiecesAndAnswersTheOneChosenWithOK)
{
    Step(Chooser, [](LWindow& d) {
        EXPECT_EQ(Text(d, F::kCaptionID), "Flex tracks in H0 at least 120.0 mm long:");
        auto& popup = dynamic_cast<LPopupButton&>(*d.FindPaneByID(F::kPopupID));
        ASSERT_EQ(popup.CountMenuItems(), 4);
        EXPECT_EQ(popup.GetMenuItemText(2), "-");
        EXPECT_FALSE(popup.IsMenuItemEnabled(2));
        // UTF-8 from the model, Mac Roman in the window.
        EXPECT_EQ(popup.GetMenuItemText(3), "Tillig :  F1 \xB5");
        // The call below passes index 2, which is item 3 because the popup counts from 1.
        EXPECT_EQ(popup.GetCurrentMenuItem(), 3);
        EXPECT_EQ(Text(d, F::kDescriptionID), "F1 from Tillig: 1 m");
        VKUPP::SetPopupItem(&d, F::kPopupID, 1, false);
    });
    Step(Chooser, [](LWindow& d) {
        // The generic entry has an empty description, which must clear the previous text.
        EXPECT_EQ(Text(d, F::kDescriptionID), "");
        VKUPP::SetPopupItem(&d, F::kPopupID, 4, false);
    });
    Step(Chooser, [](LWindow& d) { EXPECT_EQ(Text(d, F::kDescriptionID), "F2 from Tillig: 2 m"); });
    Click(Chooser, 900);
    // Choosing item 4 is answered as index 3, back in the numbering of mItems.
    EXPECT_EQ(F::Instance().ChooseFlexTrack("Flex tracks in H0 at least 120.0 mm long:", mItems, 2), 3);
    EXPECT_EQ(F::Instance().GetDialog(), nullptr);

    Click(Chooser, 901);
    EXPECT_EQ(F::Instance().ChooseFlexTrack("Caption", mItems, 0), std::nullopt);
    // Installed as the model's chooser, it is what the flex-track join asks.
    FlexTrackChooser::Install(&F::Instance());
    Click(Chooser, 900);
    // Index 0 is a real answer, distinct from the nullopt of Cancel.
    EXPECT_EQ(FlexTrackChooser::Get().ChooseFlexTrack("Caption", mItems, 0), 0);
    // The installed chooser is global, so it is removed before later tests can meet it.
    FlexTrackChooser::Install(nullptr);
}
} // namespace
