/*
 * Tests how elements and components pass through the clipboard as byte records. The first tests
 * turn items into records and back, and check that damaged or unsupported records are refused with
 * one alert. The later ones paste into an open library which the fixture puts into the global
 * editor state; PasteOperation finds its target there, so the library, and for a component also
 * the active element, must be set before it is called. Alerts gather in a shared recorder, which
 * is cleared wherever a case must see only its own.
 */
#include "editor/model/UKBEClipboard.h"
#include "Source/BuildingBlocks/BasicGeometries/UBIGFactory.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/EditorTestSupport.h"
#include "platform/system/services/IClipboard.h"
#include "support/ElementBuilders.h"

using namespace ElementBuilders;
using Bytes = std::vector<std::uint8_t>;

namespace
{
using UKBEClipboardTest = EditorTest;

// A copy is needed because the component belongs to the element, which is destroyed with the
// parameter.
std::unique_ptr<CBasicItemGeometry> TakeFirst(std::unique_ptr<CCompositeItemGeometry> e)
{
    return UBIGFactory::NewCopy(*e->GetBIGAtIndex(0));
}
} // namespace

TEST_F(UKBEClipboardTest, ElementsAndComponentsRoundTrip)
{
    std::vector<std::unique_ptr<CCompositeItemGeometry>> elements;
    elements.push_back(Turnout());
    elements.push_back(Rectangle(30, 20, 3));
    elements.push_back(Circle(12.5));
    elements.push_back(Flex({{0, 0, 0}, {60, 10, 0}, {120, 0, 0}}));
    elements.push_back(Text("Bahnhof"));
    for (const auto& e : elements) {
        const Bytes record = UKBEClipboard::ElementRecord(*e);
        const auto back = UKBEClipboard::ElementFromRecord(record);
        ASSERT_TRUE(back) << e->GetDescription();
        // Comparing the second record with the first covers everything the record holds without
        // naming the fields: a value lost in reading changes the bytes. What a record does not
        // store goes unnoticed here.
        EXPECT_EQ(UKBEClipboard::ElementRecord(*back), record) << e->GetDescription();
    }
    std::vector<std::unique_ptr<CBasicItemGeometry>> components;
    components.push_back(Straight(5, 6, 188.0, 30.0));
    components.push_back(Curve(0, 0, 437.5, 15.0));
    components.push_back(TakeFirst(Polygon({{0, 0, 0}, {10, 0, 0}, {5, 8, 0}})));
    components.push_back(TakeFirst(Circle(7.0)));
    components.push_back(TakeFirst(Flex({{0, 0, 0}, {50, 20, 0}})));
    for (const auto& c : components) {
        const Bytes record = UKBEClipboard::ComponentRecord(*c);
        // Starts at 0 so that the check below shows that the call has filled it in.
        SInt32 type = 0;
        const auto back = UKBEClipboard::ComponentFromRecord(record, &type);
        ASSERT_TRUE(back) << c->GetType();
        EXPECT_EQ(type, c->GetType());
        EXPECT_EQ(UKBEClipboard::ComponentRecord(*back), record) << c->GetType();
    }
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(UKBEClipboardTest, DamagedOrForeignRecordsAreRefusedWithOneAlert)
{
    const Bytes element = UKBEClipboard::ElementRecord(*Turnout());
    const Bytes straight = UKBEClipboard::ComponentRecord(*Straight(0, 0, 100.0));
    // Writing a text component works; only reading it back is refused, because of its type.
    const Bytes text = UKBEClipboard::ComponentRecord(*TakeFirst(Text("A")));
    // Only the first byte differs from a good record. The length stays that of a straight, so it
    // is the type that must cause the refusal.
    Bytes unknown = straight;
    unknown[0] ^= 0x0C; // type 9 or 0x09000000 in either byte order
    // Drops the last n bytes; n must not exceed the size of the record. Both helpers return a new
    // record and leave the one passed in as it is, so the cases can share it.
    const auto cut = [](const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.end() - static_cast<long>(n)); };
    const auto longer = [](Bytes b) {
        b.push_back(0);
        return b;
    };
    // The recorder joins the title and the text of an alert with a bar; this is the title part
    // that the expected alerts share.
    const std::string internal = "Internal Error\r(Please report to support@quorvel.example)|";
    struct Case
    {
        const char* what;
        Bytes bytes;
        bool isElement;
        std::string alert;
    } cases[] = {
        {"empty element", {}, true, internal + "Copy/Paste operation failed due to damaged element data."},
        {"element cut short", cut(element, 1), true,
         internal + "Copy/Paste operation failed due to damaged element data."},
        {"element with a byte after it", longer(element), true,
         internal + "Copy/Paste operation failed due to damaged element data."},
        {"empty component", {}, false, internal + "Copy/Paste operation failed due to damaged component data."},
        {"three bytes", Bytes(straight.begin(), straight.begin() + 3), false,
         internal + "Copy/Paste operation failed due to damaged component data."},
        {"component cut short", cut(straight, 1), false,
         internal + "Copy/Paste operation failed due to damaged component data."},
        {"component with a byte after it", longer(straight), false,
         internal + "Copy/Paste operation failed due to damaged component data."},
        {"text component", text, false,
         internal + "Paste operation failed due to an unsupported component type (0x0004)."},
    };
    for (const Case& c : cases) {
        // The recorder keeps alerts until it is cleared. Without this, the exact comparison below
        // would also see those of the cases before.
        CServiceRecorder::Instance().Clear();
        if (c.isElement) {
            EXPECT_FALSE(UKBEClipboard::ElementFromRecord(c.bytes)) << c.what;
        } else {
            EXPECT_FALSE(UKBEClipboard::ComponentFromRecord(c.bytes)) << c.what;
        }
        EXPECT_EQ(Alerts(), std::vector<std::string>{c.alert}) << c.what;
    }
    CServiceRecorder::Instance().Clear();
    EXPECT_FALSE(UKBEClipboard::ComponentFromRecord(unknown));
    ASSERT_EQ(Alerts().size(), 1u);
    // Only part of the text is compared, since the type number in it depends on the byte order.
    EXPECT_NE(Alerts()[0].find("unsupported component type"), std::string::npos);
}

