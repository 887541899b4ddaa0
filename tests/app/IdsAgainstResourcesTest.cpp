// The ids headers against the program's resources: a text key, window or pane named in a
// header that the resource files lack would show an empty text or fail to build a window
// only when the program reaches it.
#include "Source/Layouts/LayoutIds.h"
#include "Source/Stock/StockMessages.h"
#include "app/Dialogs/CSnapRegionPane.h"
#include "app/QuorvelCommands.h"
#include "app/Toolbar/CToolbarBuilder.h"
#include "app/UCommandTable.h"
#include "foundation/VKUStr/STextKey.h"
#include "output/Export/ExportIds.h"
#include "output/Interchange/InterchangeIds.h"
#include "output/Print/CPixelSizePane.h"
#include "output/Printing/PrintingIds.h"
#include "output/Printing/UPrintClasses.h"
#include "output/View3D/COpenGLPane.h"
#include "output/View3D/View3DIds.h"
#include "platform/framework/ResourceFile.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/Program.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/UCanvasClasses.h"
#include "ui/toolkit/resources/CQVWindows.h"
#include "ui/toolkit/resources/ToolkitIds.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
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
        CPixelSizePane::RegisterClass();
        COpenGLPane::RegisterClass();
        UPrintClasses::RegisterClasses();
        CLayoutResources::SError error;
        mLayouts = CLayoutResources::ReadFile(folder / "layouts.qv", *mLanguages.front().texts, &error);
        ASSERT_TRUE(mLayouts) << CLayoutResources::Describe("layouts.qv", error);
    }

    void TearDown() override { URegistrar::Reset(); }

    std::vector<SLanguage> mLanguages;
    std::shared_ptr<const SResourceFile> mLayouts;
};

// Every ids header's texts, walked through the arrays the headers keep beside their names.
struct SIdsHeader
{
    const char* header;
    const STextKey* keys;
    std::size_t count;
};

template <std::size_t N> constexpr SIdsHeader Header(const char* header, const STextKey (&keys)[N])
{
    return SIdsHeader{header, keys, N};
}

const SIdsHeader kIdsHeaders[] = {
    Header("Source/Layouts/LayoutIds.h", kModelTexts),
    Header("Source/Layouts/LayoutIds.h", kBothProgramsTexts),
    Header("Source/Stock/StockMessages.h", kStockTexts),
    Header("ui/toolkit/resources/ToolkitIds.h", kToolkitTextKeys),
    Header("ui/canvas/CanvasIds.h", kCanvasTexts),
    Header("app/QuorvelCommands.h", kProgramTextKeys),
    Header("output/View3D/View3DIds.h", View3DIds::kTexts),
    Header("output/Interchange/InterchangeIds.h", InterchangeIds::kTexts),
    Header("output/Printing/PrintingIds.h", PrintingIds::kTexts),
    Header("output/Export/ExportIds.h", ExportIds::kTexts),
};

