/*
 * Follows a font popup from being filled with the font families to having its selection read back.
 * The manager's constructor inserts the families above the items the popup already has, and later
 * calls move the popup's selection by name or report the font it stands on.
 */
#include "support/WindowFixture.h"

#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/LListener.h"
#include "platform/framework/LPopupButton.h"
#include "ui/toolkit/controls/CFontMenuManager.h"
#include "ui/toolkit/drawing/UTextDrawing.h"

#include <algorithm>

namespace
{
class CCountHeard : public LListener
{
public:
    void ListenToMessage(MessageT, void*) override { ++heard; }
    int heard = 0;
};
} // namespace

class CFontMenuManagerTest : public CShownWindowFixture
{
};

TEST_F(CFontMenuManagerTest, FillsThePopupWithTheFamiliesAndFollowsAName)
{
    auto owned =
        std::make_unique<LPopupButton>(Pane(7, 10, 10, 200, 20), SPopupButtonInfo{123, "", {"-", "Other..."}, 1, 0, 0});
    LPopupButton* popup = owned.get();
    mWindow->AdoptSubPane(std::move(owned));
    CCountHeard heard;
    popup->AddListener(&heard);

    CFontMenuManager fonts(0, popup);
    ASSERT_GT(fonts.CountFamilies(), 0);
    // The two items the popup was made with, the separator and Other..., stay below the families.
    // Menu items count from 1, so the count + 2 is the last.
    EXPECT_EQ(popup->CountMenuItems(), fonts.CountFamilies() + 2);
    EXPECT_EQ(popup->GetMenuItemText(fonts.CountFamilies() + 2), "Other...");

    EXPECT_TRUE(fonts.SelectFontByName("DejaVu Sans"));
    EXPECT_EQ(popup->GetCurrentMenuItemText(), "DejaVu Sans");
    // The selection was moved by the program, and listeners must not hear that as a user's choice.
    EXPECT_EQ(heard.heard, 0);
    const std::int32_t current = popup->GetCurrentMenuItem();
    EXPECT_FALSE(fonts.SelectFontByName("No Such Family 42"));
    EXPECT_FALSE(fonts.SelectFontByName("Other..."));
    // Other... is in the menu but is not a family, so it is refused like an unknown name, and the
    // selection stays.
    EXPECT_EQ(popup->GetCurrentMenuItem(), current);

    std::int16_t style = -1;
    EXPECT_EQ(fonts.GetSelectedFontName(&style), "DejaVu Sans");
    EXPECT_EQ(style, 0);
    EXPECT_EQ(fonts.SyncSelection(), UTextDrawing::FindFontID("DejaVu Sans"));

    // A text in the default family shows it, though the machine lacks it.
    EXPECT_TRUE(fonts.SelectFontByName(kDefaultTextFamily));
    EXPECT_EQ(fonts.GetSelectedFontName(), kDefaultTextFamily);
    EXPECT_NE(fonts.SyncSelection(), 0);

    // The user chose the item after the families.
    popup->SetCurrentMenuItem(fonts.CountFamilies() + 2);
    EXPECT_EQ(fonts.SyncSelection(), 0);
    EXPECT_EQ(fonts.GetSelectedFontName(), "");
}
