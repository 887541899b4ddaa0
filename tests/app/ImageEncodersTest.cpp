// The image export's writers read back by an independent reader (ImageMagick): every pixel
// of lossless formats exactly, JPEG within a tolerance.
#include "app/ImageReadBack.h"
#include "output/Export/CGWorldToQTPicture.h"
#include "output/Export/UImageEncoders.h"
#include "output/Export/UPackBits.h"
#include "platform/framework/CSafeFileWriter.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace ImageEncodersTesting
{
namespace fs = std::filesystem;

// Solid blocks, runs of two, noise (long literals) and a gradient: every path of the packing.
QImage TestImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int band = (x * 5) / width;
            QRgb colour = qRgb(255, 255, 255);
            switch (band) {
            case 0:
                colour = qRgb(200, 50, 20);
                break;
            case 1:
                colour = (x / 2) % 2 == 0 ? qRgb(10, 120, 240) : qRgb(250, 250, 0);
                break;
            case 2:
                colour = qRgb(int(random() & 0xFF), int(random() & 0xFF), int(random() & 0xFF));
                break;
            case 3:
                colour = qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
                break;
            default:
                break;
            }
            row[x] = colour;
        }
    }
    return image;
}

class ImageEncodersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = fs::temp_directory_path() / ("qv-image-encoders-" + std::to_string(::getpid()));
        fs::create_directories(mFolder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }

    OSErr Write(const fs::path& file, FourCharCode type, const QImage& image)
    {
        CSafeFileWriter writer(file);
        if (writer.File() == nullptr) {
            return ioErr;
        }
        const OSErr result = CGWorldToQTPicture(type, image).Export(writer.File());
        if (result != noErr) {
            writer.Abandon();
            return result;
        }
        return writer.Commit() ? ioErr : noErr;
    }

    // Every pixel, exactly or within the tolerance on average and at worst.
    static void Compare(const QImage& image, const SImageReadBack& read, const std::string& what, int meanTolerance = 0,
                        int worstTolerance = 0)
    {
        ASSERT_TRUE(read.error.empty()) << what << ": " << read.error;
        ASSERT_EQ(read.width, image.width()) << what;
        ASSERT_EQ(read.height, image.height()) << what;
        long long total = 0;
        int worst = 0;
        int reported = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb want = image.pixel(x, y);
                const QRgb got = read.Pixel(x, y);
                const int diff = std::max({std::abs(qRed(want) - qRed(got)), std::abs(qGreen(want) - qGreen(got)),
                                           std::abs(qBlue(want) - qBlue(got))});
                total += diff;
                worst = std::max(worst, diff);
                if (meanTolerance == 0 && diff != 0 && reported++ < 5) {
                    ADD_FAILURE() << what << ": pixel " << x << ',' << y << " is " << std::hex << got << ", not "
                                  << want;
                }
            }
        }
        EXPECT_LE(double(total) / (double(image.width()) * image.height()), meanTolerance) << what;
        if (worstTolerance > 0) {
            EXPECT_LE(worst, worstTolerance) << what;
        }
    }

    fs::path mFolder;
};

TEST_F(ImageEncodersTest, EveryFormatReadsBackAsWritten)
{
    const QImage image = TestImage(301, 53);
    struct SFormat
    {
        FourCharCode type;
        const char* name;
    };
    for (const SFormat& format :
         {SFormat{CGWorldToQTPicture::kPNG, "x.png"}, SFormat{CGWorldToQTPicture::kTIFF, "x.tif"},
          SFormat{CGWorldToQTPicture::kPSD, "x.psd"}, SFormat{CGWorldToQTPicture::kPICT, "x.pct"}}) {
        const fs::path file = mFolder / format.name;
        ASSERT_EQ(Write(file, format.type, image), noErr) << format.name;
        Compare(image, SImageReadBack::Read(file), format.name);
    }
}

TEST_F(ImageEncodersTest, JPEGKeepsTheColoursWithinATolerance)
{
    // Noise and stripes two pixels wide cannot survive JPEG: solid and smooth bands are compared.
    QImage image = TestImage(300, 40);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 60; x < 180; ++x) {
            image.setPixel(x, y, qRgb(90, 90, 90));
        }
    }
    const fs::path file = mFolder / "x.jpg";
    ASSERT_EQ(Write(file, CGWorldToQTPicture::kJPEG, image), noErr);
    const SImageReadBack read = SImageReadBack::Read(file);
    Compare(image, read, "x.jpg", 6);
    // Inside the solid block the colour itself.
    const QRgb solid = read.Pixel(30, 20);
    EXPECT_NEAR(qRed(solid), 200, 6);
    EXPECT_NEAR(qGreen(solid), 50, 6);
    EXPECT_NEAR(qBlue(solid), 20, 6);
}

