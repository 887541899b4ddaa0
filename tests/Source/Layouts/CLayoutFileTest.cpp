/*
 * Saves worksheets into a temporary folder, loads them and fixed sample files back, and checks
 * what survives, what is refused and what counts as damage. BuildEverything fills the fixture's
 * worksheet and Reopened swaps in a new one loaded from disk, so a test copies what it wants to
 * compare before reopening. Record turns an element into bytes for exact comparison, while Shape
 * reduces a whole file to its header and tag ids. Later tests cut or alter bytes, or make writing
 * fail, and then check the alerts, the bound file and the modified flag.
 */
#include "Source/Layouts/CLayoutFile.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "Source/Utilities/Geometry/CCIGHitDetection.h"
#include "platform/framework/CRasterDrawPort.h"
#include "support/ElementBuilders.h"
#include "support/RecordBytes.h"
#include "support/TestHome.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/xattr.h>

using namespace ElementBuilders;
namespace fs = std::filesystem;

namespace
{
using Bytes = std::vector<std::uint8_t>;

// P (elements 0, 1) and Q (element 2) are member groups of R, which holds element 3 too.
const std::vector<int> kNestedGroups{3, 2, 2, 0, 1, 0, 2, 1, 2, 0, -1, 1, 3, 2, 0, 1};

// The bytes serve as the equality check for elements: two are equal when they write the same
// record.
Bytes Record(const CCompositeItemGeometry& e)
{
    WrittenBytes out;
    EXPECT_TRUE(e.Save(out.Get()));
    return out.Bytes();
}

// The header, the ids of the settings section in order, and the ids after the elements.
struct SShape
{
    Bytes header;
    std::vector<int> settings;
    std::vector<int> groups;
};

// Walks the tags without reading their values. A tag is a two-byte id and a two-byte length, high
// byte first, followed by that many bytes: 01 A8 00 04 is id 424 with four bytes, so pos moves on
// by 8. Input shorter than 8 bytes gives a short header and empty lists.
SShape Shape(const Bytes& b)
{
    SShape shape{Bytes(b.begin(), b.begin() + std::min<std::size_t>(8, b.size())), {}, {}};
    bool inElements = false;
    for (std::size_t pos = 8; pos + 4 <= b.size();) {
        // The marker that starts an element has no tag length, so it is tested before the bytes
        // are read as a tag; it is skipped with the four bytes after it. From the first marker on,
        // ids go to groups instead of settings.
        if (std::memcmp(&b[pos], "RCig", 4) == 0) {
            inElements = true;
            pos += 8;
            continue;
        }
        const int id = (b[pos] << 8) | b[pos + 1];
        pos += 4 + static_cast<std::size_t>((b[pos + 2] << 8) | b[pos + 3]);
        // Element and component tags lie below 400.
        (inElements ? shape.groups : shape.settings).push_back(id);
    }
    // Without the element tags only the group tags are left, so files with different numbers of
    // elements can be compared.
    std::erase_if(shape.groups, [](int id) { return id < 400; });
    return shape;
}

// The element as a file gives it back (loading sets the rail width of the scale and aligns
// the components anew), so that a round trip can be compared byte for byte.
std::unique_ptr<CCompositeItemGeometry> Clone(const CCompositeItemGeometry& e)
{
    return std::make_unique<CCompositeItemGeometry>(&e);
}

// Writes the element and loads the record into an empty one, so whatever loading changes has
// already happened once before the test saves it. Otherwise the records before and after the round
// trip could differ.
std::unique_ptr<CCompositeItemGeometry> AsRead(std::unique_ptr<CCompositeItemGeometry> e)
{
    ByteStream in(Record(*e));
    auto read = std::make_unique<CCompositeItemGeometry>();
    EXPECT_TRUE(read->Load(in.Get()));
    return read;
}

// Tries it out in the folder itself, since support depends on the file system that holds it. The
// probe is removed so that it does not count among the folder's files.
bool ExtendedAttributesWork(const fs::path& folder)
{
    const fs::path probe = folder / "probe";
    // The unnamed stream is destroyed at the end of this statement, so the file exists and is
    // closed before setxattr looks it up by path.
    std::ofstream(probe) << "x";
    const bool works = setxattr(probe.c_str(), "user.quorvel.probe", "1", 1, 0) == 0;
    fs::remove(probe);
    return works;
}

class CLayoutFileTest : public WorksheetFixture
{
protected:
    // Every setting changed from its default, three layers (one locked, one hidden), one
    // element of each component type, nested groups and a page format.
    void BuildEverything()
    {
        // The order matters: layers come before the elements that are put on them, and elements
        // before the groups, whose ints are indices into the element list. The function has to
        // return void because it uses the ASSERT macros.
        CWorksheet& ws = Worksheet();
        SWorksheetSettings& s = ws.Settings();
        s.author = "Grace Hopper";
        s.opaqueText = "opaque 42";
        s.creationDate = "Jan  5. 2023, 08:15:00";
        s.description = "Main line\rwith a loop";
        s.notes = "Notes";
        s.storedText = "kept";
        s.revision = "R7";
        s.nameInfixChar = '/';
        s.textZoomIndex = 4;
        s.displayFlags = CWorksheet::kShowElementNames | CWorksheet::kTrackNamesOnly | CWorksheet::kShowJointHeights;
        s.trackStyle = 0x1FF;
        s.colorScheme = 3;
        s.texture = 5;
        s.terrainCode = 1;
        s.terrainCode2 = 3;
        s.gridSpacing = 25;
        s.storedNumber = 9;
        s.width = 5000;
        s.height = 2500;
        s.showGrid = false;
        s.showTerrain = true;
        s.halfSizeTerrainGrid = true;
        s.onlyTracks3D = true;
        s.nameColor = {0x1234, 0x5678, 0x9ABC};
        s.storedRect = {10, -20, 30, -40};
        s.oglParms = {1.5f, -2.25f, 2500.0f, 30.0f, 0.125f};
        ws.SetWidthHeight(s.width, s.height);
        ws.SetZoomFactor(1.25);

        CLayerList& layers = *ws.GetLayerList();
        layers.GetLayerAtIndex(0)->SetName("Tracks");
        layers.AddLayer("Locked")->SetLocked(true);
        layers.AddLayer("Hidden")->SetVisible(false);

        auto curve = Library("R1");
        Append(*curve, Curve(0.0, 0.0, 360.0, 30.0));
        curve->AlignComponentsLeftTop(nullptr);
        // The order of the rows fixes the element numbers: 0 to 3 are the ones kNestedGroups
        // names, while 4 and 5 stay ungrouped. A row added in front would shift the groups onto
        // other elements.
        const struct
        {
            std::unique_ptr<CCompositeItemGeometry> element;
            double x, y;
            int layer;
        } placed[] = {
            {StraightElement(188.0), 100.5, 100.25, 0},
            {std::move(curve), 400.0, 100.0, 0},
            {Rectangle(120.0, 80.0, 2), 50.0, 600.0, 1},
            {Text("Station"), 300.0, 700.0, 2},
            {Circle(40.0), 900.0, 900.0, 1},
            {Flex({{0, 16.5, 0}, {150, 40, 0}, {300, 16.5, 0}}), 1000.0, 200.0, 0},
        };
        for (const auto& p : placed) {
            CDDItem* pane = Add(*AsRead(Clone(*p.element)), p.x, p.y);
            ASSERT_NE(pane, nullptr);
            pane->GetElement()->SetLayer(layers.GetLayerAtIndex(p.layer));
        }
        // The ints are the number of groups, then for each group its parent's index (-1 for none),
        // the number of elements and their indices, and the number of member groups and their
        // indices. After the leading 3, the ints 2, 2, 0, 1, 0 are P: parent 2, which is R, two
        // elements 0 and 1, no member groups.
        ASSERT_TRUE(ws.DeserializeGroups(kNestedGroups));
        ws.SetPageFormat({1, 2, 3, 4, 5});
    }

