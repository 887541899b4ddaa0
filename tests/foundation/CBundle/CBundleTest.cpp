/*
 * Checks that the bundle reports the running program's identity and finds resource files below the
 * folder named by QV_BUNDLE_DIR. The second test builds a temporary folder with one icon, looks it
 * up through both bundle singletons, then asks for resources it should not get. CServiceRecorder
 * is shared by the whole process, so it is cleared first and then shows which lookup raised an
 * alert.
 */
#include "foundation/CBundle/CBundle.h"
#include "foundation/CBundle/CQVBundle.h"
#include "platform/system/Program.h"
#include "platform/system/services/CServiceRecorder.h"

#include "support/ScopedEnv.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

TEST(CBundle, IdentityOfTheBundle)
{
    const ProgramIdentity& identity = Program::Identity();
    EXPECT_EQ(CBundle::Instance()->GetBundleName(), identity.name);
    EXPECT_EQ(CBundle::Instance()->GetIdentifier(), identity.identifier);
    EXPECT_EQ(CBundle::Instance()->GetVersionNumber(), identity.version);
}

TEST(CBundle, ResourcesAreFoundInTheBundleAndOnlyCQVBundleComplains)
{
    CTempFolder bundle;
    CScopedEnv env("QV_BUNDLE_DIR", bundle.Path().c_str());
    fs::create_directory(bundle / "Icons");
    std::ofstream(bundle / "Icons" / "Eye.icns") << "icns";
    CServiceRecorder::Instance().Clear();

    fs::path found;
    EXPECT_TRUE(CBundle::Instance()->GetFSRefForResource("Eye.icns", "Icons", found));
    EXPECT_EQ(found, bundle / "Icons" / "Eye.icns");
    EXPECT_EQ(CQVBundle::Instance()->GetURLForResource("Eye.icns", "Icons"), found);
    EXPECT_TRUE(CBundle::Instance()->GetURLForResource("Padlock.icns", "Icons").empty());
    // This path leads back to the Icons folder, which exists, so the empty result is not a matter
    // of absence.
    EXPECT_TRUE(CBundle::Instance()->GetURLForResource("../Icons", "Icons").empty());
    EXPECT_TRUE(CServiceRecorder::Instance().Entries().empty());

    EXPECT_FALSE(CQVBundle::Instance()->GetFSRefForResource("Padlock.icns", "Icons", found));
    auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u);
    // Searching backwards from position 0 can match only there, so this tests for a prefix.
    EXPECT_EQ(alerts[0].title.rfind("Internal Error\r", 0), 0u);
    EXPECT_EQ(alerts[0].text, "GetURLForResource() failed for 'Icons/Padlock.icns'");

    fs::path location;
    ASSERT_TRUE(CQVBundle::Instance()->GetBundleLocation(location));
    EXPECT_EQ(location, bundle.Path());
}
