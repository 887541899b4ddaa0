// The window-resource classes the program registers before any window is made.
#include "app/AppQuorvel.h"
#include "platform/framework/URegistrar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
FourCharCode Code(const char* id)
{
    FourCharCode code = 0;
    for (int i = 0; i < 4; ++i) {
        code = (code << 8) | std::uint8_t(id[i]);
    }
    return code;
}
} // namespace

TEST(StartUpClassesTest, EveryClassAndImplementationOfTheProgramsLayoutsIsRegistered)
{
    URegistrar::Reset();
    AppQuorvel::RegisterClasses();
    // The class library's controls, their implementations (the eight of 'icar' to 'itab'
    // and the three of 'ilar' to 'isba' among them), views, windows and attachments, and
    // the program's own panes. The printing, 3D view, information and about-box classes
    // come with their windows.
    const char* ids[] = {"bbut", "carr", "chbx", "cbgb", "dtri", "etxt", "ictl", "larr", "plcd", "popb", "pgbx",
                         "pbar", "push", "rdbt", "sbar", "sepl", "stxt", "tabs", "tgbx", "winh", "icar", "icbx",
                         "idtr", "iicl", "iplc", "irad", "isep", "itab", "ilar", "ipbr", "isba", "ibbt", "icbg",
                         "ietx", "ipop", "ipgb", "ipus", "istx", "itgb", "iwnh", "wind", "pict", "dlog", "view",
                         "radg", "tabg", "mpvw", "plac", "sclv", "mlte", "cmat", "QvCM", "CmVw", "sURL", "RlrP",
                         "BgVw", "Ovly", "SnRg", "DblT", "ICbt", "GrVw", "ColC", "CoCh", "MsWn", "SyIc", "HiPr",
                         "LyLs", "CigB", "SmLs", "RArw", "iRAw", "ABdg", "ABal", "shet", "PSzP"};
    for (const char* id : ids) {
        EXPECT_TRUE(URegistrar::IsRegistered(Code(id)) || URegistrar::IsImplementationRegistered(Code(id))) << id;
    }
    URegistrar::Reset();
}

TEST(StartUpClassesTest, ThePrintoutsClassesAreRegistered)
{
    URegistrar::Reset();
    AppQuorvel::RegisterClasses();
    for (const char* id : {"prnt", "HRpo", "QVpo", "BFPv", "MPVw", "hrJC", "capt"}) {
        EXPECT_TRUE(URegistrar::IsRegistered(Code(id))) << id;
    }
    URegistrar::Reset();
}