namespace
{
// An open library of its own as the shared state holds it; the clipboard starts empty.
class PasteTest : public EditorTest
{
protected:
    // The global state gets a plain pointer while the fixture keeps the ownership. mLibrary is a
    // member, so the library is still alive when TearDown runs.
    void SetUp() override
    {
        EditorTest::SetUp();
        Clipboard::Get().Clear();
        mLibrary = std::make_unique<CRailSet>("/libraries/H0 Tracks.rset");
        CGlobalEdData::gdRailSet = mLibrary.get();
    }
    void TearDown() override
    {
        Clipboard::Get().Clear();
        EditorTest::TearDown();
    }
    std::unique_ptr<CRailSet> mLibrary;
};

// Takes the element over and hands it back, so that a case in a table can set the scale within one
// expression.
std::unique_ptr<CCompositeItemGeometry> InScale(std::unique_ptr<CCompositeItemGeometry> e, SInt32 scale)
{
    e->SetModelScale(scale);
    return e;
}
} // namespace

TEST_F(PasteTest, AnElementJoinsTheLibraryWithAUniqueNameAtTheOrigin)
{
    // The position and angle differ from zero so that the checks at the end show that pasting
    // resets them.
    auto original = Turnout("W15");
    original->SetPosition({250.0, 80.0, 0.0});
    original->SetAngle(30.0);
    mLibrary->GetElements().push_back(std::move(original));
    // The element was moved into the library, so it must be reached through the library from here
    // on; original is null.
    UKBEClipboard::CopyElement(*mLibrary->GetElements()[0]);
    EXPECT_TRUE(UKBEClipboard::HasAppropriateClipboardContents());
    EXPECT_TRUE(UKBEClipboard::PasteOperation());
    ASSERT_EQ(mLibrary->GetNumberOfElements(), 2);
    // The copy is added at the end and becomes the active element, with its first component
    // active. Its name gets a star because W15 is still in the library, and its library name is
    // the file name without the folder.
    const CCompositeItemGeometry* pasted = mLibrary->GetElements()[1].get();
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, pasted);
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, pasted->GetBIGAtIndex(0));
    EXPECT_EQ(pasted->GetName(), "W15*");
    EXPECT_EQ(pasted->GetPosition().x, 0.0);
    EXPECT_EQ(pasted->GetPosition().y, 0.0);
    EXPECT_EQ(pasted->GetAngle(), 0.0);
    EXPECT_EQ(pasted->GetRailsetName(), "H0 Tracks.rset");
}

