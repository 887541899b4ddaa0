#include "editor/dialogs/Tools/CElementToolDialogs.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "editor/dialogs/Generators/CGeneratorDialog.h"
#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/model/CElementScale.h"
#include "editor/model/CElementSimplify.h"
#include "editor/model/CPolyToolScale.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LWindow.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

using D = CGeneratorDialog;

bool CElementScaleDialog::Execute(LCommander* application, CCompositeItemGeometry& element)
{
    CElementScale& tool = CElementScale::Instance();
    tool.Begin(element);
    bool ended = false;
    const bool ok = UModalDialog::Run(
        kDialogID, application,
        [&](LWindow& dialog) {
            const double scale = URailConstants::GetModelScale(element.GetModelScale());
            VKUPP::SetLStaticTextValue(&dialog, kScaleText,
                                       VKUStr::FormatIndString(txt_PrototypeScale, scale > 0.0 ? 1.0 / scale : 1.0));
            ShowFields(dialog, 0);
        },
        [&](LWindow&) {
            ended = true;
            return tool.End(true);
        },
        [&](LWindow& dialog, MessageT message) {
            switch (message) {
            case kWidth:
                if (tool.WidthEdited(D::Number(dialog, kWidth))) {
                    ShowFields(dialog, kWidth);
                }
                break;
            case kHeight:
                if (tool.HeightEdited(D::Number(dialog, kHeight))) {
                    ShowFields(dialog, kHeight);
                }
                break;
            case kFactor:
                if (tool.FactorEdited(D::Number(dialog, kFactor))) {
                    ShowFields(dialog, kFactor);
                }
                break;
            case kModelMode:
            case kPrototypeMode:
                tool.SetPrototypeMode(message == kPrototypeMode);
                ShowFields(dialog, 0);
                break;
            default:
                break;
            }
        });
    if (!ended) {
        tool.End(false);
    }
    return ok;
}

void CElementScaleDialog::ShowFields(LWindow& dialog, PaneIDT except)
{
    const CElementScale& tool = CElementScale::Instance();
    const CElementScale::tFields fields = tool.Fields();
    D::SetRadio(dialog, {kModelMode, kPrototypeMode}, tool.GetPrototypeMode() ? kPrototypeMode : kModelMode);
    if (except != kWidth) {
        D::SetNumber(dialog, kWidth, fields.width);
    }
    if (except != kHeight) {
        D::SetNumber(dialog, kHeight, fields.height);
    }
    if (except != kFactor) {
        D::SetNumber(dialog, kFactor, fields.factor);
    }
}

bool CElementSimplifyDialog::Execute(LCommander* application, CCompositeItemGeometry& element)
{
    CElementSimplify& tool = CElementSimplify::Instance();
    return UModalDialog::Run(
        kDialogID, application, [&](LWindow& dialog) { D::SetOn(dialog, kMergeLines, tool.GetMergeLines()); },
        [&](LWindow&) { return tool.End(true, element); },
        [&](LWindow& dialog, MessageT message) {
            if (message == kMergeLines) {
                tool.SetMergeLines(D::IsOn(dialog, kMergeLines));
            }
        });
}

bool CPolyToolScaleDialog::Execute(LCommander* application, CPolyBIG& polygon)
{
    CPolyToolScale& tool = CPolyToolScale::Instance();
    return UModalDialog::Run(
        kDialogID, application,
        [&](LWindow& dialog) {
            D::SetNumber(dialog, kFactor, tool.GetFactor());
            D::SetOn(dialog, kMovePosition, tool.GetMovePosition());
        },
        [&](LWindow& dialog) {
            return tool.Apply(polygon, D::Number(dialog, kFactor), D::IsOn(dialog, kMovePosition));
        });
}
