#pragma once

#include "app/AppFixture.h"

#include "output/Printing/tQVPrintOptions.h"
#include "output/Printing/UPrintClasses.h"
#include "ui/toolkit/printing/LPrintSetup.h"
#include "ui/toolkit/printing/UPrintService.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

// The application with the printout's classes, a print service answering every print with
// a PDF file in a folder of the test's own, and the poppler tools to read the file back.
class CPrintFixture : public CAppFixture
{
protected:
    void SetUp() override
    {
        CAppFixture::SetUp();
        UPrintClasses::RegisterClasses();
        char pattern[] = "/tmp/qv-print-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        mFolder = pattern;
        mPdf = mFolder / "out.pdf";
        mService = std::make_unique<CPdfFilePrintService>(mPdf);
        PrintService::Install(mService.get());
        Worksheet().Settings().showGrid = false;
    }

    void TearDown() override
    {
        PrintService::Install(nullptr);
        mService.reset();
        std::error_code error;
        std::filesystem::remove_all(mFolder, error);
        CAppFixture::TearDown();
    }

    // Paper of width x height printer dots at the resolution, without margins, printed into
    // a PDF file at that resolution.
    void UsePaper(int dpi, int widthDots, int heightDots)
    {
        LPrintSetup& spec = App().PrintSetup();
        SPageFormat format;
        format.widthMM = widthDots * 25.4 / dpi;
        format.heightMM = heightDots * 25.4 / dpi;
        format.marginLeftMM = format.marginTopMM = format.marginRightMM = format.marginBottomMM = 0.0;
        spec.SetPageFormat(format);
        spec.SetOfferedResolutions({{double(dpi), double(dpi)}});
    }

    // The print-settings dialog answering OK with the options at a zoom (dots per mm).
    void AnswerPrintSettings(double zoom, bool footline, bool omitEmpty, bool marks = false, bool twoMarks = false,
                             int pageNumbering = 1)
    {
        App().SetPrintSettingsDialog(
            [=](LCommander*, double& width, double& height, double, int, const SRect32&, tQVPrintOptions& options) {
                width = std::floor(width * zoom);
                height = std::floor(height * zoom);
                options.poZoom = zoom;
                options.poShowFootline = footline;
                options.poFootlineInfo = 1;
                options.poPageNumbering = pageNumbering;
                options.poOmitEmptyPages = omitEmpty;
                options.poAssemblyMarks = marks;
                options.poTwoAssemblyMarks = twoMarks;
                return true;
            });
    }

    // The standard output of a poppler tool, empty when it failed.
    static std::string Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            return std::string();
        }
        return process.readAllStandardOutput().toStdString();
    }

    int PdfPages() const
    {
        const std::string info = Run("pdfinfo", {QString::fromStdString(mPdf.string())});
        const auto at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }

    std::string PdfText(int page) const
    {
        return Run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout",
                                 QString::fromStdString(mPdf.string()), "-"});
    }

    // The page rendered in grey at the resolution.
    QImage PdfPage(int page, int dpi) const
    {
        const auto prefix = mFolder / ("page" + std::to_string(page));
        Run("pdftoppm",
            {"-r", QString::number(dpi), "-gray", "-singlefile", "-f", QString::number(page), "-l",
             QString::number(page), QString::fromStdString(mPdf.string()), QString::fromStdString(prefix.string())});
        return QImage(QString::fromStdString(prefix.string() + ".pgm"));
    }

    // The page rendered in colour at the resolution.
    QImage PdfPageInColour(int page, int dpi) const
    {
        const auto prefix = mFolder / ("colour" + std::to_string(page));
        Run("pdftoppm",
            {"-r", QString::number(dpi), "-singlefile", "-f", QString::number(page), "-l", QString::number(page),
             QString::fromStdString(mPdf.string()), QString::fromStdString(prefix.string())});
        return QImage(QString::fromStdString(prefix.string() + ".ppm"));
    }

    // A part of the page rendered in grey at the resolution: width x height pixels from
    // (x, y), in pixels at that resolution.
    QImage PdfPart(int page, int dpi, int x, int y, int width, int height) const
    {
        const auto prefix = mFolder / ("part" + std::to_string(page));
        Run("pdftoppm", {"-r", QString::number(dpi), "-gray", "-singlefile", "-f", QString::number(page), "-l",
                         QString::number(page), "-x", QString::number(x), "-y", QString::number(y), "-W",
                         QString::number(width), "-H", QString::number(height), QString::fromStdString(mPdf.string()),
                         QString::fromStdString(prefix.string())});
        return QImage(QString::fromStdString(prefix.string() + ".pgm"));
    }

    // The drawing the PDF file holds: its streams unpacked, one after another.
    std::string PdfContent() const
    {
        QFile file(QString::fromStdString(mPdf.string()));
        if (!file.open(QIODevice::ReadOnly)) {
            return std::string();
        }
        const QByteArray bytes = file.readAll();
        std::string content;
        for (qsizetype at = bytes.indexOf("stream"); at >= 0; at = bytes.indexOf("stream", at + 6)) {
            qsizetype start = at + 6;
            start += bytes.mid(start, 2) == "\r\n" ? 2 : bytes.at(start) == '\n' ? 1 : 0;
            const qsizetype end = bytes.indexOf("endstream", start);
            if (end < 0 || bytes.mid(at - 3, 3) == "end") {
                continue;
            }
            // qUncompress reads the size to expect first; it grows its buffer when that is short.
            QByteArray packed(4, '\0');
            packed[0] = 0x01;
            packed.append(bytes.mid(start, end - start));
            content += qUncompress(packed).toStdString();
        }
        return content;
    }

    // Below the grey level: 96 for what is painted black, more for lines a dot thin at the
    // printer's resolution, which the rendering at a lower one greys.
    static bool IsDark(const QImage& image, int x, int y, int level = 96)
    {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < level;
    }

    std::filesystem::path mFolder;
    std::filesystem::path mPdf;
    std::unique_ptr<CPdfFilePrintService> mService;
};
