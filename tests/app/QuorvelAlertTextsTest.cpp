// The alert texts of the layout planner: every alert it can show, read from the sources with
// the text keys it can take (support/AlertSites.h), has its title and its text in the English
// and in the German language file. A new alert is held to this from its first build, and an
// alert whose keys cannot be traced fails rather than being passed over.
#include "platform/system/CLanguageResources.h"
#include "platform/system/Program.h"
#include "support/AlertSites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using AlertSites::CAlertSites;
using AlertSites::EProgram;

TEST(QuorvelAlertTextsTest, EveryAlertHasItsTextsInEnglishAndGerman)
{
    const CAlertSites alerts(AlertSites::ReadSourceTree(AlertSites::SourceRoot()));
    CLanguageResources english;
    CLanguageResources german;
    std::string error;
    ASSERT_TRUE(english.Load(Program::BundleDir() / "Language Support" / "en.qv", &error)) << error;
    ASSERT_TRUE(german.Load(Program::BundleDir() / "Language Support" / "de.qv", &error)) << error;
    // The sources were found and read: the program's own alerts are among them.
    const auto& sites = alerts.Sites();
    EXPECT_GT(std::count_if(sites.begin(), sites.end(),
                            [](const AlertSites::SSite& site) { return site.file.starts_with("app/"); }),
              30);
    for (const std::string& fault : alerts.Faults(EProgram::Planner, english, german)) {
        ADD_FAILURE() << fault;
    }
}
