/*
 * Loads the built plug-in and drives it as a host would: the factory function makes an instance,
 * and its function table gives access to QueryInterface, AddRef, Release and GetMetadataForFile.
 * The host keeps a count of live instances per factory, which the tests compare with the reference
 * counts. The plug-in also reaches back into this binary, for its allocation function and for a
 * text measurer, and two atomic globals let a test control what it gets there. Each test has to
 * release the references it obtains.
 */
#include "../LayoutFixtures.h"
#include "../PlugInTestSupport.h"

#include "importer/host/CFPlugInHost.h"
#include "importer/interface/MDImporterInterface.h"
#include "platform/framework/ITextMeasurer.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Read in the allocation function below, which may be called from any thread, hence atomic.
std::atomic<bool> gFailNothrowNew{false};

// While it lives, every allocation that may fail does fail.
class StFailingAllocations
{
public:
    // Takes effect for the whole process, so an object of this class should span nothing but the
    // call under test.
    StFailingAllocations() { gFailNothrowNew = true; }
    ~StFailingAllocations() { gFailNothrowNew = false; }
};

// Both parse results are dereferenced unchecked while the globals are initialised, so the strings
// must be well-formed UUIDs.
const CFUUID kFactoryID = *CFUUID::FromString(kQVImporterFactoryID);
const CFUUID kOtherID = *CFUUID::FromString("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");

class MetadataImporterPlugin : public testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can call the factory
    // without checking it again.
    void SetUp() override { ASSERT_TRUE(mPlugIn.Factory()) << CLoadedPlugIn::Path() << ": " << mPlugIn.Error(); }

    // The caller owns the one reference of the new instance and gives it back with Release. The
    // result is null when the allocation fails.
    void* NewInstance() { return mPlugIn.Factory()(nullptr, &kMDImporterTypeID); }

    // The importer interface of a new instance, which holds the only reference.
    void* NewImporter()
    {
        // QueryInterface raises the count from 1 to 2, and releasing the first reference brings it
        // back to 1. That last one belongs to the caller.
        void* instance = NewInstance();
        void* importer = nullptr;
        if (instance &&
            MDImporterTable(instance).QueryInterface(instance, kMDImporterInterfaceID.GetBytes(), &importer) == S_OK) {
            MDImporterTable(instance).Release(instance);
        }
        return importer;
    }

    CLoadedPlugIn mPlugIn;
};

// Measures like the headless measurer, slowly, and notes how many callers it had at once.
class CCrowdCountingMeasurer : public CHeadlessTextMeasurer
{
public:
    double TextWidth(std::string_view text, const STextStyle& style) override
    {
        // Counts the caller in before the pause and out after it, so calls that overlap see each
        // other.
        const int inside = ++mInside;
        // Raises mMost to inside unless it is already as high. A failed exchange loads the current
        // value into most, so the condition is tested again with fresh numbers and the body has
        // nothing to do.
        for (int most = mMost; inside > most && !mMost.compare_exchange_weak(most, inside);) {
        }
        ++mCalls;
        // Keeps each caller inside for a while; without the pause, overlapping calls could slip
        // past each other uncounted.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        --mInside;
        return CHeadlessTextMeasurer::TextWidth(text, style);
    }
    int Calls() const { return mCalls; }
    int MostAtOnce() const { return mMost; }

private:
    std::atomic<int> mInside{0};
    std::atomic<int> mMost{0};
    std::atomic<int> mCalls{0};
};

// Set only during the threading test, to a measurer on that test's stack, and reset to null before
// the measurer is destroyed.
std::atomic<ITextMeasurer*> gHostTextMeasurer{nullptr};
} // namespace

// The host's measurer that the plug-in borrows for an import (exported, see HostExports.list).
extern "C" ITextMeasurer* QVHostTextMeasurer()
{
    return gHostTextMeasurer;
}

// The plug-in's instances come from this allocation function, which the test binary exports.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // The nothrow form reports failure by returning null, so a simulated failure looks to the
    // caller like a real one.
    if (gFailNothrowNew) {
        return nullptr;
    }
    // Passes the request on to the ordinary form, so the usual delete fits the memory. The
    // exception has to be caught here, as one that leaves a noexcept function ends the program.
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

