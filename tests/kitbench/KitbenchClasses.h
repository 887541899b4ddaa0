#pragma once

#include "editor/app/UKBEClasses.h"
#include "editor/model/KBEProgram.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/Program.h"

// Kitbench's identity over the base fixture: set after the base is set up, the one before put
// back before the base ends.
template <class Base> class TKitbenchIdentity : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        mSavedIdentity = Program::Identity();
        Program::SetIdentity(KBEProgram::Identity());
    }

    void TearDown() override
    {
        Program::SetIdentity(mSavedIdentity);
        Base::TearDown();
    }

private:
    ProgramIdentity mSavedIdentity;
};

// The library editor's identity and its classes, over the base fixture, for a test that builds
// the editor's windows from its layout file. Afterwards no layout file, reporter, texts or classes
// are left, the identity is the one before, and then the base fixture ends.
template <class Base> class TKitbenchClasses : public TKitbenchIdentity<Base>
{
protected:
    void SetUp() override
    {
        TKitbenchIdentity<Base>::SetUp();
        URegistrar::Reset();
        UKBEClasses::RegisterClasses();
    }

    void TearDown() override
    {
        UReanimator::SetResources(nullptr);
        UReanimator::SetReporter({});
        URegistrar::Reset();
        CLanguageResources::SetCurrent(nullptr);
        TKitbenchIdentity<Base>::TearDown();
    }
};