    // Replaces the global worksheet and so destroys the old one: references and element pointers
    // taken from it are dead after this call. A failed load is reported, but the worksheet is
    // returned all the same.
    CWorksheet& Reopened(const fs::path& file)
    {
        EData.edWorksheet = std::make_unique<CWorksheet>();
        EXPECT_EQ(Worksheet().Load(file), CWorksheet::ELoadResult::kLoaded);
        return Worksheet();
    }

    CTempFolder mFolder;
};

TEST_F(CLayoutFileTest, SavedWorksheetLoadsBackEqual)
{
    BuildEverything();
    const fs::path file = mFolder / "everything.wkst";
    ASSERT_TRUE(Worksheet().Save(&file));
    EXPECT_EQ(Worksheet().GetFSSpec() ? *Worksheet().GetFSSpec() : fs::path(), file);
    EXPECT_FALSE(EData.edModified);
    EXPECT_NE(Worksheet().Settings().saveDate, "-");
    EXPECT_EQ(Worksheet().Settings().zoomPercent, 125);

    // Copied by value, because Reopened destroys the worksheet they come from. Layers are noted by
    // name, since the reloaded ones are new objects. The settings are taken after Save, so they
    // hold the new save date.
    const SWorksheetSettings settings = Worksheet().Settings();
    std::vector<Bytes> records;
    std::vector<std::string> layerOfElement;
    std::vector<CPoint> positions;
    for (const CDDItem* pane : Worksheet().GetElements()) {
        positions.push_back(pane->GetElement()->GetPosition());
        records.push_back(Record(*pane->GetElement()));
        layerOfElement.push_back(pane->GetElement()->GetLayer()->GetName());
    }

    CWorksheet& back = Reopened(file);
    EXPECT_EQ(back.Settings(), settings);
    EXPECT_DOUBLE_EQ(back.GetZoomFactor(), 1.25);
    EXPECT_EQ(back.GetExtent().right, 5000.0);
    const CLayerList& layers = *back.GetLayerList();
    ASSERT_EQ(layers.GetNumberOfLayers(), 3);
    const struct
    {
        const char* name;
        bool locked, visible;
    } expected[] = {{"Tracks", false, true}, {"Locked", true, true}, {"Hidden", false, false}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(layers.GetLayerAtIndex(i)->GetName(), expected[i].name);
        EXPECT_EQ(layers.GetLayerAtIndex(i)->GetLocked(), expected[i].locked);
        EXPECT_EQ(layers.GetLayerAtIndex(i)->GetIsVisible(), expected[i].visible);
    }
    ASSERT_EQ(back.GetElements().size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        CCompositeItemGeometry& e = *back.GetElements()[i]->GetElement();
        // Exact, flex tracks too: loading no longer aligns components that are aligned
        // already (the rounding of that made positions creep with every save and load).
        EXPECT_EQ(e.GetPosition().x, positions[i].x) << "element " << i;
        EXPECT_EQ(e.GetPosition().y, positions[i].y) << "element " << i;
        EXPECT_EQ(Record(e), records[i]) << "element " << i;
        EXPECT_EQ(std::string(e.GetLayer()->GetName()), layerOfElement[i]) << "element " << i;
    }
    std::vector<int> groups;
    back.SerializeGroups(groups);
    EXPECT_EQ(groups, kNestedGroups);
    // Element 3 belongs to R directly, so its group is the root. Element 0 reaches R only through
    // P, and element 4 is in no group.
    const CGroup* root = back.GetElements()[3]->GetGroup();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetMemberGroups().size(), 2u);
    EXPECT_EQ(back.GetElements()[0]->GetGroup()->GetRootGroup(), root);
    EXPECT_EQ(back.GetElements()[4]->GetGroup(), nullptr);
    if (ExtendedAttributesWork(mFolder.Path())) {
        EXPECT_EQ(back.GetPageFormat(), (Bytes{1, 2, 3, 4, 5}));
    }
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(CLayoutFileTest, ALayoutWithAHugeLineThicknessOpensDrawsAndIsHit)
{
    // A pen 1.6e9 pixels wide made every drawing and every click of such a layout run for
    // minutes; it is read as the widest pen the editors give.
    Add(*Polygon({{0, 0, 0}, {200, 0, 0}}, kPolySubTypeLine, 1600000000), 100.0, 100.0);
    const fs::path file = mFolder / "huge pen.wkst";
    ASSERT_TRUE(Worksheet().Save(&file));
    CWorksheet& ws = Reopened(file);
    ASSERT_EQ(ws.GetElements().size(), 1u);
    CCompositeItemGeometry& line = *ws.GetElements()[0]->GetElement();
    EXPECT_EQ(line.GetLineThickness(), CPolyBIG::kMaxLineThickness);

    C2DPainterIF::Instance()->Reset();
    CRasterDrawPort port({400, 200});
    {
        StDrawPortSetter current(&port);
        const CDrawingOptions options;
        line.PaintComponents(line.GetPosition(), 1.0, options);
        line.FrameComponents(line.GetPosition(), 1.0, options, true);
    }
    // The pen of 10 pixels is centred on the line from (100, 100) to (300, 100).
    const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    // Centred on y = 100, ten pixels cover rows 95 to 104, so 94 and 105 are the first white rows
    // on either side. x = 310 lies past the end of the line at 300.
    EXPECT_FALSE(port.GetPixel(200, 95) == white);
    EXPECT_FALSE(port.GetPixel(200, 104) == white);
    EXPECT_TRUE(port.GetPixel(200, 105) == white);
    EXPECT_TRUE(port.GetPixel(200, 94) == white);
    EXPECT_TRUE(port.GetPixel(310, 100) == white);

    CCIGHitDetection hit(&line, Worksheet().Settings().trackStyle);
    // Hit points are relative to the element's position: (100, 0) is the middle of the line, which
    // runs from 0 to 200, and 40 away from it is well beyond half of the 10 pixel pen.
    EXPECT_TRUE(hit.IsHit(100.0, 0.0, 1.0));
    EXPECT_FALSE(hit.IsHit(100.0, 40.0, 1.0));
}

TEST_F(CLayoutFileTest, SavedFileHasTheGoldenFilesHeaderAndTagOrder)
{
    BuildEverything();
    // One group of elements 0 and 1 takes six ints, as many as the golden file holds, so both have
    // the same run of tags after the elements. The three layers of BuildEverything match the
    // golden file's in the same way. The number of elements may differ, because Shape drops their
    // tags.
    ASSERT_TRUE(Worksheet().DeserializeGroups({1, -1, 2, 0, 1, 0}));
    const fs::path file = mFolder / "shape.wkst";
    ASSERT_TRUE(Worksheet().Save(&file));
    const SShape saved = Shape(FileBytes(file));
    const SShape golden = Shape(FileBytes(TestDataPath("layouts/golden_v5.wkst")));
    // Four letters, then the version as four bytes, high byte first.
    EXPECT_EQ(saved.header, (Bytes{'W', 'k', 'S', 't', 0, 0, 0, 5}));
    EXPECT_EQ(saved.header, golden.header);
    EXPECT_EQ(saved.settings, golden.settings);
    EXPECT_EQ(saved.groups, golden.groups);
}

TEST_F(CLayoutFileTest, EachVersionLoadsTheSettingsItHolds)
{
    // The rows differ in what each file supplies: the version 3 file leaves one layer and the
    // preset terrain values, the version 4 file brings three layers and showTerrain, and
    // terrainCode 4 and the half-size grid come with versions 5 and 6.
    const struct
    {
        const char* file;
        int layers, elements;
        bool showTerrain;
        int terrainCode;
        bool halfSizeGrid;
    } cases[] = {
        {"layout_v3.wkst", 1, 1, false, 1, false},
        {"layout_v4.wkst", 3, 2, true, 1, false},
        {"golden_v5.wkst", 3, 2, true, 4, true},
        {"layout_v6.wkst", 3, 2, true, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A new worksheet for each file, or a value left by the previous one could pass for one
        // that this file holds.
        EData.edWorksheet = std::make_unique<CWorksheet>();
        CWorksheet& ws = Worksheet();
        // Settings a file lacks keep the worksheet's values.
        ws.Settings().terrainCode = 1;
        ws.Settings().showTerrain = false;
        // Starts at a number that can't be an element count, so a load that never sets it is
        // noticed.
        int announced = -1;
        int progress = 0;
        ASSERT_EQ(ws.Load(TestDataPath(std::string("layouts/") + c.file), &progress, &announced),
                  CWorksheet::ELoadResult::kLoaded);
        EXPECT_EQ(ws.GetLayerList()->GetNumberOfLayers(), c.layers);
        EXPECT_EQ(static_cast<int>(ws.GetElements().size()), c.elements);
        EXPECT_EQ(announced, c.elements);
        EXPECT_EQ(progress, c.elements);
        EXPECT_EQ(ws.Settings().showTerrain, c.showTerrain);
        EXPECT_EQ(ws.Settings().terrainCode, c.terrainCode);
        EXPECT_EQ(ws.Settings().halfSizeTerrainGrid, c.halfSizeGrid);
        EXPECT_EQ(ws.Settings().author, "Ada Lovelace");
        EXPECT_EQ(ws.Settings().nameColor, (RGBColor{0x1111, 0x2222, 0x3333}));
        EXPECT_EQ(ws.Settings().oglParms[3], 30.0f);
        EXPECT_DOUBLE_EQ(ws.GetZoomFactor(), 1.25);
        EXPECT_EQ(ws.GetExtent().bottom, 1200.0);
        for (const CDDItem* pane : ws.GetElements()) {
            EXPECT_NE(pane->GetElement()->GetLayer(), nullptr);
        }
        EXPECT_FALSE(EData.edModified);
        EXPECT_TRUE(Alerts().empty());
    }
}

TEST_F(CLayoutFileTest, LayerNamesResolveAgainstTheFilesLayers)
{
    ASSERT_EQ(Worksheet().Load(TestDataPath("layouts/golden_v5.wkst")), CWorksheet::ELoadResult::kLoaded);
    const CLayerList& layers = *Worksheet().GetLayerList();
    // Compared as pointers: the element has to refer to the layer object in the list, not to one
    // that merely has the same name.
    EXPECT_EQ(Worksheet().GetElements()[0]->GetElement()->GetLayer(), layers.GetLayerAtIndex(0));
    // The rectangle names no layer: it goes onto the active layer, the last one read.
    EXPECT_EQ(Worksheet().GetElements()[1]->GetElement()->GetLayer(), layers.GetActiveLayer());
    EXPECT_STREQ(layers.GetActiveLayer()->GetName(), "Hidden");
}

TEST_F(CLayoutFileTest, AZeroLayerCountKeepsAnActiveLayer)
{
    // The file states that it has no layers, yet its element needs one to lie on, so one active
    // layer has to be there after the load.
    ASSERT_EQ(Worksheet().Load(TestDataPath("layouts/no_layers_v5.wkst")), CWorksheet::ELoadResult::kLoaded);
    const CLayerList& layers = *Worksheet().GetLayerList();
    ASSERT_EQ(layers.GetNumberOfLayers(), 1);
    ASSERT_NE(layers.GetActiveLayer(), nullptr);
    EXPECT_EQ(Worksheet().GetElements()[0]->GetElement()->GetLayer(), layers.GetActiveLayer());
}

TEST_F(CLayoutFileTest, CutFilesAreReportedAndLeaveNothingBoundToThem)
{
    const Bytes golden = FileBytes(TestDataPath("layouts/golden_v5.wkst"));
    const Bytes nested = FileBytes(TestDataPath("layouts/nested_groups_v5.wkst"));
    // Tag 424 and the sixteen tags 425 close the file, eight bytes each.
    const std::size_t nestedGroups = nested.size() - 8 * (1 + kNestedGroups.size());
    std::size_t firstElement = 0;
    // The search ends only at a marker, so the sample has to hold two elements. The second search
    // starts 4 bytes on, or it would find the first marker again.
    while (std::memcmp(&golden[firstElement], "RCig", 4) != 0) {
        ++firstElement;
    }
    std::size_t secondElement = firstElement + 4;
    while (std::memcmp(&golden[secondElement], "RCig", 4) != 0) {
        ++secondElement;
    }
    // Each cut lands in one part of the format. Fewer than 8 bytes leave no whole header and are
    // refused; later cuts keep what was read and count as damage. nestedGroups + 6 splits the
    // value of tag 424, and 8 * 7 bytes hold that tag, the group count 3 and the five ints of P.
    // golden.size() - 5 splits the last tag 425.
    const struct
    {
        const char* where;
        const Bytes& file;
        std::size_t size;
        CWorksheet::ELoadResult result;
        // Whole elements that are kept. The one that was cut is dropped, so a cut in the second
        // leaves 1.
        int read;
    } cases[] = {
        {"in the magic", golden, 3, CWorksheet::ELoadResult::kRefused, 0},
        {"in the version", golden, 6, CWorksheet::ELoadResult::kRefused, 0},
        {"in the settings", golden, 40, CWorksheet::ELoadResult::kDamaged, 0},
        {"in the layers", golden, firstElement - 20, CWorksheet::ELoadResult::kDamaged, 0},
        {"in the first element", golden, firstElement + 30, CWorksheet::ELoadResult::kDamaged, 0},
        {"in the second element", golden, secondElement + 100, CWorksheet::ELoadResult::kDamaged, 1},
        {"in the groups", golden, golden.size() - 5, CWorksheet::ELoadResult::kDamaged, 2},
        {"before the nested groups", nested, nestedGroups, CWorksheet::ELoadResult::kDamaged, 4},
        {"in the group count", nested, nestedGroups + 6, CWorksheet::ELoadResult::kDamaged, 4},
        {"after the first group", nested, nestedGroups + 8 * 7, CWorksheet::ELoadResult::kDamaged, 4},
        {"in the last group int", nested, nested.size() - 1, CWorksheet::ELoadResult::kDamaged, 4},
    };
    const fs::path original = mFolder / "original.wkst";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EData.edWorksheet = std::make_unique<CWorksheet>();
        // Each case starts from a saved layout with one element, which tells the outcomes apart: a
        // refused file leaves this element and its file in place, a damaged one replaces them.
        Add(*Circle(10.0), 100.0, 100.0);
        ASSERT_TRUE(Worksheet().Save(&original));
        const fs::path cut = mFolder / "cut.wkst";
        WriteBytes(cut, Bytes(c.file.begin(), c.file.begin() + static_cast<std::ptrdiff_t>(c.size)));
        CServiceRecorder::Instance().Clear();

        EXPECT_EQ(Worksheet().Load(cut), c.result);
        EXPECT_EQ(Alerts().size(), 1u);
        if (c.result == CWorksheet::ELoadResult::kRefused) {
            // A failed open or revert keeps the layout that was open, and its file.
            EXPECT_EQ(Worksheet().GetElements().size(), 1u);
            ASSERT_NE(Worksheet().GetFSSpec(), nullptr);
            EXPECT_EQ(*Worksheet().GetFSSpec(), original);
            EXPECT_FALSE(EData.edModified);
        } else {
            EXPECT_EQ(static_cast<int>(Worksheet().GetElements().size()), c.read);
            // With no file bound, a plain Save has no target, so it can't write the incomplete
            // layout over the damaged file.
            EXPECT_EQ(Worksheet().GetFSSpec(), nullptr);
            EXPECT_TRUE(EData.edModified);
            EXPECT_NE(Alerts()[0].text.find(std::to_string(c.read) + " of"), std::string::npos) << Alerts()[0].text;
            EXPECT_GE(Worksheet().GetLayerList()->GetNumberOfLayers(), 1);
            // Groups are read whole or not at all.
            EXPECT_EQ(Worksheet().GetNumberOfGroups(), 0);
            EXPECT_NE(Worksheet().GetLayerList()->GetActiveLayer(), nullptr);
        }
    }
}

TEST_F(CLayoutFileTest, NestedGroupsLoadAsATree)
{
    ASSERT_EQ(Worksheet().Load(TestDataPath("layouts/nested_groups_v5.wkst")), CWorksheet::ELoadResult::kLoaded);
    const std::vector<CDDItem*>& e = Worksheet().GetElements();
    ASSERT_EQ(e.size(), 4u);
    const CGroup* root = e[3]->GetGroup();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetParentGroup(), nullptr);
    EXPECT_EQ(root->GetMemberGroups(), (std::vector<CGroup*>{e[0]->GetGroup(), e[2]->GetGroup()}));
    EXPECT_EQ(e[1]->GetGroup(), e[0]->GetGroup());
    // Selecting the one element of Q selects everything under the root R, including P's elements
    // and element 3.
    e[2]->Select(1);
    for (const CDDItem* pane : e) {
        EXPECT_TRUE(pane->IsSelected());
    }
    std::vector<int> groups;
    Worksheet().SerializeGroups(groups);
    EXPECT_EQ(groups, kNestedGroups);
}

