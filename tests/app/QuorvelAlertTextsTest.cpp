// The alert texts of the layout planner: every alert it can show, read from the sources with
// the text keys it can take (support/AlertSites.h), has its title and its text in the English
// and in the German language file. A new alert is held to this from its first build, and an
// alert whose keys cannot be traced fails rather than being passed over.
#include "support/AlertSites.h"

#include <gtest/gtest.h>

#include <string>

TEST(QuorvelAlertTextsTest, EveryAlertHasItsTextsInEnglishAndGerman)
{
    for (const std::string& fault : AlertSites::ProgramFaults(AlertSites::EProgram::Planner, "app/", 30)) {
        ADD_FAILURE() << fault;
    }
}
