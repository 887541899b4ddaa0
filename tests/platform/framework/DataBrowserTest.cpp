/*
 * Runs an LDataBrowser against CMirrorImp, which keeps its own row counts, to check order,
 * selection, edit sessions, containers and the lifetime of items. SetUp registers a creator that
 * hands the browser a CMirrorImp and keeps a pointer to it in mImp. Inserts and removals are
 * written to gDataBrowserLog, and so are destroyed rows, so one log shows how the two interleave.
 * Notifications go to mHeard as a message number and a row name. Calls beginning with Imp play the
 * user's part, the others the program's.
 */
#include "support/DataBrowserRows.h"
#include "support/WindowFixture.h"

#include "platform/framework/LComparator.h"
#include "platform/framework/LDataBrowser.h"
#include "platform/framework/LDataBrowserImp.h"
#include "platform/framework/LListener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr DataBrowserPropertyID kName = kRowName;
constexpr DataBrowserPropertyID kCount = kRowCount;
using CRowComparator = CTestRowComparator;

// Points at the fixture's mLog between SetUp and TearDown and is null otherwise, so whoever writes
// to it checks first.
std::vector<std::string>* gDataBrowserLog = nullptr;

// A row that says when it is destroyed; a container adds two rows of its own each time it
// is opened while it holds none.
class CRow : public CTestRow
{
public:
    using CTestRow::CTestRow;
    // This body runs before the base destructors, so "destroyed" is logged ahead of anything the
    // base class does to take the row out of its browser.
    ~CRow() override
    {
        if (gDataBrowserLog != nullptr) {
            gDataBrowserLog->push_back("destroyed " + name);
        }
    }

    void ItemNotification(DataBrowserItemNotification message) override
    {
        // The empty check keeps a second opening from adding the rows again: "c" gets "c.1" and
        // "c.2" the first time and nothing later.
        if (message == kDataBrowserContainerOpened && GetSubItems().empty()) {
            GetOwnerBrowser()->AddItem(std::make_unique<CRow>(name + ".1", 1), this);
            GetOwnerBrowser()->AddItem(std::make_unique<CRow>(name + ".2", 2), this);
        }
    }
};

// Tells only equal from different, as the simple list's comparator does.
class CSameOrNotComparator : public LComparator
{
public:
    // The pointers are read as LDataBrowserItem first and only then cast down to CRow; a direct
    // cast from void could give a wrong address. Two different rows give 1 whichever comes first,
    // so the result says nothing about order.
    std::int32_t Compare(const void* one, const void* two, std::uint32_t, std::uint32_t) const override
    {
        const auto& a = *static_cast<const CRow*>(static_cast<const LDataBrowserItem*>(one));
        const auto& b = *static_cast<const CRow*>(static_cast<const LDataBrowserItem*>(two));
        return a.name == b.name ? 0 : 1;
    }
};

// Stands in for a window system's model: it keeps its own count of each container's rows
// and checks that every change is announced before it is made and confirmed after it.
class CMirrorImp : public IControlImp, public LDataBrowserImp
{
public:
    explicit CMirrorImp(LControlPane& pane) : mPane(pane) {}

    // At this point the browser must not yet have made the change, so both counts still agree.
    // first may equal the count, which means adding at the end.
    void BeginInsertRows(LDataBrowserItem* container, std::int32_t first, std::int32_t last) override
    {
        EXPECT_EQ(Rows(container), mRows[container]);
        EXPECT_LE(first, mRows[container]);
        // Kept until the matching End call, with one change pending at a time. Both ends are
        // included, so rows 1 to 2 make a count of 2.
        mPending = {container, last - first + 1};
        Log("insert " + std::to_string(first) + "-" + std::to_string(last));
    }
    void EndInsertRows() override
    {
        mRows[mPending.container] += mPending.count;
        EXPECT_EQ(Rows(mPending.container), mRows[mPending.container]);
    }
    // As for inserting, the browser must still hold the rows when this is called. Here last has to
    // be an existing row, hence less than the count and not equal to it.
    void BeginRemoveRows(LDataBrowserItem* container, std::int32_t first, std::int32_t last) override
    {
        EXPECT_EQ(Rows(container), mRows[container]);
        EXPECT_LT(last, mRows[container]);
        mPending = {container, last - first + 1};
        Log("remove " + std::to_string(first) + "-" + std::to_string(last));
    }
    void EndRemoveRows() override
    {
        mRows[mPending.container] -= mPending.count;
        EXPECT_EQ(Rows(mPending.container), mRows[mPending.container]);
        // Logged at the end of the removal, so a test can see whether an item was destroyed before
        // or after the list let its row go.
        Log("removed");
    }
    void BrowserChanged(LDataBrowser*) override {}
    void BeginReorder() override {}
    void EndReorder() override {}
    void ItemsChanged(LDataBrowserItem*) override {}
    void ColumnsChanged() override {}
    // Counted so that a test can tell when the browser asked for the selection to be shown again,
    // even if the selection itself is unchanged.
    void SelectionChanged() override { ++selectionShown; }
    void ContainerChanged(LDataBrowserItem*) override {}
    void RevealItem(LDataBrowserItem*) override {}
    void OpenEditor(LDataBrowserItem*, DataBrowserPropertyID) override {}
    void CloseEditor(bool) override {}

