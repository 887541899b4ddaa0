/*
 * Checks the icons, sounds and mouse cursors that the toolkit loads, by drawing them into pixel
 * buffers or asking which one is current. The factories are single shared objects, so a test that
 * installs an icon plotter or a sounds-on query takes it out again before it ends. Rectangles are
 * given as top, left, bottom, right, while pixels are read as horizontal, then vertical.
 */
#include "ui/toolkit/ToolkitPixels.h"

#include "platform/framework/CRasterDrawPort.h"
#include "ui/toolkit/resources/CQVIconFactory.h"
#include "ui/toolkit/resources/CQVMouseCursor.h"
#include "ui/toolkit/resources/CQVSoundFactory.h"
#include "ui/toolkit/toolbar/CRotatePopupWin.h"

#include <gtest/gtest.h>

#include <QPixmap>

#include <cstdlib>
#include <filesystem>

TEST(IconFactory, LoadsEveryIconAndFillsTheRectangleWithIt)
{
    CQVIconFactory& icons = CQVIconFactory::Instance();
    for (std::int32_t id = 0; id < CQVIconFactory::kIconCount; ++id) {
        ASSERT_NE(icons.GetIcon(id), nullptr) << CQVIconFactory::kIconFiles[std::size_t(id)];
    }
    EXPECT_EQ(icons.GetIcon(5), nullptr);

    // The blue handle: a dark edge inset by 5/32 of its size, blue inside, clear outside.
    for (std::int32_t size : {16, 64}) {
        SCOPED_TRACE(size);
        CToolkitPixels pixels(100, 100);
        icons.PlotIcon(1, SRect32{10, 20, 10 + size, 20 + size}, 0, 5, &pixels.Port());
        // An eighth of the size off the exact middle: (30, 20) for size 16 and (60, 50) for size
        // 64.
        QRgb centre = pixels.Pixel(20 + size / 2 + size / 8, 10 + size / 2 + size / 8);
        EXPECT_GT(qBlue(centre), 0xC0);
        EXPECT_LT(qRed(centre), 0x80);
        // At 1/16 of the size the point is still outside the 5/32 inset, so the background shows
        // through.
        EXPECT_TRUE(pixels.Is(20 + size / 16, 10 + size / 16, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
        EXPECT_TRUE(pixels.Is(20 + size + 1, 10 + size / 2, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
        // 6/32 is just past the inset: 3 pixels in at size 16, where the edge starts at 2.5, and
        // 12 at size 64, where it starts at 10.
        QRgb edge = pixels.Pixel(20 + size * 6 / 32, 10 + size / 2);
        EXPECT_LT(qBlue(edge), qBlue(centre));
    }

    // Dimmed: washed towards the background.
    CToolkitPixels dimmed(40, 40);
    icons.PlotIcon(1, SRect32{0, 0, 32, 32}, CQVIconFactory::kTransformDisabled, 5, &dimmed.Port());
    // The same spot has red below 0x80 when drawn plain, so a higher value proves the wash.
    EXPECT_GT(qRed(dimmed.Pixel(20, 20)), 0x80);

    // Unknown ids and a null port: nothing, and no report.
    CToolkitPixels untouched(40, 40);
    icons.PlotIcon(9, SRect32{0, 0, 32, 32}, 0, 5, &untouched.Port());
    icons.PlotIcon(1, SRect32{0, 0, 32, 32}, 0, 5, nullptr);
    for (std::int32_t v = 0; v < 40; v += 3) {
        for (std::int32_t h = 0; h < 40; h += 3) {
            ASSERT_TRUE(untouched.Is(h, v, RGBColor{0xFFFF, 0xFFFF, 0xFFFF})) << h << "," << v;
        }
    }

    // The headless port gets the icon too: blue inside, clear at the corner.
    CRasterDrawPort raster(SDimension32{40, 40});
    icons.PlotIcon(1, SRect32{0, 0, 32, 32}, 0, 5, &raster);
    const RGBColor centre = raster.GetPixel(20, 20);
    EXPECT_GT(centre.blue, 0xC000);
    EXPECT_LT(centre.red, 0x8000);
    EXPECT_EQ(raster.GetPixel(2, 2), (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
}

TEST(IconFactory, DrawsTheTurnArrowsOfTheRotationPopupAsTheModelsPlotter)
{
    // The pop-up draws its arrows through the installed plotter, so this comes before DrawAll.
    CQVIconFactory::Install();
    CRotatePopupWin popup({15, -15});
    popup.CalcGrid(SPoint32{0, 0});
    // Making the pixels also makes their port current, which is where DrawAll draws; CalcGrid must
    // run first to give the size.
    CToolkitPixels pixels(popup.GetWindowRect().Width(), popup.GetWindowRect().Height());
    popup.DrawAll();
    IconPlotter::Install(nullptr);
    // Each item's 16-pixel icon square holds blue pixels of its arrow.
    for (std::int32_t item : {0, 1}) {
        SRect32 cell;
        ASSERT_TRUE(popup.GetItemRect(item, cell));
        // Centres the 16-pixel square in the item's height; the same inset is used from the left.
        const std::int32_t inset = (popup.GetItemHeight() - 16) / 2;
        int blue = 0;
        for (std::int32_t v = cell.top + 1 + inset; v < cell.top + 1 + inset + 16; ++v) {
            for (std::int32_t h = 10 + inset; h < 10 + inset + 16; ++h) {
                QRgb p = pixels.Pixel(h, v);
                blue += qBlue(p) > 0xA0 && qRed(p) < 0x80 ? 1 : 0;
            }
        }
        // More than 20 of the square's 256 pixels is enough to tell an arrow from an empty square.
        EXPECT_GT(blue, 20) << item;
    }
}

TEST(SoundFactory, PlaysOneSoundAtATimeAndNothingWhenSoundsAreOff)
{
    CQVSoundFactory& sounds = CQVSoundFactory::Instance();
    for (std::int32_t id = 0; id < CQVSoundFactory::kSoundCount; ++id) {
        EXPECT_TRUE(sounds.IsLoaded(tQVSoundID(id))) << id;
    }
    // Without an audio device this is silence, and no failure.
    sounds.Play(kSndSnap);
    sounds.Play(kSndRotate);
    EXPECT_EQ(sounds.GetPlayingSound(), kSndRotate);

    // The files are 16-bit mono PCM.
    std::optional<CQVSoundFactory::SSound> snap = CQVSoundFactory::ReadWave(
        std::filesystem::path(std::getenv("QV_BUNDLE_DIR")) / "Sounds" / CQVSoundFactory::kSoundFiles[0]);
    ASSERT_TRUE(snap.has_value());
    EXPECT_EQ(snap->format.channelCount(), 1);
    EXPECT_EQ(snap->format.sampleFormat(), QAudioFormat::Int16);
    EXPECT_GT(snap->samples.size(), 1000);
    // A picture is no wave file, and the reader answers with an empty optional.
    EXPECT_FALSE(
        CQVSoundFactory::ReadWave(std::filesystem::path(std::getenv("QV_BUNDLE_DIR")) / "Icons" / "Padlock.png")
            .has_value());

    CQVSoundFactory::SetSoundsOnQuery([] { return false; });
    sounds.Play(kSndAbout);
    // Removes the query, so sounds are not left off for other tests.
    CQVSoundFactory::SetSoundsOnQuery({});
    EXPECT_EQ(sounds.GetPlayingSound(), kSndRotate);
}

TEST(MouseCursor, OwnCursorsCarryTheirHotSpotsAndThemeCursorsMapToQts)
{
    CQVMouseCursor& cursor = CQVMouseCursor::Instance();
    struct SCase
    {
        std::int16_t id;
        QPoint hotSpot;
    };
    for (const SCase& c : {SCase{224, {1, 14}}, SCase{213, {8, 8}}, SCase{205, {15, 8}}, SCase{209, {1, 8}}}) {
        cursor.SetColorCursor(c.id);
        EXPECT_EQ(cursor.GetCurrent().shape(), Qt::BitmapCursor) << c.id;
        EXPECT_EQ(cursor.GetCurrent().hotSpot(), c.hotSpot) << c.id;
        EXPECT_EQ(cursor.GetCurrent().pixmap().size(), QSize(16, 16)) << c.id;
    }
    // An unknown id falls back to the arrow. The cursor before it was a bitmap, so the arrow is a
    // real change.
    cursor.SetColorCursor(999);
    EXPECT_EQ(cursor.GetCurrent().shape(), Qt::ArrowCursor);

    // 99 is no known theme and also gives the arrow; it follows the forbidden cursor, so a call
    // that did nothing would fail.
    const std::pair<std::int32_t, Qt::CursorShape> themes[] = {
        {0, Qt::ArrowCursor},    {1, Qt::DragCopyCursor},   {4, Qt::IBeamCursor},
        {5, Qt::CrossCursor},    {7, Qt::WaitCursor},       {8, Qt::ClosedHandCursor},
        {9, Qt::OpenHandCursor}, {20, Qt::ForbiddenCursor}, {99, Qt::ArrowCursor}};
    for (const auto& [theme, shape] : themes) {
        cursor.SetThemeCursor(theme);
        EXPECT_EQ(cursor.GetCurrent().shape(), shape) << theme;
    }
}