TEST_F(MetadataImporterPlugin, FactoryServesOnlyTheImporterType)
{
    struct Case
    {
        const char* name;
        const CFUUID* type;
        bool instance;
    };
    // The factory is asked for a type, not for an interface: even the identifiers that
    // QueryInterface accepts are refused here.
    const Case cases[] = {
        {"importer type", &kMDImporterTypeID, true}, {"importer interface", &kMDImporterInterfaceID, false},
        {"IUnknown", &IUnknownUUID, false},          {"own factory identifier", &kFactoryID, false},
        {"another UUID", &kOtherID, false},          {"no type", nullptr, false},
    };
    for (const Case& c : cases) {
        void* instance = mPlugIn.Factory()(nullptr, c.type);
        EXPECT_EQ(instance != nullptr, c.instance) << c.name;
        // An instance is registered as soon as it exists, while a refused request must leave the
        // count at 0.
        EXPECT_EQ(CFPlugInHost::InstanceCount(kFactoryID), c.instance ? 1 : 0) << c.name;
        if (instance) {
            EXPECT_EQ(RefCount(instance), 1u) << c.name;
            EXPECT_EQ(MDImporterTable(instance).Release(instance), 0u) << c.name;
        }
        EXPECT_EQ(CFPlugInHost::InstanceCount(kFactoryID), 0) << c.name;
    }
}

TEST_F(MetadataImporterPlugin, FailedAllocationGivesNoInstanceAndRegistersNothing)
{
    void* instance = nullptr;
    {
        // The inner block ends the failures before the expectations run, so gtest's own
        // allocations are not affected.
        StFailingAllocations failing;
        instance = NewInstance();
    }
    EXPECT_EQ(instance, nullptr);
    EXPECT_EQ(CFPlugInHost::InstanceCount(kFactoryID), 0);
}