TEST_F(CLayoutFileTest, GroupsThatDoNotFitTheElementsAreDamage)
{
    // The group's first member, element 0, becomes element 5 of a layout of two: the last
    // byte of the fourth of the six tags 425 at the end.
    Bytes bytes = FileBytes(TestDataPath("layouts/golden_v5.wkst"));
    // The fourth tag starts three tags of 8 bytes before the end. After two bytes of id and two of
    // length, byte 7 is the low byte of its four-byte value.
    bytes[bytes.size() - 8 * 3 + 7] = 5;
    const fs::path file = mFolder / "bad_groups.wkst";
    WriteBytes(file, bytes);
    EXPECT_EQ(Worksheet().Load(file), CWorksheet::ELoadResult::kDamaged);
    // Bad groups cost only the groups: both elements stay, and a worksheet without groups
    // serializes as the single count 0.
    EXPECT_EQ(Worksheet().GetElements().size(), 2u);
    std::vector<int> groups;
    Worksheet().SerializeGroups(groups);
    EXPECT_EQ(groups, std::vector<int>{0});
}

TEST_F(CLayoutFileTest, NotALayoutAndMissingFilesAreRefused)
{
    const fs::path other = mFolder / "other.bin";
    WriteBytes(other, {'R', 'S', 'e', 't', 0, 0, 0, 2});
    const struct
    {
        fs::path file;
        const char* textPart;
    } cases[] = {{other, "not a layout"}, {mFolder / "missing.wkst", "missing.wkst"}};
    for (const auto& c : cases) {
        CServiceRecorder::Instance().Clear();
        EXPECT_EQ(Worksheet().Load(c.file), CWorksheet::ELoadResult::kRefused);
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_NE(Alerts()[0].text.find(c.textPart), std::string::npos) << Alerts()[0].text;
        EXPECT_EQ(Worksheet().GetFSSpec(), nullptr);
    }
}