TEST_F(ImageEncodersTest, APICTWiderThanOneStripAndOddWidthsReadBack)
{
    // 4095 pixels fit one strip; wider images go in several. Narrow strips count their rows'
    // bytes in one byte, and the widths where readers disagree about that get a wider map.
    for (int width : {1, 2, 3, 62, 63, 66, 67, 4095, 4096, 8300, 12285 + 64}) {
        const QImage image = TestImage(width, 4);
        const fs::path file = mFolder / ("w" + std::to_string(width) + ".pct");
        ASSERT_EQ(Write(file, CGWorldToQTPicture::kPICT, image), noErr) << width;
        Compare(image, SImageReadBack::Read(file), file.filename().string());
    }
}

TEST_F(ImageEncodersTest, ThePICTHeaderIsVersionTwoAfterFiveHundredTwelveZeros)
{
    const fs::path file = mFolder / "h.pct";
    ASSERT_EQ(Write(file, CGWorldToQTPicture::kPICT, TestImage(20, 10)), noErr);
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 560u);
    EXPECT_EQ(std::count(bytes.begin(), bytes.begin() + 512, 0), 512);
    // Size (low 16 bits of what follows the header), frame, version 2, extended header.
    EXPECT_EQ((bytes[512] << 8 | bytes[513]), int((bytes.size() - 512) & 0xFFFF));
    const std::vector<unsigned char> frame{0, 0, 0, 0, 0, 10, 0, 20, 0x00, 0x11, 0x02, 0xFF, 0x0C, 0x00, 0xFF, 0xFE};
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), bytes.begin() + 514));
    EXPECT_EQ(bytes[bytes.size() - 2], 0x00);
    EXPECT_EQ(bytes[bytes.size() - 1], 0xFF);
}

TEST_F(ImageEncodersTest, PhotoshopRefusesMoreThanThirtyThousandPixelsAndLeavesTheOldFile)
{
    const fs::path file = mFolder / "big.psd";
    {
        std::ofstream old(file, std::ios::binary);
        old << "old bytes";
    }
    EXPECT_EQ(Write(file, CGWorldToQTPicture::kPSD, QImage(30001, 1, QImage::Format_RGB32)), paramErr);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "old bytes");
    EXPECT_EQ(std::distance(fs::directory_iterator(mFolder), fs::directory_iterator()), 1);
}

TEST(PackBits, PacksNoLongerThanOneByteIn128AndUnpacksToTheSame)
{
    std::mt19937 random(3);
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {}, {5}, {1, 1}, {1, 2, 2, 3, 3, 4}, std::vector<std::uint8_t>(300, 9), std::vector<std::uint8_t>(129, 4),
    };
    std::vector<std::vector<std::uint8_t>> all = inputs;
    std::vector<std::uint8_t> noise(1000);
    for (auto& b : noise) {
        b = std::uint8_t(random());
    }
    all.push_back(noise);
    std::vector<std::uint8_t> pairs;
    for (int i = 0; i < 500; ++i) {
        pairs.push_back(std::uint8_t(i / 2)); // runs of two only: must not grow
    }
    all.push_back(pairs);
    for (const auto& input : all) {
        std::vector<std::uint8_t> packed;
        UPackBits::Pack(input.data(), input.size(), packed);
        EXPECT_LE(packed.size(), UPackBits::MaxPackedSize(input.size())) << input.size();
        std::vector<std::uint8_t> unpacked;
        ASSERT_TRUE(UPackBits::Unpack(packed.data(), packed.size(), input.size(), unpacked)) << input.size();
        EXPECT_EQ(unpacked, input);
    }
    std::vector<std::uint8_t> packed;
    UPackBits::Pack(std::vector<std::uint8_t>(300, 9).data(), 300, packed);
    EXPECT_EQ(packed.size(), 6u); // 128 + 128 + 44
}
} // namespace ImageEncodersTesting
