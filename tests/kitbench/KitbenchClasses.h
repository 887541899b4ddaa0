#pragma once

// The library editor's identity and its classes, over the base fixture, for a test that builds
// the editor's windows from its layout file. Afterwards no layout file, reporter, texts or classes
// are left, the identity is the one before, and then the base fixture ends.
#include "editor/app/UKBEClasses.h"
#include "editor/model/KBEProgram.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/Program.h"

template <class Base> class TKitbenchClasses : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        mSavedIdentity = Program::Identity();
        Program::SetIdentity(KBEProgram::Identity());
        URegistrar::Reset();
        UKBEClasses::RegisterClasses();
    }

    void TearDown() override
    {
        UReanimator::SetResources(nullptr);
        UReanimator::SetReporter({});
        URegistrar::Reset();
        CLanguageResources::SetCurrent(nullptr);
        Program::SetIdentity(mSavedIdentity);
        Base::TearDown();
    }

private:
    ProgramIdentity mSavedIdentity;
};
