#include "editor/dialogs/UDialogCommands.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "editor/app/App_QVE.h"
#include "editor/app/KitbenchIds.h"
#include "editor/dialogs/Align/CAlignIndividualDialog.h"
#include "editor/dialogs/Generators/CFindReplaceDialog.h"
#include "editor/dialogs/Generators/UGeneratorDialogs.h"
#include "editor/dialogs/Tools/CElementToolDialogs.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/Generators/CMacroLine.h"
#include "editor/model/Generators/CMacroPoly.h"
#include "foundation/VKUStr/VKUStr.h"

#include <memory>

namespace
{
// The rectangle and line generators of the running program.
struct SShapeGenerators
{
    CMacroPoly polygons;
    CMacroLine lines;
};

constexpr std::int32_t kPolygonScaleTool = 3;
} // namespace

void UDialogCommands::Changed(App_QVE& application, bool wasModified)
{
    application.RebuildElementList();
    application.UpdateAllDisplays();
    // A dialog may have set the flag itself; the application's own setter then still shows
    // the change in the window.
    CGlobalEdData::gdModified = wasModified;
    application.SetModified(true);
}

void UDialogCommands::FindReplace(App_QVE& application)
{
    const bool wasModified = CGlobalEdData::gdModified;
    if (CFindReplaceDialog::DoFindReplaceDialog(&application)) {
        Changed(application, wasModified);
    }
}

void UDialogCommands::ScaleElement(App_QVE& application)
{
    const bool wasModified = CGlobalEdData::gdModified;
    if (CGlobalEdData::gdActiveCIG != nullptr &&
        CElementScaleDialog::Execute(&application, *CGlobalEdData::gdActiveCIG)) {
        Changed(application, wasModified);
    }
}

void UDialogCommands::SimplifyElement(App_QVE& application)
{
    const bool wasModified = CGlobalEdData::gdModified;
    if (CGlobalEdData::gdActiveCIG != nullptr &&
        CElementSimplifyDialog::Execute(&application, *CGlobalEdData::gdActiveCIG)) {
        // A merged line is gone: the active component may have been it.
        CGlobalEdData::gdActiveBIG = nullptr;
        Changed(application, wasModified);
    }
}

void UDialogCommands::AlignIndividually(App_QVE& application)
{
    const bool wasModified = CGlobalEdData::gdModified;
    if (CAlignIndividualDialog::Instance().IndividualAlignOnJoints(&application, CGlobalEdData::gdActiveCIG)) {
        Changed(application, wasModified);
    }
}

void UDialogCommands::NewGeneratedElement(App_QVE& application, CommandT command)
{
    struct SNew
    {
        CommandT command;
        SInt32 type;
        STextKey name;
    };
    static constexpr SNew kNew[] = {
        {cmd_NewPolygon, CKBEMainWindow::kNewPolygon, txt_NewPolygonName},
        {cmd_NewCrossing, CKBEMainWindow::kNewCrossing, txt_NewCrossingName},
        {cmd_NewTurnout, CKBEMainWindow::kNewTurnout, txt_NewTurnoutName},
        {cmd_NewThreeWayTurnout, CKBEMainWindow::kNewThreeWayTurnout, txt_NewThreeWayName},
        {cmd_NewCurvedTurnout, CKBEMainWindow::kNewCurvedTurnout, txt_NewCurvedTurnoutName},
        {cmd_NewTurntable, CKBEMainWindow::kNewTurntable, txt_NewTurntableName},
        {cmd_NewTransferTable, CKBEMainWindow::kNewTransferTable, txt_NewTransferTableName},
    };
    for (const SNew& made : kNew) {
        if (made.command == command && application.Panes() != nullptr) {
            application.Panes()->CreateNewElement(made.type, VKUStr::GetCStrFromIndString(made.name));
            return;
        }
    }
}

void UDialogCommands::InstallGeneratorHooks(App_QVE& application, CKBEMainWindow::SHooks& hooks)
{
    auto generators = std::make_shared<SShapeGenerators>();
    App_QVE* app = &application;
    hooks.runGenerator = [app, generators](SInt32 type, CCompositeItemGeometry& first, CCompositeItemGeometry& second,
                                           bool& wantSecond) {
        return UGeneratorDialogs::RunGenerator(app, generators->polygons, type, first, second, wantSecond);
    };
    hooks.appendPolygon = [app, generators](CCompositeItemGeometry& element) {
        return UGeneratorDialogs::AppendPolygon(app, generators->polygons, element);
    };
    hooks.appendLine = [app, generators](CCompositeItemGeometry& element) {
        return UGeneratorDialogs::AppendLine(app, generators->lines, element);
    };
    hooks.polygonTool = [app, other = hooks.polygonTool](std::int32_t tool) {
        if (tool == kPolygonScaleTool) {
            auto* polygon = dynamic_cast<CPolyBIG*>(CGlobalEdData::gdActiveBIG);
            return polygon != nullptr && CPolyToolScaleDialog::Execute(app, *polygon);
        }
        return other && other(tool);
    };
}
