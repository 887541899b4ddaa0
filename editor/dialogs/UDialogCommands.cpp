#include "editor/dialogs/UDialogCommands.h"

#include "editor/app/App_QVE.h"
#include "editor/dialogs/Align/CAlignIndividualDialog.h"
#include "editor/dialogs/Generators/CFindReplaceDialog.h"
#include "editor/dialogs/Tools/CElementToolDialogs.h"
#include "editor/model/CGlobalEdData.h"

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
