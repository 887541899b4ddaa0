/*
 * Wraps a QPrinter: it sets and reads back the page format, saves it as a block of bytes, and runs
 * a print job page by page. The printer itself holds the paper, margins and printer name, so
 * GetPageFormat tells what the printer took and not what was asked. A job goes BeginDocument, then
 * BeginPage and EndPage for each page, then EndDocument. BeginPage makes a drawing port on the
 * shared painter and sets it as the current one; EndPage puts the earlier port back. Failures in a
 * job leave kGeneralError in mError.
 */
#include "ui/toolkit/printing/LPrintSetup.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/StColorPenState.h"
#include "platform/qt/CQtDrawPort.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::uint8_t kMagic[4] = {'Q', 'V', 'P', 'F'};
constexpr std::uint16_t kBlockVersion = 1;
// Longest printer name kept, in bytes of UTF-8.
constexpr std::size_t kMaxPrinterName = 1024;
// Sizes and margins in micrometres; nothing of paper is larger than this.
constexpr std::int32_t kMaxMicrometres = 10'000'000;

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(std::uint8_t(value >> 8));
    out.push_back(std::uint8_t(value));
}

void PutI32(std::vector<std::uint8_t>& out, std::int32_t value)
{
    // 210000 is 0x00033450 and goes out as 00 03 34 50, highest byte first.
    const auto u = std::uint32_t(value);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(std::uint8_t(u >> shift));
    }
}

std::int32_t Micrometres(double millimetres)
{
    // Rounding keeps a product such as 215899.9999 at 215900, where a plain cast would cut it to
    // 215899.
    return std::int32_t(std::lround(millimetres * 1000.0));
}

// Reads big-endian fields and tells when the block ran out.
class CBlockReader
{
public:
    explicit CBlockReader(const std::vector<std::uint8_t>& block) : mBlock(block) {}

    // mAt never passes the block's size, so the subtraction cannot wrap round, as mAt + count
    // might.
    bool Has(std::size_t count) const { return mBlock.size() - mAt >= count; }
    // Past the end this gives 0 and clears mOk for good, so a caller can read all fields and ask
    // Ok once.
    std::uint8_t U8() { return Has(1) ? mBlock[mAt++] : Fail(); }
    std::uint16_t U16()
    {
        // The high byte gets its own statement because C++ does not fix which side of | is
        // evaluated first.
        const std::uint16_t high = U8();
        return std::uint16_t((high << 8) | U8());
    }
    std::int32_t I32()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | U8();
        }
        return std::int32_t(value);
    }
    std::string Bytes(std::size_t count)
    {
        if (!Has(count)) {
            Fail();
            return std::string();
        }
        std::string text(reinterpret_cast<const char*>(mBlock.data() + mAt), count);
        mAt += count;
        return text;
    }
    bool Ok() const { return mOk; }
    bool AtEnd() const { return mAt == mBlock.size(); }

private:
    std::uint8_t Fail()
    {
        mOk = false;
        return 0;
    }

    const std::vector<std::uint8_t>& mBlock;
    std::size_t mAt = 0;
    bool mOk = true;
};

// The largest page a PDF holds: 14,400 units of 1/72 inch a side.
constexpr double kLargestPdfPagePoints = 14400.0;
// No line prints thinner than this.
constexpr double kThinnestLineMM = 0.1;
// Sizes that differ by less than this (in points) are the same paper.
constexpr double kSamePaperPoints = 1.0;

bool IsPdf(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat;
}

// SRect32 is filled as top, left, bottom, right. The casts cut towards zero, so -118.6 becomes
// -118.
SRect32 ToRect32(const QRectF& r)
{
    // Truncated, as the old page rectangles were.
    return SRect32{std::int32_t(r.top()), std::int32_t(r.left()), std::int32_t(r.bottom()), std::int32_t(r.right())};
}
} // namespace

LPrintSetup::LPrintSetup() : mPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    SetDefaultPageFormat();
}

LPrintSetup::~LPrintSetup()
{
    if (IsDocumentOpen()) {
        EndDocument();
    }
}

void LPrintSetup::SetJobName(const std::string& name)
{
    mPrinter->setDocName(QString::fromStdString(name));
}

