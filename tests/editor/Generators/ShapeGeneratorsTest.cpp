#include "GeneratorTestSupport.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "editor/model/Generators/CFindReplaceStrAttr.h"
#include "editor/model/Generators/CMacroLine.h"
#include "editor/model/Generators/CMacroPoly.h"

#include <gtest/gtest.h>

namespace
{
CPolyBIG* PolyAt(const CCompositeItemGeometry& e, int i)
{
    return dynamic_cast<CPolyBIG*>(e.GetBIGAtIndex(i));
}
} // namespace

using ShapeGenerators = GeneratorTest;

TEST_F(ShapeGenerators, RectangleRoundedOnlyWhenAsked)
{
    CMacroPoly generator;
    CCompositeItemGeometry e;
    // A corner radius without rounded corners (even one that is not a number) is not used.
    ASSERT_TRUE(generator.Build({120.0, 80.0, std::nan(""), false}, e));
    ASSERT_TRUE(generator.Build({120.0, 80.0, 10.0, true}, e));
    ASSERT_EQ(e.GetNumberOfBIGs(), 2);
    std::vector<CPoint> points;
    PolyAt(e, 0)->GetPoints(points);
    EXPECT_EQ(points.size(), 4u);
    EXPECT_TRUE(PolyAt(e, 0)->GetPolyCloseFlag());
    PolyAt(e, 1)->GetPoints(points);
    EXPECT_EQ(points.size(), 52u);
    EXPECT_TRUE(PolyAt(e, 1)->GetPolyCloseFlag());
    // Kept only with the preference.
    EXPECT_FALSE(generator.GetValues().roundedCorners);
    mPrefs->rememberGeneratorValues = true;
    ASSERT_TRUE(generator.Build({120.0, 80.0, 10.0, true}, e));
    EXPECT_TRUE(generator.GetValues().roundedCorners);
    EXPECT_DOUBLE_EQ(generator.GetValues().cornerRadius, 10.0);
}

TEST_F(ShapeGenerators, LineStraightOrCurvedWithItsPicture)
{
    EXPECT_EQ(CMacroLine::PictureOf(CMacroLine::kKindStraight), 208);
    EXPECT_EQ(CMacroLine::PictureOf(CMacroLine::kKindCurved), 209);
    CMacroLine generator;
    CCompositeItemGeometry e;
    ASSERT_TRUE(generator.Build({150.0, 100.0, 45.0, CMacroLine::kKindStraight, 9}, 5.0, e));
    ASSERT_TRUE(generator.Build({150.0, 100.0, 45.0, CMacroLine::kKindCurved, 9}, 10.0, e));
    ASSERT_EQ(e.GetNumberOfBIGs(), 2);
    std::vector<CPoint> points;
    PolyAt(e, 0)->GetPoints(points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[1].x, 150.0);
    EXPECT_FALSE(PolyAt(e, 0)->GetPolyCloseFlag());
    // Every 10 degrees below 45, then 45: 0, 10, 20, 30, 40, 45.
    PolyAt(e, 1)->GetPoints(points);
    EXPECT_EQ(points.size(), 6u);
    mPrefs->rememberGeneratorValues = true;
    ASSERT_TRUE(generator.Build({150.0, 100.0, 45.0, 4711, 3}, 10.0, e));
    EXPECT_EQ(generator.GetValues().kind, CMacroLine::kKindCurved);
    EXPECT_EQ(generator.GetValues().angleStepItem, 3);
}

using FindReplace = GeneratorTest;

namespace
{
void AddElement(CRailSet& library, const std::string& name, const std::string& description,
                const std::string& manufacturer)
{
    auto e = std::make_unique<CCompositeItemGeometry>();
    e->SetName(name);
    e->SetDescription(description);
    e->SetManufacturer(manufacturer);
    library.GetElements().push_back(std::move(e));
}
} // namespace

