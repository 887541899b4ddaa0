// The image export command from the zoom dialog to the file: the picture the canvas draws,
// read back by an independent reader in every format, the names it is written under, and
// what a refused or failed export leaves (an alert, no file, an old file as it was).
#include "app/ImageReadBack.h"
#include "app/PrefsDialogFixture.h"

#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "app/CImageExportCommand.h"
#include "app/Dialogs/CGraphicExportDialog.h"
#include "app/Dialogs/UZoomDialogs.h"
#include "output/Export/CGWorldToQTPicture.h"
#include "output/Export/CWorksheetToImageExporter.h"
#include "output/Export/ExportIds.h"
#include "output/URenderWorksheet.h"
#include "platform/framework/CSafeFileWriter.h"
#include "platform/qt/LGWorld.h"
#include "support/ElementBuilders.h"
#include "support/WorksheetFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ImageExportTesting
{
namespace fs = std::filesystem;
using Exporter = CWorksheetToImageExporter;
using Command = CImageExportCommand;

std::int32_t ItemOfPercent(int percent)
{
    for (std::int32_t item = 1; item <= UZoomDialogs::kPercentItems; ++item) {
        if (UZoomDialogs::PercentOfItem(item) == percent) {
            return item;
        }
    }
    return 0;
}

std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ImageExportTest : public CAppDialogFixture
{
protected:
    void SetUp() override
    {
        CAppDialogFixture::SetUp();
        CGraphicExportDialog::Instance().Reset();
        mFolder = fs::temp_directory_path() / ("qv-image-export-" + std::to_string(::getpid()));
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        Worksheet().SetWidthHeight(300, 200);
        Worksheet().Settings().showGrid = false;
        using namespace ElementBuilders;
        mRectangle = Add(*Rectangle(60.0, 40.0, 3), 40.0, 30.0);
        mCircle = Add(*Circle(25.0, 3), 200.0, 100.0);
        for (CDDItem* pane : {mRectangle, mCircle}) {
            pane->Deselect(1);
        }
        Script([] { return CGraphicExportDialog::Instance().GetDialog(); });
    }
    void TearDown() override
    {
        CSafeFileWriter::RedirectWritesForTesting({});
        CGraphicExportDialog::Instance().Reset();
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
        CAppDialogFixture::TearDown();
    }

    // The zoom dialog answered with the percentage, the save dialog with the file and format.
    void Answer(int percent, const fs::path& file, int formatIndex)
    {
        Do([percent](LWindow& dialog) {
            VKUPP::SetPopupItem(&dialog, UZoomDialogs::kZoomPopup, ItemOfPercent(percent), false);
        });
        ClickOn(900);
        CServiceRecorder::Instance().QueueChosenFile(file, formatIndex);
    }

    void Export() { Command(&Worksheet(), &App()).Export(); }

    // The worksheet as the canvas draws it at the zoom.
    QImage Reference(double zoom)
    {
        LGWorld world(SRect32{0, 0, int(200 * zoom), int(300 * zoom)});
        EXPECT_TRUE(URenderWorksheet::RenderWorksheetInGWorld(world, zoom));
        return world.GetImage().convertToFormat(QImage::Format_RGB32);
    }

    std::vector<fs::path> FilesInFolder() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(mFolder)) {
            files.push_back(entry.path().filename());
        }
        return files;
    }

    static std::vector<std::string> AlertTexts()
    {
        std::vector<std::string> texts;
        for (const auto& alert : Alerts()) {
            texts.push_back(alert.title + ": " + alert.text);
        }
        return texts;
    }
    static std::string Alert(STextKey text) { return Text300(ExportIds::kAlertTitle) + ": " + Text300(text); }
    // An alert about a file: it names the file and why it was not written.
    static std::string FileAlert(STextKey text, const fs::path& file, std::errc why)
    {
        return Text300(ExportIds::kAlertTitle) + ": " +
               VKUStr::FormatIndString(text, file.string().c_str(), std::make_error_code(why).message().c_str());
    }

    fs::path mFolder;
    CDDItem* mRectangle = nullptr;
    CDDItem* mCircle = nullptr;
};

