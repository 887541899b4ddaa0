#include "support/CEnglishTexts.h"
#include "support/DataBrowserEditing.h"
#include "support/ElementBuilders.h"
#include "support/WindowFixture.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Elements/Utilities/Prices.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/framework/LListener.h"
#include "platform/qt/CQtDataBrowser.h"
#include "platform/qt/CQtDataBrowserModel.h"
#include "platform/system/Program.h"
#include "platform/system/services/CServiceRecorder.h"
#include "ui/canvas/Browser/CCIGBrowser.h"
#include "ui/canvas/Browser/CCIGBrowserItemComparator.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTreeView>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr MessageT kDropMessage = 30500;

class CDropListener : public LListener
{
public:
    std::vector<CDDItem*> heard;
    void ListenToMessage(MessageT message, void* ioParam) override
    {
        if (message == kDropMessage) {
            heard.push_back(static_cast<CDDItem*>(ioParam));
        }
    }
};

class CCIGBrowserTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        mTexts.emplace();
        ASSERT_TRUE(mTexts->Loaded());
        VKUPrefsValue::WriteValue("QVUnits", Program::Identity().identifier, 1);
        CServiceRecorder::Instance().Clear();
        mWindow = std::make_unique<LWindow>(Window(EWindowKind::Document, 1, SRect32{100, 100, 700, 500}), nullptr);
        mBrowser = new CCIGBrowser(Pane(30501, 10, 10, 560, 300), kDropMessage, mWindow.get());
        mWindow->AdoptSubPane(std::unique_ptr<LPane>(mBrowser));
        mBrowser->FinishCreateSelf();
        mBrowser->AddListener(&mListener);
        mWindow->Show();
    }

    void TearDown() override
    {
        mWindow.reset();
        mRows.clear();
        mTexts.reset();
        CWindowFixture::TearDown();
    }

    // A row of a library piece with a count and a price in cents.
    CCountedCIG* Row(const std::string& name, SInt32 count, SInt32 price = 0, SInt32 availability = 1)
    {
        auto element = ElementBuilders::StraightElement(100.0, name);
        element->SetManufacturer("Acme");
        element->SetPrice(price);
        element->SetAvailability(availability);
        mRows.push_back(std::make_unique<CCountedCIG>(element.get(), count));
        return mRows.back().get();
    }

    std::vector<std::string> ShownNames() const
    {
        std::vector<std::string> names;
        for (LDataBrowserItem* item : mBrowser->GetItems()) {
            names.push_back(static_cast<CCIGBrowserItem*>(item)->GetRow()->GetName());
        }
        return names;
    }

    void SortBy(DataBrowserPropertyID column, DataBrowserSortOrder order = kDataBrowserOrderIncreasing)
    {
        mBrowser->SetSortProperty(column);
        mBrowser->SetSortOrder(order);
        mBrowser->SortItems();
    }

    // Types the text into the cell of the row's item through the browser's editor.
    void EditCell(CCountedCIG* row, DataBrowserPropertyID column, const std::string& text)
    {
        mBrowser->SelectElement(row);
        TypeIntoCell(*mBrowser, mBrowser->FindItemForElement(row), column, text);
    }

    std::optional<CEnglishTexts> mTexts;
    std::unique_ptr<LWindow> mWindow;
    CCIGBrowser* mBrowser = nullptr;
    CDropListener mListener;
    std::vector<std::unique_ptr<CCountedCIG>> mRows;
};