TEST_F(FindReplace, ReplacesInTheChosenTextsOfEveryElement)
{
    struct Case
    {
        const char* what;
        CFindReplaceStrAttr::tValues values;
        bool replaced;
        // name|description|manufacturer of both elements
        std::string first;
        std::string second;
        const char* alert;
    } cases[] = {
        {"names, ignoring case",
         {true, kFRNames, "gleis", "Track"},
         true,
         "Track 1|Gleis gerade|Gleisbau",
         "Weiche|gleis und GLEIS|Gleisbau",
         "Find and Replace|1 replacement of \"gleis\"."},
        {"names, case kept",
         {false, kFRNames, "gleis", "Track"},
         false,
         "GLEIS 1|Gleis gerade|Gleisbau",
         "Weiche|gleis und GLEIS|Gleisbau",
         "Find and Replace|0 replacements of \"gleis\"."},
        {"descriptions",
         {false, kFRDescriptions, "gleis", "track"},
         true,
         "GLEIS 1|Gleis gerade|Gleisbau",
         "Weiche|track und GLEIS|Gleisbau",
         "Find and Replace|1 replacement of \"gleis\"."},
        {"manufacturers",
         {true, kFRManufacturers, "GLEIS", "T"},
         true,
         "GLEIS 1|Gleis gerade|Tbau",
         "Weiche|gleis und GLEIS|Tbau",
         "Find and Replace|2 replacements of \"GLEIS\"."},
        {"all three, a choice above 4",
         {true, 9, "gleis", "G"},
         true,
         "G 1|G gerade|Gbau",
         "Weiche|G und G|Gbau",
         "Find and Replace|6 replacements of \"gleis\"."},
        {"empty search",
         {true, kFRAll, "", "x"},
         false,
         "GLEIS 1|Gleis gerade|Gleisbau",
         "Weiche|gleis und GLEIS|Gleisbau",
         "Find and Replace|0 replacements of \"\"."},
        {"a search of % signs is no format",
         {false, kFRAll, "%s%n", "x"},
         false,
         "GLEIS 1|Gleis gerade|Gleisbau",
         "Weiche|gleis und GLEIS|Gleisbau",
         "Find and Replace|0 replacements of \"%s%n\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mLibrary->GetElements().clear();
        AddElement(*mLibrary, "GLEIS 1", "Gleis gerade", "Gleisbau");
        AddElement(*mLibrary, "Weiche", "gleis und GLEIS", "Gleisbau");
        CServiceRecorder::Instance().Clear();
        CGlobalEdData::gdModified = false;
        CFindReplaceStrAttr tool;
        EXPECT_EQ(tool.Apply(c.values), c.replaced);
        EXPECT_EQ(CGlobalEdData::gdModified, c.replaced);
        const auto& elements = mLibrary->GetElements();
        auto texts = [](const CCompositeItemGeometry& e) {
            return e.GetName() + "|" + e.GetDescription() + "|" + e.GetManufacturer();
        };
        EXPECT_EQ(texts(*elements[0]), c.first);
        EXPECT_EQ(texts(*elements[1]), c.second);
        EXPECT_EQ(Alerts(), std::vector<std::string>{c.alert});
    }
}

TEST_F(FindReplace, ResultsAreCutToTheFieldAndUntouchedTextsKeptWhole)
{
    // 31 characters: what a name field holds.
    const std::string untouched = "Bogen R2 30 Grad ohne Bettung X";
    AddElement(*mLibrary, "Tr 1", std::string(60, 'd') + "ab", "M");
    AddElement(*mLibrary, untouched, "-", "-");
    CFindReplaceStrAttr tool;
    ASSERT_TRUE(tool.Apply({false, kFRAll, "Tr", "A much longer replacement text"}));
    const auto& elements = mLibrary->GetElements();
    EXPECT_EQ(elements[0]->GetName(), "A much longer replacement text");
    ASSERT_TRUE(tool.Apply({false, kFRAll, "ab", "abc"}));
    EXPECT_EQ(elements[0]->GetDescription(), std::string(60, 'd') + "ab");
    EXPECT_EQ(elements[1]->GetName(), untouched);
    // The search and replacement are kept, each at most 63 characters.
    ASSERT_FALSE(tool.Apply({true, kFRNames, std::string(70, 'q'), std::string(70, 'r')}));
    EXPECT_EQ(tool.GetValues().search, std::string(63, 'q'));
    EXPECT_EQ(tool.GetValues().replacement, std::string(63, 'r'));
    EXPECT_TRUE(tool.GetValues().ignoreCase);
}

TEST_F(FindReplace, WithoutALibraryNothingRuns)
{
    CGlobalEdData::gdRailSet = nullptr;
    EXPECT_FALSE(CFindReplaceStrAttr::CanRun());
    CFindReplaceStrAttr tool;
    EXPECT_FALSE(tool.Apply({false, kFRNames, "a", "b"}));
    EXPECT_TRUE(Alerts().empty());
    EXPECT_TRUE(tool.GetValues().search.empty());
}