TEST_F(ImageExportTest, EachFormatHoldsWhatTheCanvasDrawsAtTheChosenZoom)
{
    const QImage reference = Reference(2.0);
    ASSERT_EQ(reference.size(), QSize(600, 400));
    // Ink where the rectangle lies, none in the empty corner.
    EXPECT_NE(reference.pixel(80, 60) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(reference.pixel(580, 20) & 0xFFFFFF, 0xFFFFFFu);

    struct SCase
    {
        int format;
        const char* name;
        double meanTolerance;
    };
    const SCase cases[] = {{0, "Gfx_a.png", 0.0},
                           {1, "Gfx_a.jpg", 3.0},
                           {2, "Gfx_a.tif", 0.0},
                           {3, "Gfx_a.psd", 0.0},
                           {4, "Gfx_a.pct", 0.0}};
    for (const SCase& c : cases) {
        Answer(200, mFolder / c.name, c.format);
        Export();
        EXPECT_TRUE(Alerts().empty()) << c.name << ": " << (Alerts().empty() ? "" : Alerts()[0].text);
        const SImageReadBack read = SImageReadBack::Read(mFolder / c.name);
        ASSERT_TRUE(read.error.empty()) << c.name << ": " << read.error;
        ASSERT_EQ(read.width, 600) << c.name;
        ASSERT_EQ(read.height, 400) << c.name;
        int worst = 0;
        double mean = 0.0;
        read.Differences(reference, worst, mean);
        EXPECT_LE(mean, c.meanTolerance) << c.name;
        if (c.meanTolerance == 0.0) {
            EXPECT_EQ(worst, 0) << c.name;
        }
        // The rectangle stays dark and the corner white, JPEG too.
        EXPECT_LT(qGray(read.Pixel(80, 60)), qGray(reference.pixel(80, 60)) + 40) << c.name;
        EXPECT_GT(qGray(read.Pixel(580, 20)), 240) << c.name;
    }
    EXPECT_EQ(FilesInFolder().size(), 5u);
}

TEST_F(ImageExportTest, TheCanvasKeepsItsZoomAndScrollAndNothingStaysSelected)
{
    Worksheet().SetZoomFactor(1.5);
    mCanvas.ScrollImageTo(40, 30, false);
    const SPoint32 scroll = mCanvas.GetScrollPosition();
    mRectangle->Select(1);
    mCircle->Select(1);
    Answer(100, mFolder / "Gfx_b.png", 0);
    Export();
    ASSERT_TRUE(fs::exists(mFolder / "Gfx_b.png"));
    EXPECT_EQ(Worksheet().GetZoomFactor(), 1.5);
    EXPECT_EQ(mCanvas.GetScrollPosition().h, scroll.h);
    EXPECT_EQ(mCanvas.GetScrollPosition().v, scroll.v);
    EXPECT_FALSE(mRectangle->IsSelected());
    EXPECT_FALSE(mCircle->IsSelected());
}

TEST_F(ImageExportTest, TheNameIsFixedWhenChosenWithTheFormatsExtension)
{
    // The default name: the layout's without ".wkst", or the untitled name.
    EXPECT_EQ(Command(&Worksheet(), &App()).DefaultFileName(), "Gfx_Untitled Layout");
    const fs::path layout = mFolder / "Layout TP.wkst";
    ASSERT_TRUE(Worksheet().Save(&layout));
    EXPECT_EQ(Command(&Worksheet(), &App()).DefaultFileName(), "Gfx_Layout TP");

    struct SCase
    {
        const char* chosen;
        FourCharCode type;
        const char* written;
    };
    const SCase cases[] = {
        {"Gfx_Layout", CGWorldToQTPicture::kJPEG, "Gfx_Layout.jpg"},
        {"Gfx_Layout.jpg", CGWorldToQTPicture::kJPEG, "Gfx_Layout.jpg"},
        {"Gfx_Layout.JPG", CGWorldToQTPicture::kJPEG, "Gfx_Layout.JPG"},
        {"Gfx.v2", CGWorldToQTPicture::kPICT, "Gfx.v2.pct"},
        {"A name far longer than the thirty-one characters of old", CGWorldToQTPicture::kPSD,
         "A name far longer than the thirty-one characters of old.psd"},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(Exporter::SetFileExtension(mFolder / c.chosen, c.type), mFolder / c.written) << c.chosen;
    }

    // The extension is part of the name the save dialog answers with, before anything is written.
    Answer(100, mFolder / "Gfx_Layout", 1);
    Export();
    EXPECT_TRUE(fs::exists(mFolder / "Gfx_Layout.jpg"));
    EXPECT_FALSE(fs::exists(mFolder / "Gfx_Layout"));
    EXPECT_EQ(FilesInFolder().size(), 2u); // with the layout
    const auto saves = CServiceRecorder::Instance().EntriesOf("chooser");
    ASSERT_FALSE(saves.empty());
    EXPECT_EQ(saves.back().text.rfind("Gfx_Layout TP [png jpg tif psd pct]", 0), 0u) << saves.back().text;
}

TEST_F(ImageExportTest, ATooLargeImageIsRefusedBeforeTheFileIsAsked)
{
    // 7000 mm at 500 % are 35000 pixels; 4000 x 2500 mm at 500 % pass the size test.
    Worksheet().SetWidthHeight(7000, 100);
    Answer(500, mFolder / "big.png", 0);
    Export();
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{Alert(ExportIds::kTooLargeText)});
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("chooser").empty());
    EXPECT_TRUE(CServiceRecorder::Instance().TakeChosenFile().has_value()) << "the file was asked for";

    Worksheet().SetWidthHeight(4000, 2500);
    CServiceRecorder::Instance().Clear();
    Do([](LWindow& dialog) { VKUPP::SetPopupItem(&dialog, UZoomDialogs::kZoomPopup, ItemOfPercent(500), false); });
    ClickOn(900);
    Command exporter(&Worksheet(), &App());
    EXPECT_TRUE(exporter.AskForZoomFactor());
    EXPECT_EQ(exporter.GetWidth(), 20000);
    EXPECT_EQ(exporter.GetHeight(), 12500);
    EXPECT_TRUE(Alerts().empty());

    // Photoshop holds 30000 pixels a side: refused before anything is made.
    Exporter psd(&Worksheet(), {31000, 100, 5.0});
    EXPECT_FALSE(psd.ExportToFile(mFolder / "big.psd", CGWorldToQTPicture::kPSD));
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{Alert(ExportIds::kTooLargeText)});
    EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(ImageExportTest, AFailedExportLeavesNoFileAndAnOldFileAsItWas)
{
    // A folder that takes no file: the alert naming the file and why, no file, before
    // anything is drawn.
    mRectangle->Select(1);
    Exporter exporter(&Worksheet(), {300, 200, 1.0});
    const fs::path missing = mFolder / "missing" / "a.png";
    EXPECT_FALSE(exporter.ExportToFile(missing, CGWorldToQTPicture::kPNG));
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{
                                FileAlert(ExportIds::kCannotWriteText, missing, std::errc::no_such_file_or_directory)});
    EXPECT_TRUE(FilesInFolder().empty());
    EXPECT_TRUE(mRectangle->IsSelected());
    // A folder that is read-only (which the superuser writes all the same).
    if (::geteuid() != 0) {
        const fs::path readOnly = mFolder / "read-only";
        fs::create_directories(readOnly);
        fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
        CServiceRecorder::Instance().Clear();
        EXPECT_FALSE(exporter.ExportToFile(readOnly / "a.png", CGWorldToQTPicture::kPNG));
        EXPECT_EQ(AlertTexts(), std::vector<std::string>{FileAlert(ExportIds::kCannotWriteText, readOnly / "a.png",
                                                                   std::errc::permission_denied)});
        EXPECT_TRUE(fs::is_empty(readOnly));
        fs::permissions(readOnly, fs::perms::owner_all);
        fs::remove(readOnly);
    }

    // Writes that fail (a full disk): the old file stays byte for byte, nothing beside it.
    CServiceRecorder::Instance().Clear();
    const fs::path old = mFolder / "old.pct";
    {
        std::ofstream out(old, std::ios::binary);
        out << "the old picture";
    }
    CSafeFileWriter::RedirectWritesForTesting("/dev/full");
    for (FourCharCode type : {CGWorldToQTPicture::kPICT, CGWorldToQTPicture::kPNG}) {
        CServiceRecorder::Instance().Clear();
        EXPECT_FALSE(exporter.ExportToFile(old, type));
        EXPECT_EQ(AlertTexts(), std::vector<std::string>{
                                    FileAlert(ExportIds::kExportFailedText, old, std::errc::no_space_on_device)});
        EXPECT_EQ(Contents(old), "the old picture");
        EXPECT_EQ(FilesInFolder(), std::vector<fs::path>{"old.pct"});
    }
}
// The export draws the layout's elements itself: it needs no canvas and no window.
class ImageExportWithoutCanvasTest : public WorksheetFixture
{
};

