#pragma once

#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

// The class library's standard classes registered, and the texts of the layout fixtures
// (tests/data/window_layouts/texts.qv) at hand, while it lives; the registrar and the
// reanimator are left empty when it goes, so no test hands its classes or layouts on.
class CLayoutResourcesFixture
{
public:
    CLayoutResourcesFixture()
    {
        URegistrar::Reset();
        URegistrar::RegisterStandardClasses();
        EXPECT_TRUE(mTexts.Load(TestDataPath("window_layouts/texts.qv")));
    }
    ~CLayoutResourcesFixture()
    {
        UReanimator::SetResources(nullptr);
        UReanimator::SetReporter({});
        URegistrar::Reset();
    }
    CLayoutResourcesFixture(const CLayoutResourcesFixture&) = delete;
    CLayoutResourcesFixture& operator=(const CLayoutResourcesFixture&) = delete;

    const CLanguageResources& Texts() const { return mTexts; }

    // A fixture file of tests/data/window_layouts read with the fixture texts; fails the
    // test when it is refused.
    std::shared_ptr<const SResourceFile> ReadFixture(const std::string& name) const
    {
        CLayoutResources::SError error;
        auto file = CLayoutResources::ReadFile(TestDataPath("window_layouts") / name, mTexts, &error);
        EXPECT_TRUE(file) << CLayoutResources::Describe(name, error);
        return file;
    }

    // Layout file text read with the fixture texts; null (error filled) when refused.
    std::shared_ptr<const SResourceFile> ReadText(std::string_view xml, CLayoutResources::SError* error = nullptr) const
    {
        return CLayoutResources::Read(xml, "test.qv", mTexts, error);
    }

private:
    CLanguageResources mTexts;
};