TEST_F(CCIGBrowserTest, HasTheSevenColumnsInOrderWithTheirFlags)
{
    std::vector<DataBrowserPropertyID> ids;
    CCIGBrowser::GetAllColumnIDs(ids);
    ASSERT_EQ(ids.size(), 7u);
    ASSERT_EQ(mBrowser->GetColumns().size(), 7u);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(mBrowser->GetColumns()[i].property, ids[i]);
        EXPECT_EQ(mBrowser->GetPropertyFlags(ids[i]), kDataBrowserListViewSelectionColumn |
                                                          kDataBrowserListViewMovableColumn |
                                                          kDataBrowserListViewSortableColumn);
    }
    EXPECT_EQ(mBrowser->GetColumns()[4].title, "Price");

    mBrowser->ShowColumns({CCIGBrowser::kColumnProduct, CCIGBrowser::kColumnCount});
    ASSERT_EQ(mBrowser->GetColumns().size(), 2u);
    EXPECT_EQ(mBrowser->GetColumns()[1].property, CCIGBrowser::kColumnCount);

    mBrowser->SetColumnEditable(CCIGBrowser::kColumnCount, true);
    EXPECT_TRUE(mBrowser->GetPropertyFlags(CCIGBrowser::kColumnCount) & kDataBrowserPropertyIsMutable);
    mBrowser->SetColumnEditable(CCIGBrowser::kColumnCount, false);
    EXPECT_FALSE(mBrowser->GetPropertyFlags(CCIGBrowser::kColumnCount) & kDataBrowserPropertyIsMutable);

    mBrowser->SetColumnWidth(CCIGBrowser::kColumnCount, 60);
    mBrowser->AdjustColumnWidth(CCIGBrowser::kColumnCount, -15);
    EXPECT_EQ(mBrowser->GetColumnWidth(CCIGBrowser::kColumnCount), 45);
}

TEST_F(CCIGBrowserTest, CellsShowTheRowsFacts)
{
    CCountedCIG* row = Row("G231", 12, 1250, 2);
    row->SetCurrency(kCurrencyEuro);
    mBrowser->AssignElements({row});
    LDataBrowserItem& item = *mBrowser->GetItems().front();
    EXPECT_EQ(mBrowser->GetCellText(item, CCIGBrowser::kColumnProduct), "G231");
    EXPECT_EQ(mBrowser->GetCellText(item, CCIGBrowser::kColumnDescription), "G231");
    EXPECT_EQ(mBrowser->GetCellText(item, CCIGBrowser::kColumnManufacturer), "Acme");
    EXPECT_EQ(mBrowser->GetCellText(item, CCIGBrowser::kColumnLibrary), "H0 Test");
    EXPECT_EQ(mBrowser->GetCellText(item, CCIGBrowser::kColumnPrice), FormatPrice(1250, kCurrencyEuro));
    EXPECT_EQ(mBrowser->GetCellText(item, CCIGBrowser::kColumnCount), "12");
    EXPECT_EQ(mBrowser->GetCellText(item, CCIGBrowser::kColumnAvailability), "Announced");

    // The Qt view shows the same texts.
    auto& imp = dynamic_cast<CQtDataBrowser&>(mBrowser->GetControlImp());
    ASSERT_EQ(imp.GetModel()->rowCount(), 1);
    EXPECT_EQ(imp.GetModel()->index(0, 0).data().toString().toStdString(), "G231");
}

TEST_F(CCIGBrowserTest, AvailabilityOutsideOneToThreeIsEmpty)
{
    for (SInt32 code : {0, 4, -1}) {
        mBrowser->AssignElements({Row("A", 1, 0, code)});
        EXPECT_EQ(mBrowser->GetCellText(*mBrowser->GetItems().front(), CCIGBrowser::kColumnAvailability), "") << code;
    }
    mBrowser->AssignElements({Row("B", 1, 0, 3)});
    EXPECT_EQ(mBrowser->GetCellText(*mBrowser->GetItems().front(), CCIGBrowser::kColumnAvailability), "Discontinued");
}