TEST_F(MetadataImporterPlugin, QueryInterfaceAcceptsTheImporterAndIUnknownOnly)
{
    struct Case
    {
        const char* name;
        CFUUID interfaceID;
        HRESULT result;
    };
    const Case cases[] = {
        {"importer interface", kMDImporterInterfaceID, S_OK},
        {"IUnknown", IUnknownUUID, S_OK},
        {"importer type", kMDImporterTypeID, E_NOINTERFACE},
        {"factory identifier", kFactoryID, E_NOINTERFACE},
        {"another UUID", kOtherID, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        void* instance = NewInstance();
        ASSERT_NE(instance, nullptr);
        // Starting from a non-null value shows that a refusal itself writes null to the answer.
        void* answer = &answer; // anything but null
        HRESULT result = MDImporterTable(instance).QueryInterface(instance, c.interfaceID.GetBytes(), &answer);
        EXPECT_EQ(result, c.result) << c.name;
        if (c.result == S_OK) {
            // The interface is the instance's own pointer. Each success adds a reference, so two
            // Release calls are needed, the second one after this branch.
            EXPECT_EQ(answer, instance) << c.name;
            EXPECT_EQ(RefCount(instance), 2u) << c.name;
            EXPECT_EQ(MDImporterTable(instance).Release(instance), 1u) << c.name;
        } else {
            EXPECT_EQ(answer, nullptr) << c.name;
            EXPECT_EQ(RefCount(instance), 1u) << c.name;
        }
        EXPECT_EQ(MDImporterTable(instance).Release(instance), 0u) << c.name;
    }
    EXPECT_EQ(CFPlugInHost::InstanceCount(kFactoryID), 0);
}

TEST_F(MetadataImporterPlugin, EveryLiveInstanceIsRegisteredUntilItsLastRelease)
{
    void* first = NewInstance();
    void* second = NewInstance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The two are separate objects but share one function table.
    EXPECT_EQ(&MDImporterTable(first), &MDImporterTable(second));
    EXPECT_EQ(CFPlugInHost::InstanceCount(kFactoryID), 2);

    // Both calls return the new count, which goes from 1 to 3 and back. The registration stays
    // until it reaches 0, and the end of first leaves that of second in place.
    EXPECT_EQ(MDImporterTable(first).AddRef(first), 2u);
    EXPECT_EQ(MDImporterTable(first).AddRef(first), 3u);
    EXPECT_EQ(MDImporterTable(first).Release(first), 2u);
    EXPECT_EQ(MDImporterTable(first).Release(first), 1u);
    EXPECT_EQ(CFPlugInHost::InstanceCount(kFactoryID), 2);
    EXPECT_EQ(MDImporterTable(first).Release(first), 0u);
    EXPECT_EQ(CFPlugInHost::InstanceCount(kFactoryID), 1);
    EXPECT_EQ(MDImporterTable(second).Release(second), 0u);
    EXPECT_EQ(CFPlugInHost::InstanceCount(kFactoryID), 0);
}

TEST_F(MetadataImporterPlugin, OtherContentTypesAreRefusedWithoutAttributes)
{
    CTempFolder folder;
    const std::filesystem::path layout = folder / "layout.wkst";
    LayoutFixtures::WriteFile(layout, LayoutFixtures::ModelWritten());
    void* importer = NewImporter();
    ASSERT_NE(importer, nullptr);

    // Among the wrong types are the right one with its last character missing and with two
    // characters added, so neither a matching beginning nor a prefix is enough.
    const std::string layoutType = kQVLayoutTypeIdentifier;
    for (const std::string& type : {std::string("public.data"), layoutType.substr(0, layoutType.size() - 1),
                                    layoutType + ".x", std::string("ORG.QUORVEL.LAYOUTFILE"), std::string()}) {
        CFMutableDictionary attributes;
        EXPECT_FALSE(MDImporterTable(importer).GetMetadataForFile(importer, &attributes, type, layout)) << type;
        EXPECT_EQ(attributes.GetCount(), 0u) << type;
    }
    // The right type does not help when there is no dictionary to fill.
    EXPECT_FALSE(MDImporterTable(importer).GetMetadataForFile(importer, nullptr, layoutType, layout));
    CFMutableDictionary attributes;
    // The same importer and file succeed with the right type, which shows that the refusals in the
    // loop were due to the type.
    EXPECT_TRUE(MDImporterTable(importer).GetMetadataForFile(importer, &attributes, layoutType, layout));
    EXPECT_EQ(attributes.GetCount(), 5u);
    EXPECT_EQ(MDImporterTable(importer).Release(importer), 0u);
}

TEST_F(MetadataImporterPlugin, ImportsOneFileAtATimeWhateverTheThreads)
{
    CTempFolder folder;
    const std::filesystem::path layout = folder / "layout.wkst";
    LayoutFixtures::WriteFile(layout, LayoutFixtures::ModelWritten());
    void* importer = NewImporter();
    ASSERT_NE(importer, nullptr);
    // The layout's texts are measured while its elements load.
    CCrowdCountingMeasurer measurer;
    // Set before the threads start and reset after all have been joined, so no import can reach
    // the measurer once it is gone.
    gHostTextMeasurer = &measurer;

    std::atomic<int> imported{0};
    std::vector<std::thread> threads;
    // Four threads make five imports each through one shared importer, 20 in all. Each import
    // fills a dictionary of its own.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 5; ++i) {
                CFMutableDictionary attributes;
                const bool ok = MDImporterTable(importer).GetMetadataForFile(importer, &attributes,
                                                                             kQVLayoutTypeIdentifier, layout);
                const auto* content = attributes.GetValue(kMDItemTextContent);
                // Counts an import only if its text is exactly right, so data mixed up between
                // threads would lower the total.
                if (ok && content && *content == CFAttributeValue(LayoutFixtures::kModelWrittenSummary)) {
                    ++imported;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    gHostTextMeasurer = nullptr;
    EXPECT_EQ(imported, 20);
    // Shows that the imports really used the borrowed measurer. A maximum of 1 then means that no
    // two threads were ever measuring at the same time.
    EXPECT_GT(measurer.Calls(), 0);
    EXPECT_EQ(measurer.MostAtOnce(), 1);
    EXPECT_EQ(MDImporterTable(importer).Release(importer), 0u);
}
