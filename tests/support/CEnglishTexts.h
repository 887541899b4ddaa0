#pragma once

#include "platform/system/CLanguageResources.h"
#include "platform/system/Program.h"

#include <gtest/gtest.h>

#include <memory>

// The program's English texts as the current language resources while it lives; they are
// reset when it goes, so no test leaves its texts to the next. A test that cannot go on
// without them asserts Loaded().
class CEnglishTexts
{
public:
    CEnglishTexts()
    {
        auto resources = std::make_shared<CLanguageResources>();
        mLoaded = resources->Load(Program::BundleDir() / "Language Support" / "en.qv");
        EXPECT_TRUE(mLoaded);
        CLanguageResources::SetCurrent(resources);
    }
    ~CEnglishTexts() { CLanguageResources::SetCurrent(nullptr); }
    CEnglishTexts(const CEnglishTexts&) = delete;
    CEnglishTexts& operator=(const CEnglishTexts&) = delete;

    bool Loaded() const { return mLoaded; }

private:
    bool mLoaded = false;
};
