#pragma once

// The application fixture with a scripted user of the shell's modal dialogs, in the user's
// unit millimetres unless a test chooses another.
#include "app/AppFixture.h"
#include "support/DialogScripting.h"

#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/system/Program.h"

class CAppDialogFixture : public TDialogScripting<CAppFixture>
{
protected:
    void SetUp() override
    {
        SetUnit(UUnits::kMillimetre);
        TDialogScripting<CAppFixture>::SetUp();
        StartScript();
    }

    void TearDown() override
    {
        EndScript();
        TDialogScripting<CAppFixture>::TearDown();
        SetUnit(UUnits::GetSystemDefaultUnit());
    }

    static void SetUnit(SInt32 unit)
    {
        VKUPrefsValue::WriteValue("QVUnits", Program::Identity().identifier, int{unit});
    }
};