TEST_F(CCIGBrowserTest, EditedCountsAreWholeNumbersFromZero)
{
    struct Case
    {
        const char* text;
        SInt32 count;
    };
    const Case cases[] = {
        {"12", 12}, {"  7 pieces", 7}, {"abc", 0}, {"", 0},
        {"-5", 0},  {"3.7", 3},        {"+4", 4},  {"99999999999", std::numeric_limits<SInt32>::max()}};
    CCountedCIG* row = Row("G1", 1);
    mBrowser->AssignElements({row});
    mBrowser->SetColumnEditable(CCIGBrowser::kColumnCount, true);
    for (const Case& c : cases) {
        row->SetCount(1);
        EditCell(row, CCIGBrowser::kColumnCount, c.text);
        EXPECT_EQ(row->GetCount(), c.count) << '"' << c.text << '"';
    }
}

TEST_F(CCIGBrowserTest, EditedPricesAreParsedWithEitherSeparator)
{
    struct Case
    {
        const char* text;
        SInt32 cents;
    };
    const Case cases[] = {{"3,5", 350}, {"3.5", 350}, {"12,50", 1250}, {"7", 700}, {"x", 0}};
    CCountedCIG* row = Row("G1", 1, 99);
    mBrowser->AssignElements({row});
    mBrowser->SetColumnEditable(CCIGBrowser::kColumnPrice, true);
    for (const Case& c : cases) {
        EditCell(row, CCIGBrowser::kColumnPrice, c.text);
        EXPECT_EQ(row->GetPrice(), c.cents) << '"' << c.text << '"';
    }
}

TEST_F(CCIGBrowserTest, ASetRequestForAColumnThatIsNotEditableChangesNothing)
{
    CCountedCIG* row = Row("G1", 4, 99);
    mBrowser->AssignElements({row});
    auto* item = mBrowser->GetBrowserItems().front().get();
    SDataBrowserItemData data;
    data.text = "3,5";
    EXPECT_EQ(item->GetSetData(CCIGBrowser::kColumnPrice, data, true), errDataBrowserPropertyNotSupported);
    data.text = "8";
    EXPECT_EQ(item->GetSetData(CCIGBrowser::kColumnCount, data, true), errDataBrowserPropertyNotSupported);
    EXPECT_EQ(row->GetPrice(), 99);
    EXPECT_EQ(row->GetCount(), 4);
    mBrowser->SelectElement(row);
    EXPECT_FALSE(mBrowser->EditSelectedCell(CCIGBrowser::kColumnPrice));

    SDataBrowserItemData flag;
    EXPECT_EQ(item->GetSetData(kDataBrowserItemIsEditableProperty, flag, false), kDataBrowserNoErr);
    EXPECT_TRUE(flag.boolean);
    EXPECT_EQ(item->GetSetData(kDataBrowserItemIsContainerProperty, flag, false), errDataBrowserPropertyNotSupported);
}

TEST_F(CCIGBrowserTest, SortsByCountWithEqualCountsInOneFixedOrder)
{
    mBrowser->AssignElements({Row("C", 5), Row("A", 2), Row("B", 5), Row("D", 1)});
    SortBy(CCIGBrowser::kColumnCount);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"D", "A", "C", "B"}));
    SortBy(CCIGBrowser::kColumnProduct);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"A", "B", "C", "D"}));
    SortBy(CCIGBrowser::kColumnCount);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"D", "A", "C", "B"}));
    SortBy(CCIGBrowser::kColumnCount, kDataBrowserOrderDecreasing);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"B", "C", "A", "D"}));
}

TEST_F(CCIGBrowserTest, SortsPricesAcrossTheWhole32BitRange)
{
    const SInt32 most = std::numeric_limits<SInt32>::max();
    mBrowser->AssignElements({Row("High", 1, most), Row("Low", 1, -100), Row("Mid", 1, 0)});
    SortBy(CCIGBrowser::kColumnPrice);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Low", "Mid", "High"}));
}