void LPrintSetup::GetPageRange(int& outFirst, int& outLast) const
{
    outFirst = 0;
    outLast = 0;
    // 0 and 0 stand for no page range. A range from 5 to 3 comes out as 5 to 5.
    if (mPrinter->printRange() == QPrinter::PageRange && mPrinter->fromPage() > 0) {
        outFirst = mPrinter->fromPage();
        outLast = std::max(mPrinter->toPage(), mPrinter->fromPage());
    }
}

void LPrintSetup::SetDefaultPageFormat()
{
    SPageFormat format;
    format.printerName = IsPdf(*mPrinter) ? std::string() : mPrinter->printerName().toStdString();
    SetPageFormat(format);
}

SPageFormat LPrintSetup::GetPageFormat() const
{
    const QPageLayout layout = mPrinter->pageLayout();
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    SPageFormat format;
    format.widthMM = size.width();
    format.heightMM = size.height();
    format.landscape = layout.orientation() == QPageLayout::Landscape;
    format.marginLeftMM = margins.left();
    format.marginTopMM = margins.top();
    format.marginRightMM = margins.right();
    format.marginBottomMM = margins.bottom();
    format.printerName = IsPdf(*mPrinter) ? std::string() : mPrinter->printerName().toStdString();
    return format;
}

void LPrintSetup::SetPageFormat(const SPageFormat& format)
{
    // The printer comes first because the layout below is checked against its limits. An empty or
    // unknown name leaves the present printer in place.
    if (!format.printerName.empty()) {
        const QString printerName = QString::fromStdString(format.printerName);
        if (!QPrinterInfo::printerInfo(printerName).isNull()) {
            mPrinter->setPrinterName(printerName);
        }
    }
    const QSizeF size(format.widthMM, format.heightMM);
    // A known paper keeps its name for the printer.
    const QPageSize::PageSizeId id = QPageSize::id(size, QPageSize::Millimeter, QPageSize::FuzzyMatch);
    const QPageSize pageSize = id != QPageSize::Custom && QPageSize(id).size(QPageSize::Millimeter) == size
                                   ? QPageSize(id)
                                   : QPageSize(size, QPageSize::Millimeter);
    const QMarginsF margins(format.marginLeftMM, format.marginTopMM, format.marginRightMM, format.marginBottomMM);
    const QPageLayout layout(pageSize, format.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                             QPageLayout::Millimeter);
    // On refusal the paper and orientation still go in, so GetPageFormat can then report other
    // margins than those asked for.
    if (!mPrinter->setPageLayout(layout)) {
        // The printer's minimum margins are larger: its own margins then.
        mPrinter->setPageSize(pageSize);
        mPrinter->setPageOrientation(layout.orientation());
    }
}

// Expects SetPageFormat to have run with this format: a printer now set to another paper gives
// false.
bool LPrintSetup::TakesPaper(const SPageFormat& format) const
{
    const QSizeF asked =
        QPageSize(QSizeF(format.widthMM, format.heightMM), QPageSize::Millimeter).size(QPageSize::Point);
    const auto same = [](const QSizeF& a, const QSizeF& b) {
        return std::fabs(a.width() - b.width()) < kSamePaperPoints &&
               std::fabs(a.height() - b.height()) < kSamePaperPoints;
    };
    const auto within = [](const QSizeF& size, const QSizeF& least, const QSizeF& most) {
        return size.width() >= least.width() - kSamePaperPoints && size.height() >= least.height() - kSamePaperPoints &&
               size.width() <= most.width() + kSamePaperPoints && size.height() <= most.height() + kSamePaperPoints;
    };
    if (!(asked.width() > 0.0 && asked.height() > 0.0) ||
        !same(mPrinter->pageLayout().pageSize().size(QPageSize::Point), asked)) {
        return false;
    }
    if (IsPdf(*mPrinter)) {
        // 14400 points are 200 inches or 5080 mm, so a paper the page setup dialog takes, up to
        // 10000 mm, can still be refused here.
        return asked.width() <= kLargestPdfPagePoints && asked.height() <= kLargestPdfPagePoints;
    }
    const QPrinterInfo info(*mPrinter);
    if (info.isNull()) {
        return true; // nothing known of its papers: as the printer took it
    }
    // A listed paper passes at once; otherwise the printer must support custom sizes, and the size
    // must then lie between its limits, or pass when a limit is not known.
    const QList<QPageSize> papers = info.supportedPageSizes();
    for (const QPageSize& paper : papers) {
        if (same(paper.size(QPageSize::Point), asked)) {
            return true;
        }
    }
    if (!info.supportsCustomPageSizes()) {
        return false;
    }
    const QPageSize least = info.minimumPhysicalPageSize();
    const QPageSize most = info.maximumPhysicalPageSize();
    return !least.isValid() || !most.isValid() ||
           within(asked, least.size(QPageSize::Point), most.size(QPageSize::Point));
}