    int selectionShown = 0;

private:
    std::int32_t Rows(LDataBrowserItem* container) const
    {
        auto* browser = dynamic_cast<LDataBrowser*>(&mPane);
        return std::int32_t(browser->GetItems(container).size());
    }
    static void Log(const std::string& text)
    {
        if (gDataBrowserLog != nullptr) {
            gDataBrowserLog->push_back(text);
        }
    }

    struct SPending
    {
        LDataBrowserItem* container = nullptr;
        std::int32_t count = 0;
    };
    LControlPane& mPane;
    // Keyed by container, with null for the top level. A container not met before reads as 0 rows,
    // which is right for a new one.
    std::map<LDataBrowserItem*, std::int32_t> mRows;
    SPending mPending;
};

class CHeardBrowser : public LListener
{
public:
    std::vector<std::string> heard;
    void ListenToMessage(MessageT message, void* ioParam) override
    {
        // Gives entries such as "6 a". Reading the name needs a living row, so a notice sent after
        // its item was destroyed would break here.
        heard.push_back(std::to_string(message) + " " +
                        static_cast<CRow*>(static_cast<LDataBrowserItem*>(ioParam))->name);
    }
};

class CDataBrowserTest : public CShownWindowFixture
{
protected:
    void SetUp() override
    {
        CShownWindowFixture::SetUp();
        gDataBrowserLog = &mLog;
        // Has to be registered before the browser is built below, or the browser would not get the
        // mirror. The implementation is handed over, and mImp is only a way to look at it. The
        // creator captures the fixture, so TearDown must withdraw it.
        ControlImpFactory::Get().RegisterCreator(imp_DataBrowser, [this](LControlPane& pane) {
            auto imp = std::make_unique<CMirrorImp>(pane);
            mImp = imp.get();
            return imp;
        });
        SDataBrowserInfo info;
        // Only the Count column is marked as mutable. The editing tests rely on that: a Name cell
        // must refuse to open.
        info.columns = {{kName, kDataBrowserTextType, kDataBrowserListViewDefaultColumnFlags, "Name", 120},
                        {kCount, kDataBrowserTextType,
                         kDataBrowserListViewDefaultColumnFlags | kDataBrowserPropertyIsMutable, "Count", 40}};
        mBrowser = new LDataBrowser(Pane(7, 10, 10, 200, 150), info, mWindow.get());
        mWindow->AdoptSubPane(std::unique_ptr<LPane>(mBrowser));
        mBrowser->AddListener(&mHeard);
    }

    void TearDown() override
    {
        // The window goes first, taking the browser and its rows with it while mLog and mHeard can
        // still take what they send. Clearing the log pointer earlier would lose those entries;
        // leaving it set would make it outlive mLog.
        mWindow.reset();
        ControlImpFactory::Get().RegisterCreator(imp_DataBrowser, {});
        gDataBrowserLog = nullptr;
        CShownWindowFixture::TearDown();
    }

    // Hands the row over to the browser, so the pointer returned is good only until the row is
    // removed. Passing a plain pointer to AddItem instead leaves the row with its owner.
    CRow* Add(const std::string& name, int count, bool container = false)
    {
        auto row = std::make_unique<CRow>(name, count, container);
        CRow* raw = row.get();
        mBrowser->AddItem(std::move(row));
        return raw;
    }

