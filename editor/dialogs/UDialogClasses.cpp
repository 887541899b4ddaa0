#include "editor/dialogs/UDialogClasses.h"

#include "editor/dialogs/Align/CBIGPane.h"
#include "editor/dialogs/Align/CTextRoundRect.h"

void UDialogClasses::RegisterClasses()
{
    CBIGPane::RegisterClass();
    CTextRoundRect::RegisterClass();
}
