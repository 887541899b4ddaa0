// Pasting into the library editor's text fields with the X server's clipboard and selection
// empty, holding text, a picture only or a type the program does not read, by every way a
// person pastes: the program answers after each, and the text, only the text, arrives in the
// library it saves. Its one multi-line field is the library's description; the author stands
// for the one-line fields.
#include "kitbench_xcb/KitbenchSamples.h"
#include "program_driver/FieldPasting.h"
#include "program_driver/MenuResources.h"
#include "program_driver/ProgramDriver.h"
#include "program_driver/SelectionOwner.h"

#include "Source/TrackLibraries/LibraryTestSupport.h"
#include "editor/dialogs/KitbenchDialogIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace KitbenchPasteTests
{
struct SLibraryTexts
{
    std::string author;
    std::string description;
};

std::optional<SLibraryTexts> ReadTexts(const fs::path& file)
{
    LibraryTest::COneLayer layers;
    CRailSet library(file);
    if (library.Load() != CRailSet::kLoadOK) {
        return std::nullopt;
    }
    return SLibraryTexts{library.GetAuthor(), library.GetDescription()};
}

TEST(KitbenchPasteOnXTest, TheDescriptionAndAOneLineFieldTakeTextAndOnlyTextByEveryGesture)
{
    using namespace MenuResources;
    ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath("kitbench"))) << CProgramDriver::ProgramPath("kitbench");
    const SResources resources = ReadResources("kbe");
    const SDialogLayout* properties = DialogLayoutOf(resources, win_LibraryProperties);
    ASSERT_TRUE(properties != nullptr && properties->ok) << "no Library Properties with OK in the resources";
    EXPECT_EQ(FieldPasting::DialogsWithMultiLineFields(resources), std::set<int>{win_LibraryProperties})
        << "a multi-line field in another dialog needs its rows here";

    CSelectionOwner selections;
    CProgramDriver driver("kitbench");
    const std::optional<SXWindow> main =
        driver.StartWith(KitbenchSamples::SampleLibrary(), KitbenchSamples::kH0Library);
    ASSERT_TRUE(main.has_value()) << driver.Report("no window names the library");
    driver.WaitForWindowsToSettle();
    const std::optional<SLibraryTexts> before = ReadTexts(driver.LayoutPath());
    ASSERT_TRUE(before.has_value()) << "the library does not load";

    driver.KeyOn(*main, "ctrl+i");
    const std::optional<SXWindow> dialog = driver.WaitForWindow(properties->title);
    ASSERT_TRUE(dialog.has_value()) << driver.Report("no " + properties->title);
    driver.WaitForWindowsToSettle();
    // The fields, and where the library keeps each one's text.
    const std::vector<FieldPasting::SDialogField> fields = {{pane_PropAuthor, "author", "A"},
                                                            {pane_PropDescription, "description", "D"}};
    const std::string SLibraryTexts::*kept[] = {&SLibraryTexts::author, &SLibraryTexts::description};
    const auto pasted = FieldPasting::PasteIntoDialog(driver, selections, *dialog, *properties, fields);
    ASSERT_TRUE(pasted.has_value());
    ASSERT_PROGRAM_WELL(driver);

    ASSERT_TRUE(driver.SaveAndWait()) << driver.Report("the library was not saved");
    const std::optional<SLibraryTexts> after = ReadTexts(driver.LayoutPath());
    ASSERT_TRUE(after.has_value()) << "the saved library does not load";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(FieldPasting::CheckPasted((*before).*kept[i], (*after).*kept[i], (*pasted)[i]), "") << fields[i].name;
    }

    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");
    EXPECT_PROGRAM_WELL(driver);
}
} // namespace KitbenchPasteTests
