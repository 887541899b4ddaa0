/*
 * Checks the layer list: its file records, unique names, deletion, order, active layer and
 * visibility. The helpers build records byte by byte, so loading can be tested with damaged input
 * that Save would not write. LoadBytes and SaveBytes pass such bytes through a CTaggedFile, and
 * LayerNames and ActiveName reduce a list to strings that compare easily. Refusals show up as
 * alerts in the shared CServiceRecorder, which the fixture clears before each of its tests.
 */
#include "Source/Layers/CLayerList.h"

#include "foundation/CTaggedFile/CTaggedFile.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/Program.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/TaggedBytes.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace TaggedBytes;

namespace
{
// Writes the highest byte first: 2 becomes 0, 0, 0, 2 and -1 becomes four bytes of 255. The cast
// to unsigned makes the shifts work on plain bits for negative values too.
Bytes Int(SInt32 value)
{
    const auto u = static_cast<UInt32>(value);
    return {UInt8(u >> 24), UInt8(u >> 16), UInt8(u >> 8), UInt8(u)};
}

// The name normally ends with a NUL inside the record. Leaving it out gives a record whose length
// alone marks the end of the name.
Bytes LayerText(const std::string& text, bool terminated = true)
{
    Bytes bytes(text.begin(), text.end());
    if (terminated) {
        bytes.push_back(0);
    }
    return bytes;
}

Bytes Count(SInt32 n)
{
    return Record(500, Int(n));
}

// One layer is three records in a fixed order: name, locked flag, visible flag. The defaults
// describe an unlocked, visible layer.
Bytes Layer(const std::string& name, bool locked = false, bool visible = true)
{
    return Concat({Record(501, LayerText(name)), Record(502, {UInt8(locked)}), Record(503, {UInt8(visible)})});
}

// The stream has to outlive file, which gets only its raw pointer. EXPECT is used for the check
// because gtest's ASSERT macros need a function that returns void.
CLayerList::ELoadResult LoadBytes(CLayerList& list, Bytes bytes, int version = 5)
{
    FilePtr stream = Reading(bytes);
    EXPECT_TRUE(stream);
    CTaggedFile file(stream.get());
    return list.Load(file, version);
}

Bytes SaveBytes(const CLayerList& list)
{
    return Written([&](CTaggedFile& file) { EXPECT_TRUE(list.Save(file)); });
}

std::vector<std::string> LayerNames(const CLayerList& list)
{
    std::vector<std::string> names;
    for (const auto& layer : list.GetLayers()) {
        names.push_back(layer->GetName());
    }
    return names;
}

// The placeholder lets a list without an active layer fail a comparison instead of reading through
// null.
std::string ActiveName(const CLayerList& list)
{
    return list.GetActiveLayer() ? list.GetActiveLayer()->GetName() : "<none>";
}

// A list of the given names, the last active.
std::unique_ptr<CLayerList> ListOf(const std::vector<std::string>& names)
{
    // Needs at least one name, since the constructor makes the first layer from it. AddLayer makes
    // each new layer the active one.
    auto list = std::make_unique<CLayerList>(names.front().c_str());
    for (size_t i = 1; i < names.size(); ++i) {
        list->AddLayer(names[i].c_str());
    }
    return list;
}

std::vector<std::string> AlertTexts()
{
    std::vector<std::string> texts;
    for (const auto& entry : CServiceRecorder::Instance().EntriesOf("alert")) {
        texts.push_back(entry.text);
    }
    return texts;
}

class CLayerListTest : public testing::Test
{
protected:
    void SetUp() override { CServiceRecorder::Instance().Clear(); }
};

// 63 characters is the longest name a layer holds; longer ones are cut to this length.
const std::string k63(63, 'x');
} // namespace

