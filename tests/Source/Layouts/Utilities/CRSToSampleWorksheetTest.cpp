/*
 * Checks the builder that lays out a library's elements on a worksheet as a table with names, a
 * grid and a title. The constructor takes the layout from an XML control file in the bundle, or
 * from defaults, and Build then places the items. The fixture points the bundle at a folder of its
 * own, so each test decides whether a control file exists and what it says. The last test uses no
 * fixture and reads the file that the program itself comes with.
 */
#include "Source/Layouts/Utilities/CRSToSampleWorksheet.h"

#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "foundation/CRect/DRect.h"
#include "support/ScopedEnv.h"
#include "support/TestHome.h"
#include "support/WorksheetFixture.h"

#include <fstream>
#include <optional>

using namespace ElementBuilders;

namespace
{
class CRSToSampleWorksheetTest : public CanvasWorksheetFixture
{
protected:
    // The bundle is a folder of the test's own, with or without a control file.
    void WriteControlFile(const std::string& xml)
    {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before it is read. Writing again replaces the earlier content.
        std::ofstream(mBundle / CRSToSampleWorksheet::kControlFileName) << xml;
    }

    // n rectangles of 40 x 20 mm and one of 100 x 60 mm, the largest, last.
    static void Fill(CRailSet& library, int n)
    {
        // One less than n, as the large one is added after the loop: n = 9 gives R0 to R7 and Big.
        for (int i = 0; i < n - 1; ++i) {
            library.GetElements().push_back(Rectangle(40.0, 20.0));
            library.GetElements().back()->SetName("R" + std::to_string(i));
        }
        library.GetElements().push_back(Rectangle(100.0, 60.0));
        library.GetElements().back()->SetName("Big");
    }

    static DRect Box(const CCompositeItemGeometry& element)
    {
        DRect box;
        // CalcBoundingBox is not const, hence the cast.
        const_cast<CCompositeItemGeometry&>(element).CalcBoundingBox(box, 1.0);
        return box;
    }

    void SetUp() override
    {
        CanvasWorksheetFixture::SetUp();
        // Set after the base class is ready and dropped in TearDown before the base class ends,
        // which is why the member is optional.
        mBundleDir.emplace("QV_BUNDLE_DIR", mBundle.Path().c_str());
    }
    void TearDown() override
    {
        mBundleDir.reset();
        CanvasWorksheetFixture::TearDown();
    }

    CTempFolder mBundle;
    std::optional<CScopedEnv> mBundleDir;
};
} // namespace

// Nine elements in four columns need three rows, the last holding one element. The expected sizes
// and positions are worked out from the bounding box of the largest element and the default
// paddings.
TEST_F(CRSToSampleWorksheetTest, WithoutAControlFileTheDefaultsLayOutNineElementsInThreeRows)
{
    EXPECT_FALSE(CRSToSampleWorksheet::ControlFileExists());
    CRailSet library(mBundle / "Sample.rset");
    library.SetManufacturer("Acme");
    Fill(library, 9);
    CRSToSampleWorksheet sample(&library);
    EXPECT_EQ(sample.GetColumns(), 4);
    EXPECT_EQ(sample.GetCellPadding(), 25);
    EXPECT_EQ(sample.GetFramePadding(), 50);
    EXPECT_EQ(sample.GetTitleTextSize(), 24);
    EXPECT_EQ(sample.GetElementTextSize(), 12);
    EXPECT_TRUE(sample.GetPutNames());
    sample.Build(&Worksheet());

    const DRect big = Box(*library.GetElements().back());
    // The padding of 25 counts on both sides, which makes 50. The box is cut to whole numbers
    // before the padding is added.
    const int cellWidth = static_cast<int>(big.right) + 50;
    // The additional 24 are the band for the name below the element.
    const int cellHeight = static_cast<int>(big.bottom) + 50 + 24;
    EXPECT_EQ(sample.GetCellWidth(), cellWidth);
    EXPECT_EQ(sample.GetCellHeight(), cellHeight);
    // Frame padding on both sides, 2 x 50, around four columns; the height has three rows in the
    // same way.
    EXPECT_EQ(Worksheet().Settings().width, 100 + 4 * cellWidth);
    EXPECT_EQ(Worksheet().Settings().height, 100 + 3 * cellHeight);

    // Nine elements and their nine names, the grid and the title.
    const std::vector<CDDItem*>& placed = Worksheet().GetElements();
    // Each element is followed by its name, so element i is at 2i and its name at 2i + 1. The
    // ninth is at 16, its name at 17, then come the grid at 18 and the title at 19: 20 in all.
    ASSERT_EQ(placed.size(), 20u);
    EXPECT_EQ(UElementSelection::GetNumberOfSelectedItems(placed), 0);
    // The ninth element opens the third row, in the first column, centred in its cell.
    const CPoint ninth = placed[16]->GetElement()->GetPosition();
    EXPECT_DOUBLE_EQ(ninth.x, 50 + static_cast<int>((cellWidth - big.right) * 0.5));
    // Index 8 in four columns means row 2, column 0. The element is centred in the cell height
    // without the name band, hence the 24 taken off.
    EXPECT_DOUBLE_EQ(ninth.y, 50 + 2 * cellHeight + static_cast<int>((cellHeight - big.bottom - 24) * 0.5));
    EXPECT_EQ(placed[16]->GetColor(), (RGBColor{0xFFFF, 0xDDDD, 0x6666}));
    const auto* name = dynamic_cast<const CTextBIG*>(placed[17]->GetElement()->GetBIGAtIndex(0));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetText(), "Big");
    EXPECT_EQ(name->GetTextSize(), 12);
    // Measured up from the lower edge of the third row: the text size of 12 and a further 6.
    EXPECT_DOUBLE_EQ(placed[17]->GetElement()->GetPosition().y, 50 + 3 * cellHeight - 12 - 6);
    EXPECT_EQ(placed[18]->GetColor(), (RGBColor{0x8888, 0x8888, 0x8888}));
    EXPECT_DOUBLE_EQ(placed[18]->GetElement()->GetPosition().x, 50);
    EXPECT_DOUBLE_EQ(placed[19]->GetElement()->GetPosition().y, 25);

    const std::string title = "Automatically generated sample worksheet for library \"Sample.rset\" by \"Acme\"";
    EXPECT_EQ(Worksheet().Settings().description, title);
    EXPECT_FALSE(Worksheet().Settings().showGrid);
    EXPECT_EQ(Worksheet().Settings().colorScheme, 1);
    EXPECT_EQ(Worksheet().Settings().displayFlags & CWorksheet::kShowElementNames, 0);
}