TEST_F(ImageExportWithoutCanvasTest, TheLayoutIsDrawnFromItsElements)
{
    ASSERT_EQ(EData.edCanvas, nullptr);
    const fs::path folder = fs::temp_directory_path() / ("qv-image-export-alone-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    Worksheet().SetWidthHeight(300, 200);
    Worksheet().Settings().showGrid = false;
    Worksheet().SetZoomFactor(0.75);
    Add(*ElementBuilders::Rectangle(60.0, 40.0, 3), 40.0, 30.0)->Deselect(1);
    Add(*ElementBuilders::Circle(25.0, 3), 200.0, 100.0)->Deselect(1);

    const fs::path file = folder / "alone.png";
    EXPECT_TRUE(Exporter(&Worksheet(), {600, 400, 2.0}).ExportToFile(file, CGWorldToQTPicture::kPNG));
    EXPECT_TRUE(Alerts().empty());
    const SImageReadBack read = SImageReadBack::Read(file);
    ASSERT_TRUE(read.error.empty()) << read.error;
    ASSERT_EQ(read.width, 600);
    ASSERT_EQ(read.height, 400);
    // The rectangle's corner is inked, the empty corner white, and the circle is drawn.
    EXPECT_LT(qGray(read.Pixel(80, 60)), 128);
    EXPECT_GT(qGray(read.Pixel(580, 20)), 240);
    int circleInk = 0;
    for (int y = 100; y < 400; ++y) {
        for (int x = 300; x < 600; ++x) {
            circleInk += qGray(read.Pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(circleInk, 100);
    // As the canvas shows it: no edge along the worksheet's left and top.
    for (int x = 0; x < 600; x += 7) {
        EXPECT_GT(qGray(read.Pixel(x, 0)), 240) << x;
    }
    for (int y = 0; y < 400; y += 7) {
        EXPECT_GT(qGray(read.Pixel(0, y)), 240) << y;
    }
    // The layout's zoom and the painter are as they were.
    EXPECT_EQ(Worksheet().GetZoomFactor(), 0.75);
    EXPECT_EQ(C2DPainterIF::Instance()->GetTargetView(), nullptr);
    fs::remove_all(folder);
}
} // namespace ImageExportTesting