// tests/data/layers/two_layers.bin: tag 500 with 2, then "Track" (unlocked, visible) and
// "Gelände" in Mac Roman (locked, hidden), each as tags 501 (name with its NUL), 502, 503.
TEST_F(CLayerListTest, SavedRecordsAreTheHandAssembledFixtureAndReadBack)
{
    std::ifstream in(TestDataPath("layers/two_layers.bin"), std::ios::binary);
    const Bytes fixture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The contents take 22 bytes: 4 for the count, 6 and 8 for the names with their NUL, and 4 for
    // the flags. The other 28 frame the seven records.
    ASSERT_EQ(fixture.size(), 50u);

    CLayerList saved("Track");
    // The byte 0x8A is the a with two dots in Mac Roman. The escape ends before the n, which is
    // not a hex digit.
    CLayer* second = saved.AddLayer("Gel\x8Ande");
    second->SetLocked(true);
    second->SetVisible(false);
    EXPECT_EQ(SaveBytes(saved), fixture);

    CLayerList loaded("Initial");
    ASSERT_EQ(LoadBytes(loaded, fixture), CLayerList::ELoadResult::kLoaded);
    EXPECT_EQ(LayerNames(loaded), (std::vector<std::string>{"Track", "Gel\x8Ande"}));
    EXPECT_FALSE(loaded.GetLayerAtIndex(0)->GetLocked());
    EXPECT_TRUE(loaded.GetLayerAtIndex(0)->GetIsVisible());
    EXPECT_TRUE(loaded.GetLayerAtIndex(1)->GetLocked());
    EXPECT_FALSE(loaded.GetLayerAtIndex(1)->GetIsVisible());
    EXPECT_EQ(loaded.GetActiveLayer(), loaded.GetLayerAtIndex(1));
    // The counter is one more than the number of layers read, so the layer that the list had
    // before loading no longer counts.
    EXPECT_EQ(loaded.GetLayerCounter(), 3);
}

TEST_F(CLayerListTest, RoundTripKeepsOrderNamesAndFlags)
{
    CLayerList saved("");
    saved.AddLayer(k63.c_str())->SetLocked(true);
    saved.AddLayer("Scenery")->SetVisible(false);
    CLayer* both = saved.AddLayer("Hidden and locked");
    both->SetLocked(true);
    both->SetVisible(false);
    // Makes a layer other than the last one active, so that the check after loading can tell a
    // stored choice from the default.
    saved.SetActiveLayer(1);

    CLayerList loaded("Initial");
    ASSERT_EQ(LoadBytes(loaded, SaveBytes(saved)), CLayerList::ELoadResult::kLoaded);
    ASSERT_EQ(LayerNames(loaded), LayerNames(saved));
    for (int i = 0; i < saved.GetNumberOfLayers(); ++i) {
        EXPECT_EQ(loaded.GetLayerAtIndex(i)->GetLocked(), saved.GetLayerAtIndex(i)->GetLocked()) << i;
        EXPECT_EQ(loaded.GetLayerAtIndex(i)->GetIsVisible(), saved.GetLayerAtIndex(i)->GetIsVisible()) << i;
    }
    // The active layer is not stored: the last layer read is active.
    EXPECT_EQ(loaded.GetActiveLayer(), loaded.GetLayerAtIndex(3));
    EXPECT_EQ(loaded.GetLayerCounter(), 5);
}

