// The sample libraries the build writes into the bundle's "Railsets" folder.
#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "Source/TrackLibraries/LibraryTestSupport.h"
#include "editor/EditorTestSupport.h"
#include "editor/model/Comparison/CRailSetComparator.h"
#include "editor/model/UKBELibraryOps.h"

#include <set>

namespace
{
class SampleRailsetsTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        CRailsetFolder::ResetInstance();
    }
    void TearDown() override
    {
        CRailsetFolder::ResetInstance();
        EditorTest::TearDown();
    }

    // Every library the main program lists, loaded.
    static std::vector<std::unique_ptr<CRailSet>> LoadAll()
    {
        std::vector<std::unique_ptr<CRailSet>> out;
        for (const tRSDiskEntry& entry : CRailsetFolder::Instance()->GetEntries()) {
            auto library = std::make_unique<CRailSet>(entry.file);
            EXPECT_EQ(library->Load(), CRailSet::kLoadOK) << entry.name;
            EXPECT_FALSE(library->IsDamaged()) << entry.name;
            EXPECT_EQ(library->GetAnnouncedCount(), library->GetNumberOfElements()) << entry.name;
            out.push_back(std::move(library));
        }
        return out;
    }

    static const tRSDiskEntry* Entry(tModelScale scale, tRailSetContentType content)
    {
        std::vector<const tRSDiskEntry*> found;
        CRailsetFolder::Instance()->GetRailsetEntries(found, scale, content);
        return found.empty() ? nullptr : found.front();
    }
};

// What a sectional-track library must offer.
struct SContents
{
    std::set<double> straightLengths;
    std::set<double> curveRadii;
    int flex = 0;
    // Pieces of several components, told apart by what they hold: a plain turnout is a
    // straight and a curve; a three-way and a curved turnout hold two curves; a crossing two
    // straights; a turntable its circles.
    int plainTurnouts = 0;
    int twoCurveTurnouts = 0;
    int crossings = 0;
    int turntables = 0;
    int priced = 0;
    int described = 0;
};

SContents Survey(const CRailSet& library)
{
    SContents c;
    for (const auto& e : library.GetElements()) {
        c.priced += e->GetPrice() > 0;
        c.described += e->GetDescription().size() > 1;
        if (e->GetNumberOfBIGs() != 1) {
            int straights = 0;
            int curves = 0;
            int circles = 0;
            for (int i = 0; i < e->GetNumberOfBIGs(); ++i) {
                const SInt32 type = e->GetBIGAtIndex(i)->GetType();
                straights += type == CBasicItemGeometry::kStraight;
                curves += type == CBasicItemGeometry::kCurve;
                circles += type == CBasicItemGeometry::kOval;
            }
            c.turntables += circles > 0;
            c.crossings += circles == 0 && straights == 2 && curves == 0;
            c.plainTurnouts += circles == 0 && straights == 1 && curves == 1;
            c.twoCurveTurnouts += circles == 0 && curves == 2;
            continue;
        }
        const CBasicItemGeometry* component = e->GetBIGAtIndex(0);
        if (const auto* s = dynamic_cast<const CStraightBIG*>(component)) {
            c.straightLengths.insert(s->GetLength());
        } else if (const auto* k = dynamic_cast<const CCurveBIG*>(component)) {
            c.curveRadii.insert(k->GetRadius());
        } else if (component->GetType() == CBasicItemGeometry::kFlexTrack) {
            ++c.flex;
        }
    }
    return c;
}
} // namespace

TEST_F(SampleRailsetsTest, MainProgramListsAndReadsEveryLibraryWithoutAnAlert)
{
    ASSERT_TRUE(CRailsetFolder::Instance()->IsFolderFound());
    const std::vector<std::unique_ptr<CRailSet>> libraries = LoadAll();
    EXPECT_GE(libraries.size(), 3u);
    for (const auto& library : libraries) {
        EXPECT_GT(library->GetNumberOfElements(), 0) << library->GetName();
    }
    EXPECT_EQ(Alerts(), std::vector<std::string>{});
}