std::vector<std::uint8_t> LPrintSetup::FlattenPageFormat() const
{
    const SPageFormat format = GetPageFormat();
    // The block is 33 bytes plus the name: 4 of magic, 2 of version, 8 of paper, 1 of orientation,
    // 16 of margins, 2 of name length. UnflattenPageFormat reads the fields in this same order, so
    // the two must change together.
    std::vector<std::uint8_t> block(std::begin(kMagic), std::end(kMagic));
    PutU16(block, kBlockVersion);
    PutI32(block, Micrometres(format.widthMM));
    PutI32(block, Micrometres(format.heightMM));
    block.push_back(format.landscape ? 1 : 0);
    PutI32(block, Micrometres(format.marginLeftMM));
    PutI32(block, Micrometres(format.marginTopMM));
    PutI32(block, Micrometres(format.marginRightMM));
    PutI32(block, Micrometres(format.marginBottomMM));
    // A cut name could match another printer or none, so a name that is too long is dropped whole;
    // on reading, an empty name keeps the printer in use.
    const std::string name = format.printerName.size() <= kMaxPrinterName ? format.printerName : std::string();
    PutU16(block, std::uint16_t(name.size()));
    block.insert(block.end(), name.begin(), name.end());
    return block;
}

bool LPrintSetup::UnflattenPageFormat(const std::vector<std::uint8_t>& block)
{
    // The fields are all read before the first test; a short block gives zeros and fails on Ok.
    CBlockReader in(block);
    const std::string magic = in.Bytes(4);
    const std::uint16_t version = in.U16();
    const std::int32_t width = in.I32();
    const std::int32_t height = in.I32();
    const std::uint8_t landscape = in.U8();
    std::int32_t margins[4];
    for (std::int32_t& margin : margins) {
        margin = in.I32();
    }
    const std::uint16_t nameLength = in.U16();
    const std::string name = in.Bytes(nameLength);
    const auto inRange = [](std::int32_t value, std::int32_t least) {
        return value >= least && value <= kMaxMicrometres;
    };
    // Paper must be 1000 to 10,000,000 micrometres a side, 1 mm to 10 m; AtEnd refuses bytes after
    // the name.
    bool ok = in.Ok() && in.AtEnd() && magic == std::string(std::begin(kMagic), std::end(kMagic)) &&
              version == kBlockVersion && landscape <= 1 && inRange(width, 1000) && inRange(height, 1000) &&
              nameLength <= kMaxPrinterName;
    for (std::int32_t margin : margins) {
        ok = ok && inRange(margin, 0);
    }
    // Margins that leave no printable area are damage too.
    ok = ok && std::int64_t(margins[0]) + margins[2] < width && std::int64_t(margins[1]) + margins[3] < height;
    // A bad block still changes the setup: it goes back to the default format and does not keep
    // the one before.
    if (!ok) {
        SetDefaultPageFormat();
        return false;
    }
    SPageFormat format;
    format.widthMM = width / 1000.0;
    format.heightMM = height / 1000.0;
    format.landscape = landscape != 0;
    format.marginLeftMM = margins[0] / 1000.0;
    format.marginTopMM = margins[1] / 1000.0;
    format.marginRightMM = margins[2] / 1000.0;
    format.marginBottomMM = margins[3] / 1000.0;
    format.printerName = name;
    SetPageFormat(format);
    return true;
}