// Damage found before the first layer leaves the old list as it was, with its counter at 2. Damage
// found later keeps the layers read so far, and these replace the old list. A count of 0 is valid
// and also keeps the old list.
TEST_F(CLayerListTest, LoadingFromFiles)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        CLayerList::ELoadResult result;
        std::vector<std::string> names; // the list "Initial" has afterwards, the last one active
        int counter;
    };
    using R = CLayerList::ELoadResult;
    // Seven characters too long for the field, so it is cut to 63 before names are compared. The
    // second copy then gives up its last character for a star.
    const std::string k70(70, 'y');
    const Case cases[] = {
        {"EqualNamesGetStars",
         Concat({Count(3), Layer("A"), Layer("A"), Layer("A")}),
         R::kLoaded,
         {"A", "A*", "A**"},
         4},
        {"StarredNameAlreadyTaken",
         Concat({Count(3), Layer("A*"), Layer("A"), Layer("A")}),
         R::kLoaded,
         {"A*", "A", "A**"},
         4},
        // Formerly the stars were cut off again with the name's end, leaving equal names.
        {"FullWidthNamesStayUnique",
         Concat({Count(3), Layer(k63), Layer(k63), Layer(k63)}),
         R::kLoaded,
         {k63, k63.substr(0, 62) + "*", k63.substr(0, 61) + "**"},
         4},
        {"LongNameCutToTheField",
         Concat({Count(2), Layer(k70), Layer(k70)}),
         R::kLoaded,
         {k70.substr(0, 63), k70.substr(0, 62) + "*"},
         3},
        {"UnterminatedName",
         Concat({Count(1), Record(501, LayerText("Open", false)), Record(502, {0}), Record(503, {1})}),
         R::kLoaded,
         {"Open"},
         2},
        // Formerly the list was left empty, without an active layer.
        {"ZeroCountKeepsTheList", Count(0), R::kLoaded, {"Initial"}, 2},
        {"MissingCountIsDamage", Bytes{}, R::kDamaged, {"Initial"}, 2},
        {"OtherTagsOnlyIsDamage", Record(423, Int(2)), R::kDamaged, {"Initial"}, 2},
        {"NegativeCountIsDamage", Concat({Count(-1), Layer("A")}), R::kDamaged, {"Initial"}, 2},
        {"NoLayerRecordIsDamage", Count(2), R::kDamaged, {"Initial"}, 2},
        {"CountBeyondTheRecordsKeepsWhatWasRead",
         Concat({Count(0x7FFFFFFF), Layer("A"), Layer("B")}),
         R::kDamaged,
         {"A", "B"},
         3},
        {"TruncatedLayerIsKeptWithItsName",
         Concat({Count(2), Layer("A"), Record(501, LayerText("B")), Record(502, {1})}),
         R::kDamaged,
         {"A", "B"},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLayerList list("Initial");
        EXPECT_EQ(LoadBytes(list, c.bytes), c.result);
        EXPECT_EQ(LayerNames(list), c.names);
        // Holds for loaded and for kept lists alike, since "Initial" is the only layer in the
        // latter.
        EXPECT_EQ(ActiveName(list), c.names.back());
        EXPECT_EQ(list.GetLayerCounter(), c.counter);
    }
}

// The locked flag was read before the data ended, so it counts. The record for visibility is
// absent, so the layer keeps the visible state it was created with.
TEST_F(CLayerListTest, TruncatedLayerKeepsTheFlagsOfANewLayer)
{
    CLayerList list("Initial");
    ASSERT_EQ(LoadBytes(list, Concat({Count(1), Record(501, LayerText("B")), Record(502, {1})})),
              CLayerList::ELoadResult::kDamaged);
    EXPECT_TRUE(list.GetLayerAtIndex(0)->GetLocked());
    EXPECT_TRUE(list.GetLayerAtIndex(0)->GetIsVisible());
}

