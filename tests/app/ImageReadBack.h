#pragma once

// Images read back by an independent reader, ImageMagick (scripts/install-deps.sh installs
// it): the size and the pixels as RGB bytes.
#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

struct SImageReadBack
{
    int width = 0;
    int height = 0;
    QByteArray rgb;
    std::string error; // empty when the reader read it

    QRgb Pixel(int x, int y) const
    {
        const auto* p = reinterpret_cast<const unsigned char*>(rgb.constData()) + (std::size_t(y) * width + x) * 3;
        return qRgb(p[0], p[1], p[2]);
    }

    // The largest difference of a component over all pixels from the image's, and their mean.
    void Differences(const QImage& image, int& worst, double& mean) const
    {
        long long total = 0;
        worst = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb want = image.pixel(x, y);
                const QRgb got = Pixel(x, y);
                const int diff = std::max({std::abs(qRed(want) - qRed(got)), std::abs(qGreen(want) - qGreen(got)),
                                           std::abs(qBlue(want) - qBlue(got))});
                total += diff;
                worst = std::max(worst, diff);
            }
        }
        mean = double(total) / std::max(1.0, double(image.width()) * image.height());
    }

    static std::string Run(const QString& program, const QStringList& args, QByteArray& output)
    {
        QProcess process;
        process.start(program, args);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            return (program + " " + args.join(' ') + ": " + QString::fromLocal8Bit(process.readAllStandardError()))
                .toStdString();
        }
        output = process.readAllStandardOutput();
        return {};
    }

    static SImageReadBack Read(const std::filesystem::path& file)
    {
        SImageReadBack read;
        const QString convert = QStandardPaths::findExecutable("convert");
        const QString identify = QStandardPaths::findExecutable("identify");
        if (convert.isEmpty() || identify.isEmpty()) {
            read.error = "ImageMagick is not installed (scripts/install-deps.sh installs it)";
            return read;
        }
        const QString name = QString::fromStdString(file.string());
        QByteArray size;
        read.error = Run(identify, {"-format", "%w %h", name}, size);
        if (!read.error.empty()) {
            return read;
        }
        const QList<QByteArray> parts = size.trimmed().split(' ');
        if (parts.size() != 2) {
            read.error = "identify said " + size.toStdString();
            return read;
        }
        read.width = parts[0].toInt();
        read.height = parts[1].toInt();
        read.error = Run(convert, {name, "-depth", "8", "rgb:-"}, read.rgb);
        if (read.error.empty() && read.rgb.size() != qsizetype(read.width) * read.height * 3) {
            read.error = "convert gave " + std::to_string(read.rgb.size()) + " bytes";
        }
        return read;
    }
};