TEST_F(PasteTest, ElementsOfAnotherScaleWithTrackOrWithTextAreRefused)
{
    struct Case
    {
        const char* what;
        std::unique_ptr<CCompositeItemGeometry> element;
        std::string alert;
    };
    // An empty alert means that the paste must succeed. The library has scale 16, so the straight
    // in 12 is refused, while the circle in 12 passes because it has no track. The text is refused
    // for its kind.
    Case cases[] = {
        {"N straight", InScale(StraightElement(100.0, "N1"), 12),
         "Paste Refused|The element is of another model scale."},
        {"N shapes", InScale(Circle(20.0), 12), ""},
        {"H0 straight", InScale(StraightElement(100.0, "G1"), 16), ""},
        {"text", Text("Halt"), "Paste Refused|Text elements do not belong in a library."},
    };
    for (Case& c : cases) {
        CServiceRecorder::Instance().Clear();
        const int before = mLibrary->GetNumberOfElements();
        EXPECT_EQ(UKBEClipboard::PasteElement(*mLibrary, UKBEClipboard::ElementRecord(*c.element)) != nullptr,
                  c.alert.empty())
            << c.what;
        EXPECT_EQ(mLibrary->GetNumberOfElements(), before + (c.alert.empty() ? 1 : 0)) << c.what;
        EXPECT_EQ(Alerts(), c.alert.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.alert}) << c.what;
    }
    // The first case added nothing, so element 0 is the circle. It came with scale 12 and has
    // taken over the library's 16.
    EXPECT_EQ(mLibrary->GetElements()[0]->GetModelScale(), 16);
}

TEST_F(PasteTest, AComponentNeedsAnActiveElementAndTheLibrarysGauge)
{
    mLibrary->GetElements().push_back(StraightElement(100.0, "G1"));
    CCompositeItemGeometry& element = *mLibrary->GetElements()[0];
    UKBEClipboard::CopyComponent(*Curve(0, 0, 360.0, 30.0));
    // An open library is enough for an element but not for a component, which needs an active
    // element to go into.
    EXPECT_FALSE(UKBEClipboard::HasAppropriateClipboardContents());
    EXPECT_FALSE(UKBEClipboard::PasteOperation());
    CGlobalEdData::gdActiveCIG = &element;
    EXPECT_TRUE(UKBEClipboard::HasAppropriateClipboardContents());
    EXPECT_TRUE(UKBEClipboard::PasteOperation());
    EXPECT_EQ(element.GetNumberOfBIGs(), 2);
    // The pasted curve is appended behind the straight and becomes the active component.
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, element.GetBIGAtIndex(1));

    // The library's gauge no longer matches that of the straight built below.
    mLibrary->SetTrackGauge(9.0);
    CServiceRecorder::Instance().Clear();
    // The target and the record are passed in directly here, so the clipboard, which still holds
    // the curve, plays no part.
    EXPECT_FALSE(
        UKBEClipboard::PasteComponent(*mLibrary, element, UKBEClipboard::ComponentRecord(*Straight(0, 0, 50))));
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Paste Refused|The component is of another track gauge."});
    // Shapes carry no gauge.
    EXPECT_TRUE(
        UKBEClipboard::PasteComponent(*mLibrary, element, UKBEClipboard::ComponentRecord(*TakeFirst(Circle(5.0)))));
    // Two components plus the circle; the refused straight has left nothing behind.
    EXPECT_EQ(element.GetNumberOfBIGs(), 3);

    // The clipboard still holds the curve and an element is still active, so only the missing
    // library makes the answer false.
    CGlobalEdData::gdRailSet = nullptr;
    EXPECT_FALSE(UKBEClipboard::HasAppropriateClipboardContents());
}

TEST_F(PasteTest, PolyMergeTakesOnlyAPolygon)
{
    mLibrary->GetElements().push_back(Polygon({{0, 0, 0}, {10, 0, 0}}, kPolySubTypeLine));
    auto* target = dynamic_cast<CPolyBIG*>(mLibrary->GetElements()[0]->GetBIGAtIndex(0));
    const std::string title = "Merge Refused|";
    // The clipboard is still empty here, which gives the first of the two alerts checked at the
    // end.
    EXPECT_FALSE(UKBEClipboard::PolyMerge(*target));
    CGlobalEdData::gdActiveCIG = mLibrary->GetElements()[0].get();
    // A straight is a component but not a polygon, so this attempt gets the other message.
    UKBEClipboard::CopyComponent(*Straight(0, 0, 50));
    EXPECT_FALSE(UKBEClipboard::PolyMerge(*target));
    UKBEClipboard::CopyComponent(*TakeFirst(Polygon({{0, 0, 0}, {0, 5, 0}, {5, 5, 0}})));
    EXPECT_TRUE(UKBEClipboard::PolyMerge(*target));
    // The two points of the line plus the three of the pasted polygon. A successful merge raises
    // no alert.
    EXPECT_EQ(target->GetNumberOfPoints(), 5);
    EXPECT_EQ(Alerts(),
              (std::vector<std::string>{title + "Nothing to merge.", title + "The clipboard holds no polygon."}));
}
