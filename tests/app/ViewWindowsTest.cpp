/*
 * Runs the application's window commands on the fixture's windows and checks visibility,
 * preference flags and bounds. The toggle tests set a starting visibility, run the command and
 * read back both the windows and the flags, since the two must agree afterwards. The arranging
 * test works out its expected places with UWindowArrangement before the application moves
 * anything. The restoring test takes the arranged places as its baseline for stored bounds that
 * cannot be used.
 */
#include "app/ViewWindowFixture.h"

#include "app/UWindowArrangement.h"
#include "foundation/VKUWindowPositioning/VKUWindowPositioning.h"

#include <array>

namespace
{
// The palettes and the information window are the fixture's stand-ins (2000, 3000, 4000,
// 5000, 20000), made hidden.
class ViewWindowsTest : public CViewWindowFixture
{
protected:
    // Shown() and Preferences() both answer in this order, so one expected array fits both.
    // Preferences() lists its fields by hand and has to be reordered along with this array.
    static constexpr std::array<std::int32_t, 4> kPalettes{CQVWindows::kInformationWindow, CQVWindows::kColorPalette,
                                                           CQVWindows::kLayerPalette, CQVWindows::kRailsetPalette};

    std::array<bool, 4> Shown() const
    {
        std::array<bool, 4> shown{};
        for (std::size_t i = 0; i < kPalettes.size(); ++i) {
            shown[i] = Window(kPalettes[i])->IsShown();
        }
        return shown;
    }
    std::array<bool, 4> Preferences()
    {
        const CQVPrefs& p = App().Prefs();
        return {p.winShowInfo, p.winShowColorPalette, p.winShowLayerPalette, p.winShowRSPalette};
    }
};

TEST_F(ViewWindowsTest, ToggleShowsAHiddenWindowAndHidesAShownOne)
{
    // ToggleWindow writes the flag it is handed, so a local one leaves the application's own
    // preferences out of this test.
    LWindow* layer = Window(CQVWindows::kLayerPalette);
    bool preference = false;
    App().ToggleWindow(layer, preference, false);
    EXPECT_TRUE(layer->IsShown());
    EXPECT_TRUE(preference);
    App().ToggleWindow(layer, preference, false);
    EXPECT_FALSE(layer->IsShown());
    EXPECT_FALSE(preference);
    // Forced hiding never shows.
    App().ToggleWindow(layer, preference, true);
    EXPECT_FALSE(layer->IsShown());
    EXPECT_FALSE(preference);
}

TEST_F(ViewWindowsTest, AllPalettesShowWhenAllAreHiddenElseHide)
{
    for (std::int32_t id : kPalettes) {
        Window(id)->Hide();
    }
    App().ToggleAllPalettes();
    EXPECT_EQ(Shown(), (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(Preferences(), (std::array<bool, 4>{true, true, true, true}));

    for (std::int32_t id : kPalettes) {
        Window(id)->Hide();
    }
    // One shown palette is enough to make the command hide: the result is four times false, not
    // each window inverted.
    Window(CQVWindows::kLayerPalette)->Show();
    App().ToggleAllPalettes();
    EXPECT_EQ(Shown(), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_EQ(Preferences(), (std::array<bool, 4>{false, false, false, false}));
}

TEST_F(ViewWindowsTest, ArrangingPlacesTheWindowsAsTheArithmeticSaysAndShowsThemByPreference)
{
    CQVPrefs& prefs = App().Prefs();
    prefs.winShowToolbar = true;
    prefs.winShowInfo = true;
    prefs.winShowColorPalette = false;
    prefs.winShowLayerPalette = true;
    prefs.winShowRSPalette = true;
    prefs.rsPaletteOrientation = 1;
    // The lookup is static and reads the preferences by reference, so the last line of the test
    // clears it again. A key other than the four named ones answers with the railset palette's
    // flag.
    CQVWindows::SetPreferenceLookup([&prefs](const std::string& key) {
        return key == "QVWinShowToolbar"        ? prefs.winShowToolbar
               : key == "QVWinShowInfo"         ? prefs.winShowInfo
               : key == "QVWinShowColorPalette" ? prefs.winShowColorPalette
               : key == "QVWinShowLayerPalette" ? prefs.winShowLayerPalette
                                                : prefs.winShowRSPalette;
    });

    using A = UWindowArrangement;
    // This is the slot order of SWindows; geometry and shown are both indexed by it.
    const std::array<std::int32_t, A::kWindowCount> ids{CQVWindows::kToolbar,        CQVWindows::kInformationWindow,
                                                        CQVWindows::kColorPalette,   CQVWindows::kLayerPalette,
                                                        CQVWindows::kRailsetPalette, CQVWindows::kWorksheetWindow};
    A::SWindows expected;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        expected.geometry[i] = VKUWindowPositioning::GetWindowGeometry(*CQVWindows::Instance().GetWindow(ids[i]));
    }
    // The third slot is false because winShowColorPalette is; the worksheet window in the last
    // slot has no preference here and is expected shown.
    expected.shown = {true, true, false, true, true, true};
    SRect32 available;
    VKUWindowPositioning::GetBoundsForCurrentDevice(available);
    // The order matters: FitWorksheet gets the structure with the places ArrangePalettes has just
    // written into it.
    A::ArrangePalettes(available, expected);
    A::FitWorksheet(available, expected);

    App().ArrangeWindows(false, false);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        LWindow* window = CQVWindows::Instance().GetWindow(ids[i]);
        EXPECT_EQ(window->GetGlobalBounds(), expected.geometry[i]->content);
        EXPECT_EQ(window->IsShown(), expected.shown[i]);
    }
    CQVWindows::SetPreferenceLookup({});
}

TEST_F(ViewWindowsTest, RestoringTakesStoredPlacesOnTheScreenOnly)
{
    CQVPrefs& prefs = App().Prefs();
    SRect32 available;
    VKUWindowPositioning::GetBoundsForCurrentDevice(available);
    // Rect holds 16-bit fields in the order top, left, bottom, right. Offsets from the available
    // bounds keep this place on the screen whatever the device.
    const auto top = static_cast<std::int16_t>(available.top + 60);
    const auto left = static_cast<std::int16_t>(available.left + 40);
    prefs.winBoundsInfo = Rect{top, left, static_cast<std::int16_t>(top + 200), static_cast<std::int16_t>(left + 600)};
    prefs.winBoundsColorPalette = Rect{};
    prefs.winBoundsLayer = Rect{-30000, -30000, -29800, -29400};

    App().ArrangeWindows(true, false);
    // Read between arranging and restoring: the empty rectangle and the one far off the screen
    // must both leave these places untouched.
    const SRect32 arrangedColor = Window(CQVWindows::kColorPalette)->GetGlobalBounds();
    const SRect32 arrangedLayer = Window(CQVWindows::kLayerPalette)->GetGlobalBounds();
    App().RestoreWindowState();
    const SRect32 info = Window(CQVWindows::kInformationWindow)->GetGlobalBounds();
    EXPECT_EQ(info.top, top);
    EXPECT_EQ(info.left, left);
    EXPECT_EQ(Window(CQVWindows::kColorPalette)->GetGlobalBounds(), arrangedColor);
    EXPECT_EQ(Window(CQVWindows::kLayerPalette)->GetGlobalBounds(), arrangedLayer);
}
} // namespace
