#pragma once

#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/Program.h"
#include "support/PlannerClassStandIns.h"
#include "ui/canvas/UCanvasClasses.h"

#include <gtest/gtest.h>

// As the program starts: the class library's, the toolkit's and the canvas's classes registered
// (the program's own dialog panes as plain stand-ins), and the bundle's layout file, read with
// the English texts, the windows' resources. The caller resets the registrar and the
// resources when it is done.
inline testing::AssertionResult UseProgramLayouts()
{
    URegistrar::Reset();
    URegistrar::RegisterStandardClasses();
    UCanvasClasses::RegisterClasses();
    RegisterPlannerDialogStandIns();
    const auto folder = Program::BundleDir() / "Language Support";
    CLanguageResources english;
    if (!english.Load(folder / "en.qv")) {
        return testing::AssertionFailure() << "en.qv was not read";
    }
    CLayoutResources::SError error;
    auto file = CLayoutResources::ReadFile(folder / "layouts.qv", english, &error);
    if (!file) {
        return testing::AssertionFailure() << CLayoutResources::Describe("layouts.qv", error);
    }
    UReanimator::SetResources(file);
    return testing::AssertionSuccess();
}

// Leaves nothing of the program's layouts to the next test: no resources, reporter, classes
// or current texts.
inline void ForgetProgramLayouts()
{
    UReanimator::SetResources(nullptr);
    UReanimator::SetReporter({});
    URegistrar::Reset();
    CLanguageResources::SetCurrent(nullptr);
}