TEST_F(CLayoutFileTest, AFailedSaveKeepsTheOldFileAndTheBinding)
{
    Add(*StraightElement(188.0), 10.0, 10.0);
    const fs::path file = mFolder / "kept.wkst";
    ASSERT_TRUE(Worksheet().Save(&file));
    const Bytes before = FileBytes(file);
    const std::string saveDate = Worksheet().Settings().saveDate;
    Add(*Circle(20.0), 500.0, 500.0);
    EData.edModified = true;

    // On Linux every write to /dev/full fails as if the disk were full. The redirection is set on
    // the class, not on one writer, so it has to be undone before later tests save.
    CSafeFileWriter::RedirectWritesForTesting("/dev/full");
    const fs::path elsewhere = mFolder / "elsewhere.wkst";
    // A null target saves to the bound file, the other one saves under a new name. Neither may
    // touch the old file, leave a new one or change the binding.
    const fs::path* targets[] = {nullptr, &elsewhere};
    for (const fs::path* target : targets) {
        CServiceRecorder::Instance().Clear();
        EXPECT_FALSE(Worksheet().Save(target));
        EXPECT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(FileBytes(file), before);
        EXPECT_FALSE(fs::exists(elsewhere));
        ASSERT_NE(Worksheet().GetFSSpec(), nullptr);
        EXPECT_EQ(*Worksheet().GetFSSpec(), file);
        EXPECT_TRUE(EData.edModified);
        EXPECT_EQ(Worksheet().Settings().saveDate, saveDate);
    }
    CSafeFileWriter::RedirectWritesForTesting({});
    // Only kept.wkst is left in the folder, so no temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(mFolder.Path()), fs::directory_iterator()), 1);
}