TEST_F(IdsAgainstResourcesTest, EveryTextKeyExistsInEveryLanguage)
{
    // The shared list, and every item English has in it also in German: a key the
    // headers hand out must read in either language.
    for (const SLanguage& language : mLanguages) {
        for (const SIdsHeader& header : kIdsHeaders) {
            for (std::size_t i = 0; i < header.count; ++i) {
                const STextKey& key = header.keys[i];
                EXPECT_TRUE(language.texts->GetString(key.list, key.item))
                    << language.file << " lacks text " << key.list << "/" << key.item << " of " << header.header;
            }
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

TEST_F(IdsAgainstResourcesTest, NoTextItemHasTwoNames)
{
    // Each item is named once in all the headers together: a second name for it is a second
    // place to change when its meaning changes.
    std::map<std::pair<std::int16_t, std::int16_t>, const char*> named;
    for (const SIdsHeader& header : kIdsHeaders) {
        for (std::size_t i = 0; i < header.count; ++i) {
            const STextKey& key = header.keys[i];
            const auto [at, added] = named.emplace(std::make_pair(key.list, key.item), header.header);
            EXPECT_TRUE(added) << "text " << key.list << "/" << key.item << " named in " << header.header << " and in "
                               << at->second;
        }
    }
}

TEST_F(IdsAgainstResourcesTest, EveryWindowAndPaneNamedExistsInTheLayouts)
{
    for (std::int32_t window : std::initializer_list<std::int32_t>{
             CQVWindows::kWorksheetWindow, CQVWindows::kRailsetPalette, CQVWindows::kToolbar, CQVWindows::kColorPalette,
             CQVWindows::kLayerPalette, CQVWindows::kInformationWindow, CQVWindows::kRailsetPaletteHorizontalLayout,
             // The canvas's dialogs.
             kRotateElementsDialog, kMoveElementsDialog, kCircleEditorDialog, kRectangleEditorDialog,
             kGradeHeightDialog, kGradeSectionDialog, kPolygonEditDialog, kFlexTrackEditorDialog,
             kFlexTrackChooserDialog, kConnectWithTracksDialog, kTrackStyleDialog, kScaleFactorDialog,
             kCreateHelixDialog,
             // The program's.
             kPartlistDialog, kWorksheetPropertiesDialog, kTextEditorWindow, kZoomToFactorDialog, kStockDialog,
             kPreferencesDialog}) {
        EXPECT_NE(mLayouts->FindLayout(window), nullptr) << "no layout " << window;
    }
    for (const auto& windows :
         {std::vector<std::int32_t>(std::begin(kCanvasWindows), std::end(kCanvasWindows)),
          std::vector<std::int32_t>(std::begin(kProgramWindows), std::end(kProgramWindows)),
          std::vector<std::int32_t>(std::begin(View3DIds::kWindows), std::end(View3DIds::kWindows)),
          std::vector<std::int32_t>(std::begin(PrintingIds::kWindows), std::end(PrintingIds::kWindows))}) {
        for (const std::int32_t window : windows) {
            EXPECT_NE(mLayouts->FindLayout(window), nullptr) << "no layout " << window;
        }
    }
    const SLayoutResource* worksheet = mLayouts->FindLayout(CQVWindows::kWorksheetWindow);
    ASSERT_NE(worksheet, nullptr);
    for (PaneIDT pane : {kHorizontalRulerPane, kVerticalRulerPane, kHeightProfilePane}) {
        EXPECT_NE(worksheet->FindObject(pane), nullptr) << "no pane " << pane << " in the worksheet window";
    }
    const SLayoutResource* colors = mLayouts->FindLayout(CQVWindows::kColorPalette);
    ASSERT_NE(colors, nullptr);
    for (PaneIDT pane : {pane_ColorSwatches, pane_ColorWell}) {
        EXPECT_NE(colors->FindObject(pane), nullptr) << "no pane " << pane << " in the colour palette";
    }
    EXPECT_NE(mLayouts->FindColorTable(clut_Colors), nullptr);
    // Panes of windows and panels the program builds from several layouts: in one of them.
    const auto inSomeLayout = [this](PaneIDT pane) {
        for (const auto& [id, layout] : mLayouts->layouts) {
            if (layout.FindObject(pane) != nullptr) {
                return true;
            }
        }
        return false;
    };
    for (PaneIDT pane : {PaneIDT(msg_PaletteAction), PaneIDT(msg_PaletteContentType), PaneIDT(msg_PaletteScale),
                         PaneIDT(msg_PaletteLibrary), kPrefsPaletteLibraryName, kPrefsSnapSizePopup}) {
        EXPECT_TRUE(inSomeLayout(pane)) << "no pane " << pane << " in any layout";
    }
}
TEST_F(IdsAgainstResourcesTest, EveryTextTheCommandsShowExistsInEveryLanguage)
{
    const STextKey keys[] = {kConnectedSelectedText, txt_Inverted,         txt_Similar,
                             txt_SameColor,          txt_SameManufacturer, txt_SameRailset,
                             txt_SameScale,          txt_Tracks,           txt_Texts,
                             txt_ActiveLayer,        txt_ElementInfo,      txt_SelectionInfoSeveral,
                             txt_HidePalette,        txt_ShowPalette,      txt_HideToolbar,
                             txt_ShowToolbar,        txt_HideColors,       txt_ShowColors,
                             txt_HideInfo,           txt_ShowInfo,         txt_HideLayers,
                             txt_ShowLayers,         txt_HideAllPalettes,  txt_ShowAllPalettes,
                             txt_HideNames,          txt_ShowNames,        txt_HideGrid,
                             txt_ShowGrid,           txt_LockLayer,        txt_UnlockLayer,
                             txt_HideLayer,          txt_ShowLayer,        txt_Address312,
                             txt_Address313,         txt_PickFirstJoint};
    for (const SLanguage& language : mLanguages) {
        for (const STextKey& key : keys) {
            EXPECT_TRUE(language.texts->GetString(key.list, key.item))
                << language.file << " lacks text " << key.list << "/" << key.item;
        }
    }
}

TEST_F(IdsAgainstResourcesTest, EveryCommandOfAMenuToolbarOrKeyHasARow)
{
    // A command without a row would go to the class library, which knows nothing of it.
    int commands = 0;
    for (const auto& [id, menu] : mLayouts->menus) {
        // The 3D view's own menu is its dialog handler's, which answers it while the view runs.
        if (id == View3DIds::kMenu3D) {
            continue;
        }
        for (const SMenuItemResource& item : menu.items) {
            if (item.separator || item.command == cmd_Nothing) {
                continue;
            }
            ++commands;
            EXPECT_NE(UCommandTable::Find(item.command), nullptr)
                << "menu " << id << " (layouts.qv line " << item.line << "): command " << item.command << " has no row";
        }
    }
    EXPECT_GT(commands, 100);
    for (const STBButton& button : CToolbarBuilder::Buttons()) {
        if (button.command != cmd_Nothing) {
            EXPECT_NE(UCommandTable::Find(button.command), nullptr)
                << "toolbar button " << button.pane << ": command " << button.command << " has no row";
        }
    }
    for (const SCommandRow& row : UCommandTable::Rows()) {
        if (row.keys.characters != nullptr) {
            for (const char key : std::string(row.keys.characters)) {
                const SCommandRow* found = UCommandTable::FindKey(key);
                ASSERT_NE(found, nullptr) << "key " << int(key);
                EXPECT_EQ(UCommandTable::Find(found->command), found);
            }
        }
    }
}
} // namespace