TEST_F(CCIGBrowserTest, EqualKeysFollowTheItemIds)
{
    CCIGBrowserItemComparator comparator;
    comparator.SetSortColumn(CCIGBrowser::kColumnManufacturer);
    CCIGBrowserItem first(Row("X", 1), 1);
    CCIGBrowserItem second(Row("Y", 1), 2);
    EXPECT_LT(first.GetItemID(), second.GetItemID());
    EXPECT_LT(comparator.Compare(&static_cast<LDataBrowserItem&>(first), &static_cast<LDataBrowserItem&>(second), 0, 0),
              0);
    EXPECT_GT(comparator.Compare(&static_cast<LDataBrowserItem&>(second), &static_cast<LDataBrowserItem&>(first), 0, 0),
              0);
    comparator.SetSortColumn(MakeFourCharCode("none"));
    EXPECT_LT(comparator.Compare(&static_cast<LDataBrowserItem&>(first), &static_cast<LDataBrowserItem&>(second), 0, 0),
              0);
}

TEST_F(CCIGBrowserTest, FindsSelectsAndRemovesRowsOfALibraryPiece)
{
    CCountedCIG* a = Row("A", 1);
    CCountedCIG* b = Row("B", 2);
    mBrowser->AssignElements({a, b});
    EXPECT_EQ(mBrowser->GetSelectedElement(), nullptr);
    auto other = ElementBuilders::StraightElement(50.0, "B");
    mBrowser->SelectElement(other.get());
    EXPECT_EQ(mBrowser->GetSelectedElement(), b);
    EXPECT_EQ(mBrowser->FindItemForElement(ElementBuilders::Library("B", "Other").get()), nullptr);

    mBrowser->RemoveSelectedItem();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(mBrowser->GetBrowserItems().size(), 1u);
    EXPECT_EQ(mBrowser->GetRows(), (std::vector<CCountedCIG*>{a})) << "nothing keeps the removed row";
    // The caller frees the removed row, as the stock dialog does; the view draws without it
    // (the sanitizer tree checks it).
    std::erase_if(mRows, [b](const auto& row) { return row.get() == b; });
    dynamic_cast<CQtDataBrowser&>(mBrowser->GetControlImp()).GetView()->grab();

    CCountedCIG* c = Row("C", 3);
    mBrowser->AddElement(c);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(mBrowser->GetRows(), (std::vector<CCountedCIG*>{a, c}));
    EXPECT_EQ(mBrowser->GetBrowserItems().back()->GetIndex(), 1);
}

TEST_F(CCIGBrowserTest, TheViewLetsGoOfTheRowsBeforeTheyAreFreed)
{
    mBrowser->AssignElements({Row("A", 1), Row("B", 2), Row("C", 3)});
    auto& imp = dynamic_cast<CQtDataBrowser&>(mBrowser->GetControlImp());
    ASSERT_EQ(imp.GetModel()->rowCount(), 3);
    imp.GetView()->grab();

    mBrowser->RemoveAllElements();
    EXPECT_EQ(imp.GetModel()->rowCount(), 0);
    EXPECT_EQ(mBrowser->CountItems(), 0);
    EXPECT_TRUE(mBrowser->GetRows().empty());
    // The rows go; the view draws without asking any of them (the sanitizer tree checks it).
    mRows.clear();
    imp.GetView()->grab();
    QCoreApplication::processEvents();

    mBrowser->AssignElements({Row("D", 4)});
    EXPECT_EQ(imp.GetModel()->rowCount(), 1);
    mRows.erase(mRows.begin());
    mBrowser->AssignElements({});
    EXPECT_EQ(imp.GetModel()->rowCount(), 0);
}

// A drag of elements from the canvas: the 'RElm' bytes of the panes.
class CCIGBrowserDropTest : public CCIGBrowserTest
{
protected:
    void SetUp() override
    {
        CCIGBrowserTest::SetUp();
        EData.ResetForTesting();
        EData.edWorksheet = std::make_unique<CWorksheet>();
    }
    void TearDown() override
    {
        EData.ResetForTesting();
        CCIGBrowserTest::TearDown();
    }

