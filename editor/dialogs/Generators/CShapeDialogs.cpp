/*
 * Connects the rectangle and line generators to their modal dialogs. In both, Show fills the
 * fields from the generator's stored values, Read collects them into a fresh set, and
 * CreateElement passes that set to Build, which fills the caller's element. The line dialog also
 * follows messages while it is open, to keep its picture in step with the chosen kind.
 */
#include "editor/dialogs/Generators/CShapeDialogs.h"

#include "editor/dialogs/Generators/CGeneratorDialog.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/LImageWell.h"
#include "platform/framework/LWindow.h"
#include "platform/system/Program.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <string>

using D = CGeneratorDialog;

bool CPolyDialog::CreateElement(LCommander* application, CMacroPoly& generator, CCompositeItemGeometry& element)
{
    // Build's result is the handler's result: false leaves the dialog open with the typed values
    // still in its fields.
    return UModalDialog::Run(
        kDialogID, application, [&](LWindow& dialog) { Show(dialog, generator.GetValues()); },
        [&](LWindow& dialog) { return generator.Build(Read(dialog), element); });
}

void CPolyDialog::Show(LWindow& dialog, const CMacroPoly::tValues& values)
{
    D::SetNumber(dialog, kWidth, values.width);
    D::SetNumber(dialog, kHeight, values.height);
    D::SetNumber(dialog, kCornerRadius, values.cornerRadius);
    D::SetOn(dialog, kRoundedCorners, values.roundedCorners);
}

CMacroPoly::tValues CPolyDialog::Read(LWindow& dialog)
{
    CMacroPoly::tValues values;
    values.width = D::Number(dialog, kWidth);
    values.height = D::Number(dialog, kHeight);
    // The radius is read even with rounded corners off; the generator gets both values and the
    // switch tells them apart.
    values.cornerRadius = D::Number(dialog, kCornerRadius);
    values.roundedCorners = D::IsOn(dialog, kRoundedCorners);
    return values;
}

bool CLineDialog::CreateElement(LCommander* application, CMacroLine& generator, CCompositeItemGeometry& element)
{
    return UModalDialog::Run(
        kDialogID, application,
        [&](LWindow& dialog) {
            Show(dialog, generator.GetValues());
            // Setting the radio buttons in Show sends no message, so the first picture has to be
            // drawn here; later ones come from the message handler below.
            ShowPicture(dialog, generator.GetValues().kind);
        },
        [&](LWindow& dialog) { return generator.Build(Read(dialog), AngleStep(dialog), element); },
        [](LWindow& dialog, MessageT message) {
            // The kinds are the pane IDs of their radio buttons, so a click's message can be
            // passed on as the kind itself.
            if (message == CMacroLine::kKindStraight || message == CMacroLine::kKindCurved) {
                ShowPicture(dialog, message);
            }
        });
}

void CLineDialog::Show(LWindow& dialog, const CMacroLine::tValues& values)
{
    D::SetNumber(dialog, kLength, values.length);
    D::SetNumber(dialog, kRadius, values.radius);
    D::SetNumber(dialog, kArcAngle, values.arcAngle);
    D::SetItem(dialog, kAngleStep, values.angleStepItem);
    // Curved stands last in the list, so a stored kind that is neither of the two turns it on,
    // matching Read, where all that isn't straight is curved.
    D::SetRadio(dialog, {CMacroLine::kKindStraight, CMacroLine::kKindCurved}, values.kind);
}

CMacroLine::tValues CLineDialog::Read(LWindow& dialog)
{
    CMacroLine::tValues values;
    values.length = D::Number(dialog, kLength);
    values.radius = D::Number(dialog, kRadius);
    values.arcAngle = D::Number(dialog, kArcAngle);
    values.angleStepItem = D::Item(dialog, kAngleStep);
    values.kind = D::IsOn(dialog, CMacroLine::kKindStraight) ? CMacroLine::kKindStraight : CMacroLine::kKindCurved;
    return values;
}

double CLineDialog::AngleStep(LWindow& dialog)
{
    return D::ItemNumber(dialog, kAngleStep).value_or(0.0);
}

void CLineDialog::ShowPicture(LWindow& dialog, SInt32 kind)
{
    // A missing pane and one that is no image well both give null, checked before the well is
    // used.
    auto* well = dynamic_cast<LImageWell*>(dialog.FindPaneByID(kCtrl_LineImgWell));
    CErr::CheckNull(well, __PRETTY_FUNCTION__, "kCtrl_LineImgWell not found");
    // One number serves twice: as the well's content and as the file name, so a picture number 500
    // would load Pictures/500.png from the bundle. A new kind needs an image named after its
    // number.
    const SInt32 picture = CMacroLine::PictureOf(kind);
    well->SetContentInfo(EImageWellContent::Picture, picture);
    // The pictures are images of the bundle, shown as the well's content.
    VKUPP::SetIconRef(&dialog, kCtrl_LineImgWell,
                      Program::BundleDir() / "Pictures" / (std::to_string(picture) + ".png"));
    well->Refresh();
}