TEST_F(SampleRailsetsTest, SectionalTrackOfH0AndN)
{
    struct Case
    {
        tModelScale scale;
        double gauge;
    } cases[] = {{kModelScaleH0, 16.5}, {kModelScaleN, 9.0}};
    for (const Case& c : cases) {
        const tRSDiskEntry* entry = Entry(c.scale, kRSContentTracks);
        ASSERT_NE(entry, nullptr) << c.scale;
        CRailSet library(entry->file);
        ASSERT_EQ(library.Load(), CRailSet::kLoadOK);
        EXPECT_DOUBLE_EQ(library.GetTrackGauge(), c.gauge);
        const SContents contents = Survey(library);
        EXPECT_GE(contents.straightLengths.size(), 3u) << entry->name;
        EXPECT_GE(contents.curveRadii.size(), 4u) << entry->name;
        EXPECT_GE(contents.flex, 1) << entry->name;
        EXPECT_GE(contents.plainTurnouts, 2) << entry->name;
        EXPECT_GE(contents.twoCurveTurnouts, 3) << entry->name;
        EXPECT_GE(contents.crossings, 1) << entry->name;
        EXPECT_GE(contents.turntables, 1) << entry->name;
        EXPECT_EQ(contents.priced, library.GetNumberOfElements()) << entry->name;
        EXPECT_EQ(contents.described, library.GetNumberOfElements()) << entry->name;
        for (const auto& e : library.GetElements()) {
            for (int i = 0; i < e->GetNumberOfBIGs(); ++i) {
                const CBasicItemGeometry* component = e->GetBIGAtIndex(i);
                if (CCompositeItemGeometry::IsTrackType(component->GetType())) {
                    EXPECT_DOUBLE_EQ(component->GetGauge(), c.gauge) << e->GetName();
                }
            }
        }
    }
}

TEST_F(SampleRailsetsTest, SceneryShapesHoldPolygonsAndTexts)
{
    const tRSDiskEntry* entry = Entry(kModelScaleH0, kRSContentSymbols);
    ASSERT_NE(entry, nullptr);
    CRailSet library(entry->file);
    ASSERT_EQ(library.Load(), CRailSet::kLoadOK);
    std::set<SInt32> types;
    for (const auto& e : library.GetElements()) {
        for (int i = 0; i < e->GetNumberOfBIGs(); ++i) {
            types.insert(e->GetBIGAtIndex(i)->GetType());
        }
    }
    EXPECT_TRUE(types.contains(CBasicItemGeometry::kPoly));
    EXPECT_TRUE(types.contains(CBasicItemGeometry::kText));
    EXPECT_FALSE(types.contains(CBasicItemGeometry::kStraight));
}

TEST_F(SampleRailsetsTest, EachLibraryComparedWithItselfIsIdentical)
{
    for (const tRSDiskEntry& entry : CRailsetFolder::Instance()->GetEntries()) {
        const std::unique_ptr<CRailSet> current = CRailSetComparator::LoadComparedRailset(entry.file);
        const std::unique_ptr<CRailSet> compared = CRailSetComparator::LoadComparedRailset(entry.file);
        ASSERT_TRUE(current && compared) << entry.name;
        std::vector<CCIGCompRes> results;
        CRailSetComparator(current.get(), compared.get()).GetComparisonResults(results);
        ASSERT_EQ(results.size(), size_t(current->GetNumberOfElements())) << entry.name;
        for (const CCIGCompRes& r : results) {
            EXPECT_EQ(r.result, CCIGCompRes::kIdentical) << entry.name << ": " << r.currentCIG->GetName();
        }
    }
    EXPECT_EQ(Alerts(), std::vector<std::string>{});
}

TEST_F(SampleRailsetsTest, EditorFindsNothingToRenameOrDisable)
{
    for (const auto& library : LoadAll()) {
        EXPECT_FALSE(UKBELibraryOps::ValidateRailset(*library)) << library->GetName();
    }
    EXPECT_EQ(Alerts(), std::vector<std::string>{});
}

TEST_F(SampleRailsetsTest, EveryLibraryShipsAsItsOwnReSaveAndStaysSo)
{
    using namespace LibraryTest;
    const CTempFolder folder;
    for (const tRSDiskEntry& entry : CRailsetFolder::Instance()->GetEntries()) {
        SCOPED_TRACE(entry.name);
        const std::filesystem::path copy = folder / entry.file.filename();
        const Bytes shipped = ReadBytes(entry.file);
        WriteBytes(copy, shipped);
        // Every load and save would otherwise move some piece by 1e-7 again.
        std::vector<Bytes> saves;
        for (int generation = 0; generation < 2; ++generation) {
            CRailSet library(copy);
            ASSERT_EQ(library.Load(), CRailSet::kLoadOK);
            ASSERT_TRUE(library.Save());
            saves.push_back(WithoutModificationDate(ReadBytes(copy)));
        }
        EXPECT_TRUE(saves[1] == saves[0]) << "the second load and save changed the library";
        EXPECT_TRUE(saves[0] == WithoutModificationDate(shipped)) << "the shipped library differs from its re-save";
    }
    EXPECT_EQ(Alerts(), std::vector<std::string>{});
}