    std::vector<std::string> Names(LDataBrowserItem* container = nullptr) const
    {
        std::vector<std::string> names;
        for (LDataBrowserItem* item : mBrowser->GetItems(container)) {
            names.push_back(static_cast<CRow*>(item)->name);
        }
        return names;
    }

    std::vector<std::string> mLog;
    CHeardBrowser mHeard;
    LDataBrowser* mBrowser = nullptr;
    CMirrorImp* mImp = nullptr;
};

TEST_F(CDataBrowserTest, RowsShowInTheComparatorsOrderAndTiesKeepTheOrderTheyCameIn)
{
    for (auto [name, count] : std::vector<std::pair<const char*, int>>{{"d", 3}, {"a", 1}, {"c", 2}, {"b", 1}}) {
        Add(name, count);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"d", "a", "c", "b"}));

    struct SCase
    {
        DataBrowserPropertyID property;
        DataBrowserSortOrder order;
        std::vector<std::string> expected;
    };
    mBrowser->SetComparator(std::make_unique<CRowComparator>());
    // Rows a and b tie at a count of 1, and a came first. It stays ahead of b in the decreasing
    // order too, which gives d, c, a, b and not d, c, b, a. The last row leaves the list sorted by
    // increasing count, as the steps after the loop need.
    const std::vector<SCase> cases = {
        {kCount, kDataBrowserOrderIncreasing, {"a", "b", "c", "d"}},
        {kCount, kDataBrowserOrderDecreasing, {"d", "c", "a", "b"}},
        {kName, kDataBrowserOrderDecreasing, {"d", "c", "b", "a"}},
        {kName, kDataBrowserOrderIncreasing, {"a", "b", "c", "d"}},
        {kCount, kDataBrowserOrderIncreasing, {"a", "b", "c", "d"}},
    };
    for (const SCase& c : cases) {
        mBrowser->SetSortProperty(c.property);
        mBrowser->SetSortOrder(c.order);
        EXPECT_EQ(Names(), c.expected);
    }
    // A new row goes to its place, after the rows it ties with; a changed one moves.
    Add("e", 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "e", "c", "d"}));
    auto* d = static_cast<CRow*>(mBrowser->GetItems().back());
    // The browser cannot see a plain write to the row; UpdateItem makes it look again. With 0 in
    // place of 3, d moves from the last row to the first.
    d->count = 0;
    mBrowser->UpdateItem(d);
    EXPECT_EQ(Names(), (std::vector<std::string>{"d", "a", "b", "e", "c"}));
    EXPECT_EQ(mBrowser->GetRowOf(d), 0);
    // Rows are counted from 0, so the last of five is 4.
    EXPECT_EQ(mBrowser->GetRowOf(mBrowser->GetItems().back()), 4);

    // A comparator that only tells equal from different never reorders, in either order.
    mBrowser->SetComparator(std::make_unique<CSameOrNotComparator>());
    mBrowser->SetSortOrder(kDataBrowserOrderDecreasing);
    Add("f", 9);
    // Had the 1 from the comparator been taken as "greater", rows would have moved. They stay put
    // and f goes to the end.
    EXPECT_EQ(Names(), (std::vector<std::string>{"d", "a", "b", "e", "c", "f"}));
}

