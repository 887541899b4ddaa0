// Pasting into the program's text fields with the X server's clipboard and selection empty,
// holding text, text with line breaks and a NUL, a picture only or a type the program does not
// read, by every way a person pastes: the program answers after each, and the text, only the
// text, kept to what typing puts into the field, arrives in the layout it saves. Its multi-line
// fields are the worksheet properties' description and notes and the field of a text typed in
// place on the canvas; the author stands for the one-line fields.
#include "program_driver/FieldPasting.h"
#include "program_driver/MenuKeys.h"
#include "program_driver/MenuResources.h"
#include "program_driver/ProgramDriver.h"
#include "program_driver/SelectionOwner.h"
#include "program_xcb/EveryKindFixture.h"
#include "program_xcb/SavedLayout.h"

#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "app/Dialogs/CWorksheetPropertiesDialog.h"
#include "app/QuorvelCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace PasteIntoFieldsTests
{
// The Layout menu, fifth in the bar, and its Worksheet Properties item.
constexpr std::size_t kLayoutMenu = 4;
constexpr int kWorksheetPropertiesItem = 2;

// What the test reads back of a layout file: the texts of the worksheet's properties and of
// its text element.
struct SLayoutTexts
{
    std::string author;
    std::string description;
    std::string notes;
    std::string text;
};

std::optional<SLayoutTexts> ReadTexts(const fs::path& file)
{
    SLayoutTexts texts;
    const bool loaded = LookAtLayoutFile(file, [&texts](CWorksheet& worksheet) {
        texts =
            SLayoutTexts{worksheet.Settings().author, worksheet.Settings().description, worksheet.Settings().notes, ""};
        for (CDDItem* item : worksheet.GetElements()) {
            if (UElementInspector::IsTextElement(item->GetElement())) {
                if (auto* text = dynamic_cast<CTextBIG*>(item->GetElement()->GetBIGAtIndex(0))) {
                    texts.text = text->GetText();
                }
            }
        }
    });
    return loaded ? std::optional<SLayoutTexts>(std::move(texts)) : std::nullopt;
}

const SFixtureElement& TextElement()
{
    for (const SFixtureElement& element : kEveryKind) {
        if (std::string(element.kind) == "text") {
            return element;
        }
    }
    return kEveryKind.front();
}

TEST(PasteIntoFieldsOnXTest, EveryMultiLineFieldAndAOneLineFieldTakeTextAndOnlyTextByEveryGesture)
{
    using namespace MenuResources;
    ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
    const SResources resources = ReadResources();
    const SDialogLayout* properties = DialogLayoutOf(resources, kWorksheetPropertiesDialog);
    ASSERT_TRUE(properties != nullptr && properties->ok) << "no Worksheet Properties with OK in the resources";
    EXPECT_EQ(FieldPasting::DialogsWithMultiLineFields(resources), std::set<int>{kWorksheetPropertiesDialog})
        << "a multi-line field in another dialog needs its rows here";

    CSelectionOwner selections;
    CProgramDriver driver;
    ASSERT_TRUE(driver.Start().has_value()) << driver.Report("no window names the layout");
    ASSERT_TRUE(driver.CanvasOrigin().has_value()) << driver.Report("the canvas did not show");
    const std::optional<SLayoutTexts> before = ReadTexts(driver.LayoutPath());
    ASSERT_TRUE(before.has_value()) << "the fixture does not load";

    // The worksheet's properties.
    MenuKeys::ChooseFromMenu(driver, kLayoutMenu, kWorksheetPropertiesItem);
    const std::optional<SXWindow> dialog = driver.WaitForWindow(properties->title);
    ASSERT_TRUE(dialog.has_value()) << driver.Report("no " + properties->title);
    driver.WaitForWindowsToSettle();
    // The fields, and where the layout keeps each one's text.
    const std::vector<FieldPasting::SDialogField> fields = {
        {CWorksheetPropertiesDialog::kAuthorField, "author", "A"},
        {CWorksheetPropertiesDialog::kDescriptionField, "description", "D"},
        {CWorksheetPropertiesDialog::kNotesField, "notes", "N"},
    };
    const std::string SLayoutTexts::*kept[] = {&SLayoutTexts::author, &SLayoutTexts::description, &SLayoutTexts::notes};
    const auto pasted = FieldPasting::PasteIntoDialog(driver, selections, *dialog, *properties, fields);
    ASSERT_TRUE(pasted.has_value());
    ASSERT_PROGRAM_WELL(driver);

    // The text typed in place: a double-click on the text element opens it, a click outside it
    // ends it.
    const SFixtureElement& element = TextElement();
    driver.DoubleClick(driver.AtMillimetres(element.hitX, element.hitY));
    const std::optional<SXWindow> styles = driver.WaitForWindow("Text");
    ASSERT_TRUE(styles.has_value()) << driver.Report("the text is not typed in place");
    driver.WaitForWindowsToSettle();
    const std::optional<SXWindow> worksheet = driver.Worksheet();
    ASSERT_TRUE(worksheet.has_value());
    driver.KeyOn(*worksheet, "End");
    const QPoint at = driver.AtMillimetres(element.hitX, element.hitY);
    const auto pastedInPlace = FieldPasting::PasteEveryWay(
        driver, selections, *worksheet,
        {"the text typed in place", QRect(at, at).adjusted(-4, -4, 4, 4), true, "T", false});
    ASSERT_TRUE(pastedInPlace.has_value());
    ASSERT_PROGRAM_WELL(driver);
    // Left of the text and below the shapes: the text grows downwards by a line with every
    // line break pasted, over the canvas's empty point.
    driver.Click(driver.AtMillimetres(element.originX - 300, kEmptyCanvas[1] + 50));
    ASSERT_TRUE(driver.WaitForNoWindow("Text")) << driver.Report("typing in place did not end");

    ASSERT_TRUE(driver.SaveAndWait()) << driver.Report("the layout was not saved");
    const std::optional<SLayoutTexts> after = ReadTexts(driver.LayoutPath());
    ASSERT_TRUE(after.has_value()) << "the saved layout does not load";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(FieldPasting::CheckPasted((*before).*kept[i], (*after).*kept[i], (*pasted)[i]), "") << fields[i].name;
    }
    EXPECT_EQ(FieldPasting::CheckPasted(before->text, after->text, *pastedInPlace), "") << "the text typed in place";

    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.status, 0) << driver.Report("Ctrl+Q did not end the program well");
    EXPECT_PROGRAM_WELL(driver);
}
} // namespace PasteIntoFieldsTests