// Constructs the builder for several control files and compares what it took from them, then
// builds once with a file that gives neither columns nor names.
TEST_F(CRSToSampleWorksheetTest, TheControlFileInTheBundleSetsTheLayout)
{
    const struct
    {
        const char* name;
        std::string xml;
        int columns, cellPadding, framePadding;
        bool putNames;
        // A colour is taken whole or not at all: with Red alone the default 0xFFFF, 0xDDDD, 0x6666
        // stays, whereas a missing child of Parameter becomes 0.
        RGBColor element, grid;
    } cases[] = {
        {"everything",
         "<S><Parameter><Columns>3</Columns><CellPaddingMM>5</CellPaddingMM><FramePaddingMM>7</FramePaddingMM>"
         "<PutNames>0</PutNames><TitleTextSize>30</TitleTextSize><ElementTextSize>9</ElementTextSize></Parameter>"
         "<ElementColor><Red>1</Red><Green>2</Green><Blue>3</Blue></ElementColor>"
         "<GridColor><Red>4</Red><Green>5</Green><Blue>6</Blue></GridColor></S>",
         3,
         5,
         7,
         false,
         {1, 2, 3},
         {4, 5, 6}},
        // A missing child reads as 0; no column at all still makes one.
        {"missing children",
         "<S><Parameter><FramePaddingMM>60</FramePaddingMM></Parameter></S>",
         1,
         0,
         60,
         false,
         {0xFFFF, 0xDDDD, 0x6666},
         {0x8888, 0x8888, 0x8888}},
        {"no parameters",
         "<S><ElementColor><Red>1</Red></ElementColor><GridColor><Red>1</Red></GridColor></S>",
         4,
         25,
         50,
         true,
         {0xFFFF, 0xDDDD, 0x6666},
         {0x8888, 0x8888, 0x8888}},
        {"not XML", "<S><Parameter>", 4, 25, 50, true, {0xFFFF, 0xDDDD, 0x6666}, {0x8888, 0x8888, 0x8888}},
    };
    CRailSet library(mBundle / "Sample.rset");
    Fill(library, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must precede the constructor, which reads the file; the getters are asked without any
        // Build.
        WriteControlFile(c.xml);
        EXPECT_TRUE(CRSToSampleWorksheet::ControlFileExists());
        const CRSToSampleWorksheet sample(&library);
        EXPECT_EQ(sample.GetColumns(), c.columns);
        EXPECT_EQ(sample.GetCellPadding(), c.cellPadding);
        EXPECT_EQ(sample.GetFramePadding(), c.framePadding);
        EXPECT_EQ(sample.GetPutNames(), c.putNames);
        EXPECT_EQ(sample.GetElementColor(), c.element);
        EXPECT_EQ(sample.GetGridColor(), c.grid);
    }

    // Without names the cell has no name band and one column stacks the elements.
    WriteControlFile("<S><Parameter><Columns>0</Columns><CellPaddingMM>10</CellPaddingMM>"
                     "<FramePaddingMM>20</FramePaddingMM></Parameter></S>");
    CRSToSampleWorksheet sample(&library);
    sample.Build(&Worksheet());
    const DRect big = Box(*library.GetElements().back());
    // Twice the cell padding of 10, with nothing added for a name.
    EXPECT_EQ(sample.GetCellHeight(), static_cast<int>(big.bottom) + 20);
    // Zero columns count as one, so two elements make two rows, plus the frame of 20 above and
    // below.
    EXPECT_EQ(Worksheet().Settings().height, 40 + 2 * sample.GetCellHeight());
    // Two elements, the grid and the title.
    EXPECT_EQ(Worksheet().GetElements().size(), 4u);
}

// Without the fixture the bundle folder is not redirected. The expected values repeat the built-in
// defaults tested above, so a change to either must be made in both.
TEST(CRSToSampleWorksheetBundle, TheBundledControlFileHoldsTheDefaults)
{
    ASSERT_TRUE(CRSToSampleWorksheet::ControlFileExists()) << CRSToSampleWorksheet::ControlFilePath();
    // The path need not exist, since only the constructor runs and nothing is built.
    CRailSet library("/nowhere/Sample.rset");
    const CRSToSampleWorksheet sample(&library);
    EXPECT_EQ(sample.GetColumns(), 4);
    EXPECT_EQ(sample.GetCellPadding(), 25);
    EXPECT_EQ(sample.GetFramePadding(), 50);
    EXPECT_EQ(sample.GetTitleTextSize(), 24);
    EXPECT_EQ(sample.GetElementTextSize(), 12);
    EXPECT_TRUE(sample.GetPutNames());
    EXPECT_EQ(sample.GetElementColor(), (RGBColor{0xFFFF, 0xDDDD, 0x6666}));
    EXPECT_EQ(sample.GetGridColor(), (RGBColor{0x8888, 0x8888, 0x8888}));
}