    std::unique_ptr<LDragTask> DragOf(std::vector<std::uint8_t> bytes)
    {
        EventRecord down{};
        auto drag = std::make_unique<LDragTask>(down);
        drag->AddFlavor(1, CCIGBrowser::kElementFlavor, std::move(bytes), flavorSenderOnly);
        return drag;
    }

    static std::vector<std::uint8_t> BytesOf(int count)
    {
        std::vector<std::unique_ptr<CDDItem>> panes;
        std::vector<CDDItem*> raw;
        for (int i = 0; i < count; ++i) {
            auto element = ElementBuilders::StraightElement(100.0, "G" + std::to_string(i + 1));
            panes.push_back(std::make_unique<CDDItem>(nullptr, 10.0, 10.0, element.get()));
            raw.push_back(panes.back().get());
        }
        return UItemVecOperations::ItemVectorToRawMem(raw);
    }

    bool Drop(LDragTask& drag) { return mBrowser->ReceiveDragItem(drag, 0, drag.GetItemReference(1), SRect32{}); }

    static std::vector<CServiceRecorder::Entry> Alerts() { return CServiceRecorder::Instance().EntriesOf("alert"); }
};

TEST_F(CCIGBrowserDropTest, OneDroppedElementIsBroadcast)
{
    auto drag = DragOf(BytesOf(1));
    EXPECT_TRUE(mBrowser->ItemIsAcceptable(*drag, drag->GetItemReference(1)));
    ASSERT_TRUE(Drop(*drag));
    ASSERT_EQ(mListener.heard.size(), 1u);
    ASSERT_NE(mBrowser->GetDroppedElement(), nullptr);
    EXPECT_EQ(mListener.heard.front(), mBrowser->GetDroppedElement());
    EXPECT_EQ(mBrowser->GetDroppedElement()->GetElement()->GetName(), "G1");
    EXPECT_TRUE(Alerts().empty());

    // The next drop replaces the kept pane.
    auto again = DragOf(BytesOf(1));
    ASSERT_TRUE(Drop(*again));
    EXPECT_EQ(mListener.heard.size(), 2u);
    EXPECT_EQ(mListener.heard.back(), mBrowser->GetDroppedElement());
}

TEST_F(CCIGBrowserDropTest, TwoDroppedElementsAreRefusedNamingTheSize)
{
    auto drag = DragOf(BytesOf(2));
    EXPECT_FALSE(Drop(*drag));
    EXPECT_TRUE(mListener.heard.empty());
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts().front().text.find("has wrong size 2."), std::string::npos) << Alerts().front().text;
}

TEST_F(CCIGBrowserDropTest, DamagedOrEmptyDropDataIsRefused)
{
    std::vector<std::uint8_t> bytes = BytesOf(1);
    bytes.resize(bytes.size() / 2);
    auto cut = DragOf(bytes);
    EXPECT_FALSE(Drop(*cut));
    EXPECT_EQ(Alerts().size(), 1u);

    // A count that promises far more records than the bytes hold.
    std::vector<std::uint8_t> lying = BytesOf(1);
    lying[0] = lying[1] = lying[2] = lying[3] = 0x7F;
    auto lie = DragOf(lying);
    EXPECT_FALSE(Drop(*lie));
    EXPECT_EQ(Alerts().size(), 2u);

    CServiceRecorder::Instance().Clear();
    auto empty = DragOf({});
    EXPECT_FALSE(Drop(*empty));
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts().front().text.find("GetFlavorDataSize() failed"), std::string::npos);

    EventRecord down{};
    LDragTask other(down);
    other.AddFlavor(1, MakeFourCharCode("TEXT"), {1, 2, 3});
    EXPECT_FALSE(mBrowser->ItemIsAcceptable(other, other.GetItemReference(1)));
    EXPECT_TRUE(mListener.heard.empty());
    EXPECT_EQ(mBrowser->GetDroppedElement(), nullptr);
}
} // namespace