// Equal names take one star more each time until the field is full. With empty names, index 63
// carries 63 stars and uses up the last free length, so from index 64 on a number follows a single
// star.
TEST_F(CLayerListTest, ManyEqualNamesFromAFileAllBecomeUnique)
{
    Bytes bytes = Count(200);
    for (int i = 0; i < 200; ++i) {
        Bytes layer = Layer("");
        bytes.insert(bytes.end(), layer.begin(), layer.end());
    }
    CLayerList list("Initial");
    ASSERT_EQ(LoadBytes(list, bytes), CLayerList::ELoadResult::kLoaded);
    std::vector<std::string> names = LayerNames(list);
    ASSERT_EQ(names.size(), 200u);
    EXPECT_EQ(names[63], std::string(63, '*'));
    EXPECT_EQ(names[64], "*1");
    std::sort(names.begin(), names.end());
    // After sorting, equal names would be neighbours, so finding no equal pair proves all 200
    // different.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

// The records themselves are valid, so the version number 3 alone causes the refusal. It has a
// result of its own, apart from damage, and tells the user through an alert.
TEST_F(CLayerListTest, OlderVersionIsRefusedAndChangesNothing)
{
    CLayerList list("Initial");
    EXPECT_EQ(LoadBytes(list, Concat({Count(1), Layer("A")}), 3), CLayerList::ELoadResult::kRefusedVersion);
    EXPECT_EQ(LayerNames(list), std::vector<std::string>{"Initial"});
    auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Can't Load Object");
    EXPECT_EQ(alerts[0].text, "The object is not recognized by this version of Quorvel.\r\r"
                              "Please check the Quorvel Website for a newer version.");
}

// The name is cut to 63 characters first and returned unchanged if it is free. Otherwise the
// smallest number of stars that gives a free name is used, so with "A" and "A**" present a further
// "A" becomes "A*". In a full field the stars replace characters at the end.
TEST_F(CLayerListTest, MakeUniqueName)
{
    struct Case
    {
        std::vector<std::string> layers;
        std::string name;
        std::string expected;
    };
    // Holds the empty name and each run of 1 to 63 stars, 64 names in all. No starred form of ""
    // or "*" is left, which forces the numbered form.
    std::vector<std::string> allStars = {""};
    for (int n = 1; n <= 63; ++n) {
        allStars.push_back(std::string(n, '*'));
    }
    const Case cases[] = {
        {{"A"}, "B", "B"},
        {{"A"}, "A", "A*"},
        {{"A", "A*"}, "A", "A**"},
        {{"A", "A**"}, "A", "A*"},
        {{"a"}, "A", "A"}, // byte for byte
        {{k63}, k63, k63.substr(0, 62) + "*"},
        {{k63, k63.substr(0, 62) + "*"}, k63 + "zz", k63.substr(0, 61) + "**"},
        {{}, k63 + "zz", k63},
        {allStars, "", "*1"},
        {allStars, "*", "**1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A list cannot be built from no names, so the case without layers gets one that does not
        // clash.
        std::vector<std::string> layers = c.layers.empty() ? std::vector<std::string>{"other"} : c.layers;
        auto list = ListOf(layers);
        EXPECT_EQ(list->TestMakeUniqueName(c.name.c_str()), c.expected);
    }
}

// Deleting the active layer hands its role to the one before it, or to the next one if the first
// is deleted. With C active, deleting B moves C from index 2 to 1, and C stays active.
TEST_F(CLayerListTest, DeletingALayerPassesTheActiveRoleOn)
{
    struct Case
    {
        int active;
        int deleted;
        std::vector<std::string> left;
        std::string newActive;
    };
    const Case cases[] = {
        {0, 0, {"B", "C"}, "B"}, // the first: the next one
        {2, 2, {"A", "B"}, "B"}, // any other: the one before it
        {1, 1, {"A", "C"}, "A"},
        {2, 1, {"A", "C"}, "C"}, // not the active one: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.active << ", deleted " << c.deleted);
        auto list = ListOf({"A", "B", "C"});
        list->SetActiveLayer(c.active);
        EXPECT_TRUE(list->DeleteLayer(list->GetLayerAtIndex(c.deleted)));
        EXPECT_EQ(LayerNames(*list), c.left);
        EXPECT_EQ(ActiveName(*list), c.newActive);
    }
    EXPECT_TRUE(AlertTexts().empty());
}

TEST_F(CLayerListTest, RefusedDeletionsChangeNothing)
{
    // One layer must remain, so deleting the only one is refused and it stays active.
    CLayerList single("Only");
    EXPECT_FALSE(single.DeleteLayer(single.GetActiveLayer()));
    EXPECT_EQ(LayerNames(single), std::vector<std::string>{"Only"});
    EXPECT_EQ(ActiveName(single), "Only");

    auto list = ListOf({"A", "B"});
    // Carries the same name as a layer in the list but is another object. Deletion by pointer goes
    // by identity, so this one is not found.
    CLayer stranger("A");
    EXPECT_FALSE(list->DeleteLayer(&stranger));
    EXPECT_FALSE(list->DeleteLayer("Z"));
    EXPECT_TRUE(list->DeleteLayer("A"));
    EXPECT_EQ(LayerNames(*list), std::vector<std::string>{"B"});
    // The three refusals each raise one alert, in the order of the calls. The deletion of "A" that
    // succeeds adds none.
    EXPECT_EQ(AlertTexts(),
              (std::vector<std::string>{"Cannot delete last layer.", "Cannot delete layer from layer list (not found).",
                                        "Cannot find layer be deleted."}));
    for (const auto& alert : CServiceRecorder::Instance().EntriesOf("alert")) {
        EXPECT_TRUE(alert.title.starts_with("Internal Error")) << alert.title;
    }
}

// The target is the index the layer has afterwards: moving A from 0 to 2 gives B, C, A. A target
// past the end, such as 9, means the last place, and -1 leaves the order as it is.
TEST_F(CLayerListTest, MoveLayerToIndex)
{
    struct Case
    {
        int from;
        int to;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {2, 0, {"C", "A", "B"}}, {0, 1, {"B", "A", "C"}}, {0, 2, {"B", "C", "A"}},
        {0, 9, {"B", "C", "A"}}, {1, 1, {"A", "B", "C"}}, {1, -1, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        auto list = ListOf({"A", "B", "C"});
        CLayer* active = list->GetActiveLayer();
        list->MoveLayerToIndex(list->GetLayerAtIndex(c.from), c.to);
        EXPECT_EQ(LayerNames(*list), c.order);
        // The active layer is compared as an object, so it keeps its role even when its index
        // changes.
        EXPECT_EQ(list->GetActiveLayer(), active);
    }
    auto list = ListOf({"A", "B"});
    CLayer stranger("A");
    list->MoveLayerToIndex(&stranger, 0);
    // A layer that does not belong to the list is not inserted by a move.
    EXPECT_EQ(LayerNames(*list), (std::vector<std::string>{"A", "B"}));
}

// Indexes 2 and -1 are refused with an alert each, and the earlier choice of layer 0 stands.
// Asking for the layer at index 2 just returns null, which is why only three alerts are expected.
TEST_F(CLayerListTest, InvalidIndexAndForeignLayerAreRefused)
{
    auto list = ListOf({"A", "B"});
    list->SetActiveLayer(0);
    list->SetActiveLayer(2);
    list->SetActiveLayer(-1);
    EXPECT_EQ(ActiveName(*list), "A");
    CLayer stranger("B");
    EXPECT_EQ(list->GetIndexOfLayer(&stranger), -1);
    EXPECT_EQ(list->GetIndexOfLayer(list->GetLayerAtIndex(1)), 1);
    EXPECT_EQ(list->GetLayerAtIndex(2), nullptr);
    EXPECT_EQ(AlertTexts(), (std::vector<std::string>{"Invalid layer index.", "Invalid layer index.",
                                                      "Cannot find layer in layer list (not found)."}));
}

TEST_F(CLayerListTest, VisibilityMapsAndQueries)
{
    auto list = ListOf({"A", "B", "C"});
    list->GetLayerAtIndex(0)->SetVisible(false);
    list->GetLayerAtIndex(1)->SetLocked(true);
    // A is hidden and B is locked, so the search passes both and ends at C.
    EXPECT_EQ(list->GetFirstUnlockedVisibleLayer(), list->GetLayerAtIndex(2));
    EXPECT_EQ(list->GetLayerByName("B"), list->GetLayerAtIndex(1));
    EXPECT_EQ(list->GetLayerByName("b"), nullptr);

    std::map<CLayer*, bool> saved;
    list->GetCurrentVisibilityAsMap(saved);
    // The map was filled beforehand, because showing all layers overwrites the flags that the
    // restore needs.
    list->ShowAllLayers();
    EXPECT_TRUE(list->GetLayerAtIndex(0)->GetIsVisible());
    list->RestoreLayerVisibility(saved);
    EXPECT_FALSE(list->GetLayerAtIndex(0)->GetIsVisible());
    EXPECT_TRUE(list->GetLayerAtIndex(2)->GetIsVisible());

    std::map<CLayer*, bool> empty;
    // A layer without an entry is treated as hidden. The lookup also adds the absent entry, so the
    // map passed in grows from 0 to 3.
    list->RestoreLayerVisibility(empty);
    for (const auto& layer : list->GetLayers()) {
        EXPECT_FALSE(layer->GetIsVisible()) << layer->GetName();
    }
    EXPECT_EQ(empty.size(), 3u);
    EXPECT_EQ(list->GetFirstUnlockedVisibleLayer(), nullptr);
}

// The text serves as a format for the layer number, so it must hold exactly one conversion, and
// that must be %d. A second percent sign would ask for an argument that one number cannot supply.
TEST(CLayerListLanguage, ShippedEnglishFileNamesNewLayersWithTheirNumber)
{
    CLanguageResources resources;
    std::string error;
    ASSERT_TRUE(resources.Load(Program::BundleDir() / "Language Support" / "en.qv", &error)) << error;
    // An absent string becomes an empty one here and then fails at the search for the percent
    // sign.
    const std::string name = resources.GetString(300, 373).value_or("");
    const size_t conversion = name.find('%');
    ASSERT_NE(conversion, std::string::npos);
    EXPECT_EQ(name.compare(conversion, 2, "%d"), 0);
    EXPECT_EQ(name.find('%', conversion + 1), std::string::npos);
}
