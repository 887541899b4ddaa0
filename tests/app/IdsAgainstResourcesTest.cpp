// The ids headers against the program's resources: a text key, window or pane named in a
// header that the resource files lack would show an empty text or fail to build a window
// only when the program reaches it.
#include "Source/Layouts/LayoutIds.h"
#include "app/Dialogs/CSnapRegionPane.h"
#include "app/QuorvelCommands.h"
#include "output/View3D/COpenGLPane.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/ResourceFile.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/Program.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/UCanvasClasses.h"
#include "ui/toolkit/CQVWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
struct SLanguage
{
    const char* file;
    std::shared_ptr<CLanguageResources> texts;
};

class IdsAgainstResourcesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto folder = Program::BundleDir() / "Language Support";
        for (const char* name : {"en.qv", "de.qv"}) {
            auto texts = std::make_shared<CLanguageResources>();
            std::string error;
            ASSERT_TRUE(texts->Load(folder / name, &error)) << name << ": " << error;
            mLanguages.push_back({name, texts});
        }
        // The reader checks every class of the layouts against the registrar.
        URegistrar::Reset();
        URegistrar::RegisterStandardClasses();
        UCanvasClasses::RegisterClasses();
        CSnapRegionPane::RegisterClass();
        COpenGLPane::RegisterClass();
        CLayoutResources::SError error;
        mLayouts = CLayoutResources::ReadFile(folder / "layouts.qv", *mLanguages.front().texts, &error);
        ASSERT_TRUE(mLayouts) << CLayoutResources::Describe("layouts.qv", error);
    }

    void TearDown() override { URegistrar::Reset(); }

    std::vector<SLanguage> mLanguages;
    std::shared_ptr<const SResourceFile> mLayouts;
};

TEST_F(IdsAgainstResourcesTest, EveryTextKeyExistsInEveryLanguage)
{
    // The shared list, and every item English has in it also in German: a key the
    // headers hand out must read in either language.
    const STextKey keys[] = {ProgramText(1)};
    for (const SLanguage& language : mLanguages) {
        for (const STextKey& key : keys) {
            EXPECT_TRUE(language.texts->GetString(key.list, key.item))
                << language.file << " lacks text " << key.list << "/" << key.item;
        }
    }
    const CLanguageResources& english = *mLanguages.front().texts;
    int items = 0;
    for (std::int16_t item = 1; english.GetString(kProgramTexts, item); ++item) {
        ++items;
        for (const SLanguage& language : mLanguages) {
            EXPECT_TRUE(language.texts->GetString(kProgramTexts, item))
                << language.file << " lacks text " << kProgramTexts << "/" << item;
        }
    }
    EXPECT_GT(items, 0);
}

TEST_F(IdsAgainstResourcesTest, EveryWindowAndPaneNamedExistsInTheLayouts)
{
    for (std::int32_t window : {CQVWindows::kWorksheetWindow, CQVWindows::kRailsetPalette, CQVWindows::kToolbar,
                                CQVWindows::kColorPalette, CQVWindows::kLayerPalette, CQVWindows::kInformationWindow}) {
        EXPECT_NE(mLayouts->FindLayout(window), nullptr) << "no layout " << window;
    }
    const SLayoutResource* worksheet = mLayouts->FindLayout(CQVWindows::kWorksheetWindow);
    ASSERT_NE(worksheet, nullptr);
    for (PaneIDT pane : {kHorizontalRulerPane, kVerticalRulerPane, kHeightProfilePane}) {
        EXPECT_NE(worksheet->FindObject(pane), nullptr) << "no pane " << pane << " in the worksheet window";
    }
}
} // namespace