std::vector<std::pair<double, double>> LPrintSetup::GetPrinterResolutions() const
{
    if (!mOfferedResolutions.empty()) {
        return mOfferedResolutions;
    }
    std::vector<std::pair<double, double>> resolutions;
    if (IsPdf(*mPrinter)) {
        resolutions.emplace_back(kPdfResolution, kPdfResolution);
        return resolutions;
    }
    // The printing system names square resolutions only.
    for (int dpi : mPrinter->supportedResolutions()) {
        resolutions.emplace_back(dpi, dpi);
    }
    return resolutions;
}

void LPrintSetup::SetResolution(int dotsPerInch)
{
    if (dotsPerInch > 0) {
        mPrinter->setResolution(dotsPerInch);
    }
}

int LPrintSetup::GetResolution() const
{
    return mPrinter->resolution();
}

SRect32 LPrintSetup::GetAdjustedPaperRect() const
{
    const QRectF paper = mPrinter->paperRect(QPrinter::DevicePixel);
    const QRectF page = mPrinter->pageRect(QPrinter::DevicePixel);
    // Moves the origin to the corner of the printable area: with that corner at dot 100, 150 the
    // paper starts at -100, -150.
    return ToRect32(paper.translated(-page.left(), -page.top()));
}

SRect32 LPrintSetup::GetAdjustedPageRect() const
{
    const QRectF page = mPrinter->pageRect(QPrinter::DevicePixel);
    return ToRect32(QRectF(0.0, 0.0, page.width(), page.height()));
}

bool LPrintSetup::BeginDocument()
{
    if (IsDocumentOpen()) {
        return true;
    }
    // The painter goes into mPainter only once it has begun, so a failure leaves mPainter as it
    // was.
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(mPrinter.get())) {
        mError = kGeneralError;
        return false;
    }
    mPainter = std::move(painter);
    mPagesBegun = 0;
    mError = kNoError;
    return true;
}

IDrawPort* LPrintSetup::BeginPage()
{
    if (!IsDocumentOpen()) {
        mError = kGeneralError;
        return nullptr;
    }
    // The painter begins on the first page by itself.
    if (mPagesBegun > 0 && !mPrinter->newPage()) {
        mError = kGeneralError;
        return nullptr;
    }
    // Counted only after newPage succeeded. From here EndPage must run before the next BeginPage,
    // or mSavedPort would be overwritten with this page's own port.
    ++mPagesBegun;
    mPainter->save();
    // Rectangles are filled as whole dots, which a PDF keeps exactly without smoothing.
    mPainter->setRenderHint(QPainter::Antialiasing, false);
    // The port's thinnest line is then set in whole dots: at 600 dpi 0.1 x 600 / 25.4 is 2.36,
    // rounded up to 3. Taking off 1e-9 keeps an exact 1, as at 254 dpi, from being rounded up to 2
    // by a tiny excess.
    mPort = std::make_unique<CQtDrawPort>(*mPainter, CQtDrawPort::EFills::kThroughPainter);
    // Areas go as shapes, one each; a line of one pixel on the screen would be a dot on
    // paper, too thin to see on a template to lay track on: whole dots of the thinnest line.
    mPort->DrawAsPaths(std::ceil(kThinnestLineMM * mPrinter->resolution() / 25.4 - 1e-9));
    // Every page starts from the same pen and colours, whatever the page before left.
    StColorPenState::Normalize(*mPort);
    mSavedPort = UDrawPort::Current();
    UDrawPort::SetCurrent(mPort.get());
    return mPort.get();
}

void LPrintSetup::EndPage()
{
    // Without an open page this does nothing, so EndDocument can call it every time.
    if (!mPort) {
        return;
    }
    // Order matters: the port is flushed while the painter still has the page's state, and the
    // current port is switched back before mPort is destroyed, so UDrawPort does not point to a
    // dead one.
    mPort->Flush();
    UDrawPort::SetCurrent(mSavedPort);
    mSavedPort = nullptr;
    mPort.reset();
    mPainter->restore();
}

bool LPrintSetup::EndDocument()
{
    EndPage();
    // No open document is answered with false but leaves mError alone.
    if (!mPainter) {
        return false;
    }
    const bool ended = mPainter->end();
    // Dropped even when ending failed, so no old painter is left over for the next document.
    mPainter.reset();
    if (!ended) {
        mError = kGeneralError;
    }
    return ended;
}
