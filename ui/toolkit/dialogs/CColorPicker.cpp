#include "ui/toolkit/dialogs/CColorPicker.h"

#include "platform/framework/IEventLoop.h"

#include <QColorDialog>

std::optional<RGBColor> CHeadlessColorPicker::PickColor(const RGBColor& color, const std::string& prompt)
{
    ++mCalls;
    mLastShown = color;
    return std::exchange(mNext, std::nullopt);
}

std::optional<RGBColor> CQtColorPicker::PickColor(const RGBColor& color, const std::string& prompt)
{
    QColorDialog dialog(QColor::fromRgba64(color.red, color.green, color.blue));
    dialog.setWindowTitle(QString::fromStdString(prompt));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Modal to the whole program, shown rather than opened: open makes a dialog modal to a parent
    // window, and this one has none, so the windows behind it took clicks and keys meanwhile.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    EventLoop::Get().RunModal([&dialog] { return !dialog.isVisible(); });
    if (dialog.isVisible()) {
        // The loop ran out (a test's script, or the program is quitting): cancelled.
        dialog.reject();
        return std::nullopt;
    }
    if (dialog.result() != QDialog::Accepted) {
        return std::nullopt;
    }
    QRgba64 chosen = dialog.selectedColor().rgba64();
    return RGBColor{chosen.red(), chosen.green(), chosen.blue()};
}

CColorPicker::CColorPicker(const RGBColor& color) : mColor(color)
{
    if (std::optional<RGBColor> chosen = ColorPickerService::Get().PickColor(color, std::string())) {
        mColor = *chosen;
        mChosen = true;
    }
}

void RGBColorToFloatRGBA(float outRGBA[4], const RGBColor& color)
{
    outRGBA[0] = float(color.red) / 65535.0F;
    outRGBA[1] = float(color.green) / 65535.0F;
    outRGBA[2] = float(color.blue) / 65535.0F;
    outRGBA[3] = 1.0F;
}