TEST_F(CDataBrowserTest, ListenersHearEachNotificationInOrder)
{
    CRow* a = Add("a", 1);
    CRow* b = Add("b", 2);
    CRow* c = Add("c", 3, true);
    mBrowser->SelectItem(a);
    // The old row is let go before the new one is announced: "6 a", then "5 b".
    mBrowser->ImpSelectionChanged({b});
    mBrowser->ImpDoubleClicked(b);
    // Opening and closing the session are heard as "3 b" and "4 b". ASSERT is used because the
    // steps below need an open session.
    ASSERT_TRUE(mBrowser->OpenEditSession(b, kCount));
    EXPECT_EQ(mBrowser->GetEditText(), "2");
    mBrowser->SetEditText("7");
    mBrowser->CloseEditSession();
    mBrowser->ImpContainerToggled(c, true);
    mBrowser->ImpContainerToggled(c, false);
    // Removing b, the row selected last, is heard as "2 b" alone, with no "6 b" before it.
    mBrowser->RemoveItem(b);

    // The item hears first: the opened container adds its rows before the listeners hear it
    // opened.
    EXPECT_EQ(mHeard.heard, (std::vector<std::string>{"1 a", "1 b", "1 c", "5 a", "6 a", "5 b", "7 b", "3 b", "4 b",
                                                      "1 c.1", "1 c.2", "8 c", "9 c", "10 c", "2 b"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(mLog.back(), "destroyed b");
}

TEST_F(CDataBrowserTest, ASingleSelectionKeepsOneRowSelected)
{
    mBrowser->SetSelectionFlags(kDataBrowserSelectOnlyOne | kDataBrowserNeverEmptySelectionSet);
    CRow* a = Add("a", 1);
    CRow* b = Add("b", 2);
    CRow* c = Add("c", 3);
    mBrowser->SelectItem(a);
    mHeard.heard.clear();
    // Taken after the first selection, so that only the calls that follow are counted.
    int shown = mImp->selectionShown;

    // The user cannot empty it: the list is told to show the kept row again.
    mBrowser->ImpSelectionChanged({});
    EXPECT_EQ(mBrowser->GetSelectedItems(), (std::vector<LDataBrowserItem*>{a}));
    EXPECT_EQ(mImp->selectionShown, shown + 1);
    // Of several rows only the newest choice stays.
    mBrowser->ImpSelectionChanged({a, c});
    EXPECT_EQ(mBrowser->GetSelectedItems(), (std::vector<LDataBrowserItem*>{c}));
    // The arrow keys move it; the first row has none before it.
    EXPECT_TRUE(mBrowser->HandleKeyPress(KeyEvent(vkey_UpArrow, char_UpArrow)));
    EXPECT_EQ(mBrowser->GetFirstSelectedItem(), b);
    mBrowser->HandleKeyPress(KeyEvent(vkey_UpArrow, char_UpArrow));
    // From c the first press went to b and the second to a. This third one finds no row above and
    // changes nothing.
    mBrowser->HandleKeyPress(KeyEvent(vkey_UpArrow, char_UpArrow));
    EXPECT_EQ(mBrowser->GetFirstSelectedItem(), a);
    EXPECT_EQ(mBrowser->CountSelectedItems(), 1);
    // Three moves, c, b and a, each with one row let go and one taken. The refused empty choice
    // and the third key press add nothing.
    EXPECT_EQ(mHeard.heard, (std::vector<std::string>{"6 a", "5 c", "6 c", "5 b", "6 b", "5 a"}));
    // The program may empty it.
    mBrowser->SetSelectedItems({});
    EXPECT_EQ(mBrowser->CountSelectedItems(), 0);
}

TEST_F(CDataBrowserTest, OnlyEditableCellsOfEditableRowsOpenAndARefusedValueIsNotKept)
{
    CRow* a = Add("a", 1);
    CRow* b = Add("b", 2);
    b->editable = false;
    EXPECT_FALSE(mBrowser->OpenEditSession(a, kName));
    EXPECT_FALSE(mBrowser->OpenEditSession(b, kCount));
    // Unlike editable, this does not keep the session from opening; the row turns the value down
    // when the edit ends.
    a->refusesEdits = true;
    ASSERT_TRUE(mBrowser->OpenEditSession(a, kCount));
    // The temporary string lives until the end of this statement, so the pointer is good for the
    // whole call.
    mBrowser->ImpEditEnded(a, kCount, std::make_unique<std::string>("5").get());
    EXPECT_EQ(a->count, 1);
    EXPECT_FALSE(mBrowser->IsEditing());
    // A cancelled edit still ends the session and is heard.
    a->refusesEdits = false;
    ASSERT_TRUE(mBrowser->OpenEditSession(a, kCount));
    // Drops the entry made by opening the session, leaving the end of the edit as the only one
    // expected.
    mHeard.heard.clear();
    // A null text means the edit was cancelled, so there is no value to offer to the row.
    mBrowser->ImpEditEnded(a, kCount, nullptr);
    EXPECT_EQ(a->count, 1);
    EXPECT_EQ(mHeard.heard, (std::vector<std::string>{"4 a"}));
}

TEST_F(CDataBrowserTest, RowsLeaveTheListBeforeTheirItemsAreDestroyed)
{
    // A borrowed item its owner destroys takes its row along, unasked.
    auto borrowed = std::make_unique<CRow>("x", 1);
    mBrowser->AddItem(borrowed.get());
    Add("y", 2);
    mLog.clear();
    mHeard.heard.clear();
    borrowed.reset();
    // The row's own destructor body logs first, and the removal follows from its base class. That
    // is the reverse of the order for owned rows below.
    EXPECT_EQ(mLog, (std::vector<std::string>{"destroyed x", "remove 0-0", "removed"}));
    EXPECT_TRUE(mHeard.heard.empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"y"}));

    // Owned ones are destroyed only after the list has forgotten them and they were told.
    Add("z", 3);
    mLog.clear();
    mHeard.heard.clear();
    mBrowser->RemoveAllItems();
    // Both rows leave as one range, 0 to 1, and neither is destroyed until that removal is
    // finished.
    EXPECT_EQ(mLog, (std::vector<std::string>{"remove 0-1", "removed", "destroyed y", "destroyed z"}));
    EXPECT_EQ(mHeard.heard, (std::vector<std::string>{"2 y", "2 z"}));
    EXPECT_EQ(mBrowser->CountItems(nullptr, true), 0);
}

TEST_F(CDataBrowserTest, AListenerMayRefillTheListWhileASelectionIsAnnounced)
{
    // The part list refills its browser when it hears a row was deselected.
    std::vector<std::unique_ptr<CRow>> rows;
    auto fill = [&] {
        // The browser must let go of the rows before the vector destroys them. The other way round
        // each row would drop out silently and no "2 p" or "2 q" would be heard.
        mBrowser->RemoveAllItems();
        rows.clear();
        for (const char* name : {"p", "q"}) {
            rows.push_back(std::make_unique<CRow>(name, 1));
            mBrowser->AddItem(rows.back().get());
        }
    };
    fill();
    mBrowser->SelectItem(rows[0].get());
    class CRefiller : public LListener
    {
    public:
        std::function<void()> refill;
        int deselected = 0;
        void ListenToMessage(MessageT message, void*) override
        {
            if (message == kDataBrowserItemDeselected) {
                ++deselected;
                refill();
            }
        }
    } refiller;
    refiller.refill = fill;
    // Added only now, so the first filling and selection above do not set off a refill.
    mBrowser->AddListener(&refiller);
    mHeard.heard.clear();
    mBrowser->ImpSelectionChanged({rows[1].get()});
    // The refill took the rows out before the selected one was told: nobody hears of it.
    EXPECT_EQ(refiller.deselected, 1);
    // The refill runs inside the announcement of "6 p". By then the q that was to be selected is
    // destroyed, so no "5 q" may follow; the new q shares only its name and is not selected.
    EXPECT_EQ(mHeard.heard, (std::vector<std::string>{"6 p", "2 p", "2 q", "1 p", "1 q"}));
    EXPECT_EQ(mBrowser->CountSelectedItems(), 0);
    // The refiller is a local of this test and must not stay registered with a browser that lives
    // longer.
    mBrowser->RemoveListener(&refiller);
}

TEST_F(CDataBrowserTest, AContainerAddsItsRowsOnceAndKeepsThemWhileClosed)
{
    CRow* c = Add("c", 1, true);
    mBrowser->OpenContainer(c);
    mBrowser->CloseContainer(c);
    mBrowser->OpenContainer(c);
    // Opening it when it is already open must add no rows either.
    mBrowser->OpenContainer(c);
    EXPECT_EQ(Names(c), (std::vector<std::string>{"c.1", "c.2"}));
    // The container itself and its two rows; closed, only the container is left.
    EXPECT_EQ(mBrowser->GetShownItems().size(), 3u);
    mBrowser->CloseContainer(c);
    EXPECT_EQ(mBrowser->GetShownItems().size(), 1u);
    // Selecting a row inside shows it.
    mBrowser->SelectItem(c->GetSubItems()[1]);
    EXPECT_TRUE(c->IsOpen());
    // Closed, its rows go when it goes.
    mBrowser->RemoveItem(c);
    EXPECT_EQ(mBrowser->CountItems(nullptr, true), 0);
    EXPECT_EQ(mBrowser->CountSelectedItems(), 0);
}
} // namespace