TEST_F(CLayoutFileTest, SavingIntoAReadOnlyFolderKeepsTheOldFile)
{
    Add(*StraightElement(188.0), 10.0, 10.0);
    const fs::path folder = mFolder / "read-only";
    fs::create_directory(folder);
    const fs::path file = folder / "kept.wkst";
    ASSERT_TRUE(Worksheet().Save(&file));
    const Bytes before = FileBytes(file);
    Add(*Circle(20.0), 500.0, 500.0);
    EData.edModified = true;

    // The folder loses its write permission but kept.wkst does not. A save that wrote straight
    // into the old file would succeed; this one has to create a file beside it and so fails.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    // Root writes into it all the same: nothing to show then.
    const bool writable = std::ofstream(folder / "probe").good();
    fs::remove(folder / "probe");
    if (writable) {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
        GTEST_SKIP() << "the folder stays writable for this user";
    }
    CServiceRecorder::Instance().Clear();
    EXPECT_FALSE(Worksheet().Save());
    // Given back before the checks, so that an ASSERT that ends the test can't leave a folder
    // whose contents resist deletion.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(FileBytes(file), before);
    ASSERT_NE(Worksheet().GetFSSpec(), nullptr);
    EXPECT_EQ(*Worksheet().GetFSSpec(), file);
    EXPECT_TRUE(EData.edModified);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(CLayoutFileTest, SavingWithoutAFileAsksForOne)
{
    EXPECT_FALSE(Worksheet().Save());
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].title, "Can't Save Layout");
}

TEST_F(CLayoutFileTest, PageFormatAndPreviewLiveInExtendedAttributes)
{
    if (!ExtendedAttributesWork(mFolder.Path())) {
        GTEST_SKIP() << "no user extended attributes here";
    }
    const fs::path file = mFolder / "attributes.wkst";
    Worksheet().SetPageFormat({9, 8, 7});
    ASSERT_TRUE(Worksheet().Save(&file));
    const Bytes png{0x89, 'P', 'N', 'G'};
    // Takes no path and works on the bound file, so it has to follow a Save. ReadFilePreview is
    // static and needs only the path.
    EXPECT_EQ(Worksheet().AddFilePreview(png), noErr);
    Bytes read;
    EXPECT_EQ(CWorksheet::ReadFilePreview(file, read), noErr);
    EXPECT_EQ(read, png);
    EXPECT_EQ(Reopened(file).GetPageFormat(), (Bytes{9, 8, 7}));
    // Without the attributes only those two are missing.
    removexattr(file.c_str(), CLayoutFile::kPageFormatAttribute);
    // Reopened expects kLoaded here too, so missing attributes do not count as damage.
    EXPECT_TRUE(Reopened(file).GetPageFormat().empty());
}
} // namespace
