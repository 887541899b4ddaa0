// The command status of Kitbench over the states of the editing state (a library, an active
// element and component, unsaved changes, flex tracks, tracks, several components): each
// command's rule against the status table, and the menus as a click opens them.
#include "kitbench/KitbenchLibraries.h"
#include "kitbench/KitbenchProgramFixture.h"

#include "editor/app/CKBEStatusConditions.h"
#include "editor/app/UKBECommandTable.h"
#include "support/TestHome.h"

#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace
{
// One bit for each condition, used both for what a command needs and for what a state holds, so
// that the expected status is a plain subset test. Enter puts the running program into a state,
// and the tests compare the answers of the command table and of the menus with that expectation.
// Always has no bits, so it is met in every state.
enum : unsigned
{
    Lib = 1,
    Elem = 2,
    Comp = 4,
    Mod = 8,
    NotFlex = 16,
    NotTrack = 32,
    Multi = 64,
    Always = 0
};

// What each command needs to be enabled.
const std::map<CommandT, unsigned>& StatusTable()
{
    // Written out by hand rather than taken from the command table, so that the two check each
    // other. Commands on an element ask for Elem without Lib, since the states below have an
    // active element only in an open library. A command added to the table with a status rule
    // needs an entry here too.
    static const std::map<CommandT, unsigned> table = {
        {cmd_New, Always},
        {cmd_Open, Always},
        {cmd_Close, Lib},
        {cmd_Save, Lib | Mod},
        {cmd_SaveAs, Lib},
        {cmd_Cut, Elem},
        {cmd_Copy, Elem},
        {cmd_Clear, Elem},
        {cmd_Preferences, Always},
        {cmd_OpenRecentMenu, Always},
        {cmd_ImportLibrary, Lib},
        {cmd_ExportAsText, Lib},
        {cmd_DeselectComponent, Comp},
        {cmd_LibraryProperties, Lib},
        {cmd_SortShortNamesFirst, Lib},
        {cmd_SortLongNamesFirst, Lib},
        {cmd_SortByName, Lib},
        {cmd_SortAutoCategories, Lib},
        {cmd_FindReplace, Lib},
        {cmd_ManufacturerToAll, Elem},
        {cmd_MidRailToAll, Elem},
        {cmd_AvailabilityToAll, Elem},
        {cmd_SyncPrices, Lib},
        {cmd_SyncDescriptions, Lib},
        {cmd_CompareLibrary, Lib},
        {cmd_NewStraight, Lib},
        {cmd_NewCurve, Lib},
        {cmd_NewPolygon, Lib},
        {cmd_NewCircle, Lib},
        {cmd_NewCrossing, Lib},
        {cmd_NewTurnout, Lib},
        {cmd_NewThreeWayTurnout, Lib},
        {cmd_NewCurvedTurnout, Lib},
        {cmd_NewTurntable, Lib},
        {cmd_NewTransferTable, Lib},
        {cmd_NewFromSVG, Lib},
        {cmd_DuplicateElement, Elem},
        {cmd_DeleteElement, Elem},
        {cmd_PreviousElement, Elem},
        {cmd_NextElement, Elem},
        {cmd_ScaleElement, Elem | NotTrack},
        {cmd_SimplifyElement, Elem | NotTrack},
        {cmd_AlignOnFirst, Elem | Multi},
        {cmd_AlignLeftTop, Elem},
        {cmd_JoinOnJoint0, Elem | Multi},
        {cmd_JoinOnJoint1, Elem | Multi},
        {cmd_AlignIndividually, Elem | Multi},
        {cmd_DescriptionFromTemplate, Elem},
        {cmd_AppendStraight, Elem | NotFlex},
        {cmd_AppendCurve, Elem | NotFlex},
        {cmd_AppendPolygon, Elem | NotFlex},
        {cmd_AppendLine, Elem | NotFlex},
        {cmd_AppendCircle, Elem | NotFlex},
        {cmd_DuplicateComponent, Comp | NotFlex},
        {cmd_DeleteComponent, Comp},
        {cmd_PreviousComponent, Comp},
        {cmd_NextComponent, Comp},
        {cmd_TurnComponent90, Comp},
        {cmd_TurnComponent270, Comp},
        {cmd_RotateComponentDialog, Comp},
        {cmd_MirrorComponent, Comp},
        {cmd_OptionLastManufacturer, Always},
        {cmd_OptionJointLabels, Always},
        {cmd_OptionCentreCross, Always},
        {cmd_OptionOutlinesOnly, Always},
        {cmd_OptionPointLabels, Always},
        {cmd_ZoomWindow, Always},
        {cmd_OpenManual, Always},
        {cmd_OpenWebSite, Always},
        {cmd_SupportMail, Always},
    };
    return table;
}

// One state of the editing state, by the element (by name) and component made active.
struct SState
{
    // Appears in the failure messages, to tell which state a command went wrong in.
    const char* name;
    bool library;
    const char* element; // null: none
    int component;       // -1: none
    bool modified;
    // Not derived from the other fields: it must be kept in step with them and with the element of
    // that name in the library file. The turnout's row adds up to 1 + 2 + 4 + 8 + 16 + 64 = 95.
    unsigned holds; // the conditions that hold
};

// NotFlex and NotTrack also hold while no element is active. The flex track is the one state
// without NotFlex: it holds 7, so appending a straight, which needs 2 + 16 = 18, must be disabled
// there.
const SState kStates[] = {
    {"no library", false, nullptr, -1, false, NotFlex | NotTrack},
    {"library", true, nullptr, -1, false, Lib | NotFlex | NotTrack},
    {"modified library", true, nullptr, -1, true, Lib | Mod | NotFlex | NotTrack},
    {"straight", true, "Straight", -1, false, Lib | Elem | NotFlex},
    {"straight's component", true, "Straight", 0, false, Lib | Elem | Comp | NotFlex},
    {"turnout", true, "Turnout", 1, true, Lib | Elem | Comp | Mod | NotFlex | Multi},
    {"rectangle", true, "Rectangle", 0, false, Lib | Elem | Comp | NotFlex | NotTrack},
    {"flex track", true, "Flex", 0, false, Lib | Elem | Comp},
    {"two shapes", true, "Two Shapes", -1, false, Lib | Elem | NotFlex | NotTrack | Multi},
};

class UKBECommandTableTest : public CKitbenchProgramFixture
{
protected:
    // The library is written to disk because Enter loads it as a file. It must contain every
    // element that kStates names.
    void SetUp() override
    {
        CKitbenchProgramFixture::SetUp();
        KitbenchLibraries::WriteEveryKind(mFolder / "Every Kind.rset");
    }

    // Works from whatever state the program is in. The library is opened or closed only when the
    // new state differs in that, so consecutive states share one loaded library.
    void Enter(const SState& state)
    {
        if (state.library && CGlobalEdData::gdRailSet == nullptr) {
            const fs::path file = mFolder / "Every Kind.rset";
            ASSERT_TRUE(mApp->LoadLibrary(&file));
        } else if (!state.library && CGlobalEdData::gdRailSet != nullptr) {
            // The mark is taken off first, so that the library closes as one without unsaved
            // changes.
            mApp->SetModified(false);
            ASSERT_TRUE(mApp->CloseLibrary());
        }
        // The active element is set directly, without a click in the list. A state that names an
        // element must also have a library, as the lookup goes through it.
        CGlobalEdData::gdActiveCIG =
            state.element != nullptr ? CGlobalEdData::gdRailSet->FindGeometry(state.element) : nullptr;
        // A name the library doesn't have gives null and would quietly test the state without an
        // element; this stops it.
        ASSERT_EQ(CGlobalEdData::gdActiveCIG == nullptr, state.element == nullptr) << state.name;
        // Indexes count from 0, so the turnout's 1 is its second component; -1 stands for none.
        CGlobalEdData::gdActiveBIG = state.component >= 0 && CGlobalEdData::gdActiveCIG != nullptr
                                         ? CGlobalEdData::gdActiveCIG->GetBIGAtIndex(state.component)
                                         : nullptr;
        // Comes after the opening and closing above and is set either way, so the turnout's mark
        // does not carry over into the rectangle's state.
        mApp->SetModified(state.modified);
    }

    static bool Expected(CommandT command, const SState& state)
    {
        // Throws for a command missing from the table, so callers look it up first or walk the
        // table itself.
        const unsigned needs = StatusTable().at(command);
        // All the needed bits must be held. Aligning on the first component needs 2 + 64 = 66: the
        // turnout's 95 contains both bits, while the straight's 19 has only the 2, so the command
        // is disabled there.
        return (needs & state.holds) == needs;
    }

    CTempFolder mFolder;
};

TEST_F(UKBECommandTableTest, EveryRowsRuleFollowsTheStatusTable)
{
    StartProgram();
    std::set<CommandT> covered;
    for (const SState& state : kStates) {
        Enter(state);
        // Made anew for each state, after Enter has set it up.
        CKBEStatusConditions is;
        for (const SKBECommandRow& row : UKBECommandTable::Rows()) {
            // These rows have no rule to call, as
            // RowsNeitherOverlapNorLeaveAMenuCommandWithoutARow checks, so they are passed over
            // before the rule is required.
            if (row.kind == ECommandKind::ClassLibrary) {
                continue;
            }
            ASSERT_NE(row.status, nullptr) << "row " << row.command << " has no rule";
            // One row may serve a run of consecutive commands, up to and including Last().
            for (CommandT command = row.command; command <= row.Last(); ++command) {
                if (!StatusTable().count(command)) {
                    // The recent files follow their submenu; Paste follows the clipboard.
                    ASSERT_TRUE(command == cmd_Paste ||
                                (command >= cmd_FirstRecentFile && command <= cmd_LastRecentFile))
                        << command;
                    continue;
                }
                covered.insert(command);
                // The rule is told the command's position in its row, 0 for the first and 2 for
                // the third, and begins with a fresh answer, so nothing is left from the command
                // before.
                SKBEStatusQuery query{*mApp, is, int(command - row.command), SStatusAnswer{}};
                row.status(query);
                EXPECT_EQ(query.answer.enabled, Expected(command, state))
                    << "command " << command << ", " << state.name;
            }
        }
    }
    // The loop above starts from the rows and can't notice a command of the status table that has
    // none, so the other direction is checked here.
    for (const auto& [command, needs] : StatusTable()) {
        EXPECT_TRUE(covered.count(command)) << "command " << command << " has no row";
    }
}

TEST_F(UKBECommandTableTest, TheMenusShowTheStatusOfEveryCommandTheyHold)
{
    StartProgram();
    for (const SState& state : kStates) {
        Enter(state);
        for (const auto& [command, needs] : StatusTable()) {
            QAction* item = ShownItem(command);
            const SKBECommandRow* row = UKBECommandTable::Find(command);
            ASSERT_NE(row, nullptr) << command;
            // Only this command may lack its item; when the item is there, it is checked like the
            // others.
            if (command == cmd_DescriptionFromTemplate && item == nullptr) {
                continue; // only with the template beside the bundle's programs
            }
            ASSERT_NE(item, nullptr) << "no menu item sends command " << command;
            // A command still being built stays disabled whatever the state.
            const bool expected = row->kind == ECommandKind::Menu && Expected(command, state);
            // Only rows of kind Menu can be enabled here. For the pending ones, the test before
            // this has already compared the rule itself.
            EXPECT_EQ(item->isEnabled(), expected) << "command " << command << ", " << state.name;
        }
    }
}

TEST_F(UKBECommandTableTest, TheOptionsAreMarkedWhileOnAndToggleTheirPreferences)
{
    StartProgram();
    CKBEPrefs& prefs = mApp->Prefs();
    // Pointers to the live flags: the first is a global, the other four are members of the running
    // program's preferences.
    const std::pair<CommandT, bool*> options[] = {{cmd_OptionLastManufacturer, &CGlobalEdData::gdOptUseLMF},
                                                  {cmd_OptionJointLabels, &prefs.jointLabels},
                                                  {cmd_OptionCentreCross, &prefs.centreCross},
                                                  {cmd_OptionOutlinesOnly, &prefs.outlinesOnly},
                                                  {cmd_OptionPointLabels, &prefs.polygonPointLabels}};
    for (const auto& [command, flag] : options) {
        // The starting value is read instead of assumed, so the test doesn't depend on the
        // defaults.
        const bool before = *flag;
        QAction* item = ShownItem(command);
        ASSERT_NE(item, nullptr) << command;
        EXPECT_EQ(item->isChecked(), before) << command;
        EXPECT_TRUE(Choose(command)) << command;
        EXPECT_EQ(*flag, !before) << command;
        // The item is fetched again, so that the mark is the one shown after the choice.
        EXPECT_EQ(ShownItem(command)->isChecked(), !before) << command;
        // The second choice tests the other direction and leaves the preference as it was found.
        EXPECT_TRUE(Choose(command)) << command;
        EXPECT_EQ(*flag, before) << command;
    }
}

TEST_F(UKBECommandTableTest, RowsNeitherOverlapNorLeaveAMenuCommandWithoutARow)
{
    const auto rows = UKBECommandTable::Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_LE(rows[i].command, rows[i].Last());
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            // Two ranges are apart only if one ends before the other begins: 10 to 12 and 13 to 15
            // pass, 10 to 12 and 12 to 15 do not. A shared command would have two rows answering
            // for it.
            EXPECT_TRUE(rows[i].Last() < rows[j].command || rows[j].Last() < rows[i].command)
                << "rows " << rows[i].command << " and " << rows[j].command << " overlap";
        }
        // Holds both ways: a class library row has no rule, and every other row has one.
        EXPECT_EQ(rows[i].kind == ECommandKind::ClassLibrary, rows[i].status == nullptr) << rows[i].command;
        EXPECT_FALSE(rows[i].kind == ECommandKind::Pending && rows[i].handler != nullptr) << rows[i].command;
    }
    // The checks above need only the table; the menus exist once the program has started.
    StartProgram();
    for (const LMenu* menu : MenuChoice::AllMenus(*LMenuBar::GetCurrentMenuBar())) {
        // Menu items are numbered from 1, so the last index is the count itself.
        for (std::int16_t index = 1; index <= menu->CountItems(); ++index) {
            const SMenuCommandItem* item = menu->GetItem(index);
            // Separators and items with cmd_Nothing send nothing that a row would have to answer.
            if (!item->separator && item->command != cmd_Nothing) {
                EXPECT_NE(UKBECommandTable::Find(item->command), nullptr)
                    << "menu " << menu->GetMenuID() << " item " << index << " sends command " << item->command;
            }
        }
    }
}
} // namespace
