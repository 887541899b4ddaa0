#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

    // An item of a string list of the current language resources, as the user sees it
    // (UTF-8); empty when there is none. Tests compare with it rather than with a copy of
    // the text, which belongs to the language file.
    static std::string Text(int listId, int item)
    {
        const auto texts = CLanguageResources::Current();
        return texts ? MacRoman::ToUtf8(texts->GetString(listId, item).value_or("")) : std::string();
    }
    static std::string Text(STextKey key) { return Text(key.list, key.item); }

private:
    bool mLoaded = false;
};
