#include "ui/toolkit/dialogs/CAboutPane.h"

#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/framework/UTickCount.h"
#include "platform/qt/UQtImage.h"
#include "platform/system/Program.h"
#include "ui/toolkit/drawing/UTextDrawing.h"
#include "ui/toolkit/resources/ToolkitIds.h"

#include <QImage>
#include <QPainter>

namespace
{
// Sixtieths of a second to hundredths.
constexpr std::uint32_t kTicksPerSecond = 60;

constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kFrameGrey{0x8800, 0x8800, 0x8800};
constexpr RGBColor kDarkGrey{0x2000, 0x2000, 0x2000};
constexpr UTextDrawing::Justification kFlushRight = -1;

constexpr std::array<const char*, CAboutPane::kCreditCount> kCredits = {
    "Track geometry: the Quorvel team",
    "Worksheet canvas: the Quorvel team",
    "Track libraries: the library makers",
    "Flex tracks and their bends",
    "Joints, snapping and connections",
    "Layers and groups",
    "Grades, heights and helices",
    "The height profile",
    "The 3D view and its terrain",
    "Printing with assembly marks",
    "Image and interchange export",
    "Part lists and prices",
    "The stock of pieces",
    "The library editor Kitbench",
    "Turnout and crossing generators",
    "Polygon shapes and SVG import",
    "Library comparison",
    "Layout search metadata",
    "Preferences and their import",
    "The railset palette",
    "The toolbar and its icons",
    "The tape measure",
    "Connect with tracks",
    "Sample worksheets of a library",
    "English texts",
    "German texts",
    "Testing on many layouts",
    "Sounds and icons",
    "Qt, by its contributors",
    "Boost, by its contributors",
    "GoogleTest, by its contributors",
    "Every user who reported a fault",
    "Every user who sent a layout",
    "Every club that tried it out",
    "Thank you for planning with us",
};

std::filesystem::path LogoFile()
{
    return Program::BundleDir() / "Icons" / "QVLogo.png";
}
} // namespace

CAboutPane::CAboutPane(const SPaneInfo& paneInfo) : LPane(paneInfo)
{
    CalcLocalFrameRect(mFrame);
    PrepareBackground();
    mFontSize = UTextDrawing::GetThemeFontSize(kThemeLabelFont);
    mFontID = UTextDrawing::GetThemeFontID(kThemeLabelFont);
    mLastRedraw = Hundredths();
    StartRepeating();
}

CAboutPane::~CAboutPane()
{
    StopRepeating();
}

void CAboutPane::RegisterClass()
{
    URegistrar::RegisterPaneClass(class_ID, {}, [](const SResourceObject& object, const SCreateContext&) {
        return std::make_unique<CAboutPane>(object.paneInfo);
    });
}

const std::array<const char*, CAboutPane::kCreditCount>& CAboutPane::Credits()
{
    return kCredits;
}

std::optional<std::uint16_t> CAboutPane::BlendWeight(std::int32_t fadeStep)
{
    if (fadeStep >= 257 && fadeStep <= 511) {
        return std::nullopt;
    }
    const std::uint32_t step = static_cast<std::uint32_t>(fadeStep);
    return static_cast<std::uint16_t>(((fadeStep <= 254 ? ~step : step) * 256U) % 65536U);
}

std::uint32_t CAboutPane::Hundredths()
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(UTickCount::Now()) * 100U / kTicksPerSecond);
}

void CAboutPane::PrepareBackground()
{
    const QImage logo(QString::fromStdString(LogoFile().string()));
    CErr::CheckNull(logo.isNull() ? nullptr : &logo, __PRETTY_FUNCTION__, "Failed to fetch PICT (#kRes_pict_QVLogo)");
    const int width = std::max(1, mFrame.Width());
    const int height = std::max(1, mFrame.Height());
    QImage background(width, height, QImage::Format_RGB32);
    CErr::CheckNull(background.isNull() ? nullptr : &background, __PRETTY_FUNCTION__,
                    "Failed to create new LGWorld instance");
    background.fill(Qt::white);
    {
        QPainter painter(&background);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, width, height), logo);
    }
    mBackground = UQtImage::ToDrawImage(background);
}

void CAboutPane::SpendTime(const EventRecord&)
{
    const std::uint32_t now = Hundredths();
    if (now >= mLastRedraw + 1) {
        mLastRedraw = now;
        Refresh();
    }
}

void CAboutPane::DrawSelf()
{
    CalcLocalFrameRect(mFrame);
    IDrawPort* port = UDrawPort::Current();
    if (port == nullptr) {
        return;
    }
    port->RGBBackColor(kWhite);
    port->EraseRect(mFrame);

    // The credit line over the logo, the logo laid back over it while it fades.
    port->DrawImage(mBackground, mFrame);
    const std::int32_t right = mFrame.right;
    const std::int32_t bottom = mFrame.bottom;
    UTextDrawing::DrawTextAtPoint(kCredits[static_cast<std::size_t>(mCreditIndex)], right - 255, bottom - 5, mFontSize,
                                  mFontID, port, kBlack, false, 250, kFlushRight);
    if (const std::optional<std::uint16_t> weight = BlendWeight(mFadeStep)) {
        port->DrawImage(mBackground, mFrame, *weight / 65535.0);
    }

    // The frame and the fixed line.
    port->PenNormal();
    port->RGBForeColor(kFrameGrey);
    port->FrameRect(mFrame);
    UTextDrawing::DrawTextAtPoint(VKUStr::GetCStrFromIndString(txt_AboutFixedLine), right - 255, bottom - 20, mFontSize,
                                  mFontID, port, kDarkGrey, true, 250, kFlushRight);
    port->RGBForeColor(kBlack);

    mFadeStep += kFadeStep;
    if (mFadeStep >= kFadeCycle) {
        mFadeStep = 0;
        mCreditIndex = (mCreditIndex + 1) % kCreditCount;
    }
}
