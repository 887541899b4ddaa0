/*
 * Bounding boxes are compared here bit for bit, both against stored values for many kinds of
 * element and between equal elements of which one is later edited. The first test builds and turns
 * each element once, then asks for its box at several zooms in two rounds, so repeated answers are
 * checked as strictly as first ones. The second test compares long-lived elements with references
 * worked out on a new thread for each question. Any change in the order of floating-point
 * operations can alter a last bit and fail these tests, even if the box looks the same.
 */
#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"

#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace ElementBuilders;

namespace
{
using Bits = std::array<std::uint64_t, 4>;

// Left, top, right, bottom as their bits: the boxes are pinned to the last bit, so that
// making them faster can never move one.
Bits BoxBits(CCompositeItemGeometry& e, double zoom)
{
    // Comparing bit patterns is stricter than comparing doubles: 0.0 and -0.0 count as different,
    // and no rounding error is tolerated.
    DRect box;
    e.CalcBoundingBox(box, zoom);
    return {std::bit_cast<std::uint64_t>(box.left), std::bit_cast<std::uint64_t>(box.top),
            std::bit_cast<std::uint64_t>(box.right), std::bit_cast<std::uint64_t>(box.bottom)};
}

// Irregular, with points on both sides of their box's centre and repeated extremes.
const std::vector<CPoint> kPolygonPoints{
    {31.25, -7.5, 0.0},    {47.125, 3.0625, 0.0}, {52.7, 19.3, 1.5},   {44.0, 38.81, 0.0},   {21.9, 52.7, 0.0},
    {-3.3, 49.99, 0.0},    {-18.75, 33.3, 0.0},   {-24.1, 11.2, -2.0}, {-18.75, -9.9, 0.0},  {0.0, -21.6, 0.0},
    {13.37, -24.1, 0.0},   {52.7, -0.001, 0.0},   {-24.1, 52.7, 0.0},  {7.77, 7.77, 0.0},    {39.0, -18.2, 0.0},
    {-11.0625, 41.5, 0.0}, {28.4, 47.3, 0.0},     {50.1, 30.03, 0.0},  {-21.7, 24.6, 0.0},   {5.5, -23.9, 0.0},
    {33.0, 12.0, 0.0},     {-8.125, -15.75, 0.0}, {46.6, 44.4, 0.0},   {1.0e-3, 3.0e-3, 0.0}};

// A polygon with its own angle and offsets, as editing leaves one.
std::unique_ptr<CCompositeItemGeometry> TurnedPolygon()
{
    // The element is deliberately not aligned, so the offsets 12.5 and -7.25 and the polygon's own
    // 33.3 degrees all enter the box, in addition to the angle later set on the element.
    auto e = Generic("Polygon");
    auto p = std::make_unique<CPolyBIG>();
    p->SpecifyPolyGeometry(12.5, -7.25, kPolygonPoints, 33.3, 1, kPolySubTypePolygon);
    Append(*e, std::move(p));
    return e;
}

std::unique_ptr<CCompositeItemGeometry> Curved()
{
    auto e = Library("R2");
    Append(*e, Curve(0, 0, 437.5, 30.0));
    // Aligning comes before the turn made by the test, so the stored boxes belong to a curve that
    // was first moved to the origin. Leaving it out would change the centre it turns about.
    e->AlignComponentsLeftTop(nullptr);
    return e;
}

// A straight, a polygon and a text in one element: the union over unlike components.
std::unique_ptr<CCompositeItemGeometry> Mixed()
{
    auto e = Generic("Mixed");
    Append(*e, Straight(10.0, 20.0, 94.0, 12.0));
    auto p = std::make_unique<CPolyBIG>();
    p->SpecifyPolyGeometry(-30.0, 5.0, kPolygonPoints, -71.0, 1, kPolySubTypePolygon);
    Append(*e, std::move(p));
    auto t = std::make_unique<CTextBIG>();
    t->SetText("Yard");
    Append(*e, std::move(t));
    // Aligning once, after the last append, shifts the three components together by their common
    // box. Doing it after each append would change their places relative to one another.
    e->AlignComponentsLeftTop(nullptr);
    return e;
}

// One row holds a factory, the angle to set on the new element and the expected boxes. A factory
// rather than a finished element keeps construction inside the test and gives each use its own
// object.
struct SCase
{
    const char* name;
    std::function<std::unique_ptr<CCompositeItemGeometry>()> make;
    double angle;
    // At the zooms of kZooms, in their order.
    std::array<Bits, 3> boxes;
};

// The position in this array is also the index into each row's boxes, so reordering or inserting a
// zoom requires the same change in every row. 0.37 has no exact binary form, unlike 1.0 and 2.5,
// and so brings in rounding of the factor itself.
constexpr double kZooms[] = {1.0, 0.37, 2.5};

// clang-format off
const SCase kCases[] = {
    {"straight", [] { return StraightElement(188.0); }, 17.3,
     {{{0xbfe4ef360b9fe1d0, 0xc03b34f0473b48d8, 0x406794ef360b9fe1, 0x404e1a78239da46c},
       {0xbfcefba1e83e8ba0, 0xc024220df7457878, 0x40517354db318fe9, 0x403646c98afee532},
       {0xbffa2b038e87da48, 0xc05101162c850d87, 0x407d7a2b038e87da, 0x4062d08b164286c3}}}},
    {"straight, level", [] { return StraightElement(188.0); }, 0.0,
     {{{0x0000000000000000, 0x0000000000000000, 0x4067800000000000, 0x4040800000000000},
       {0x0000000000000000, 0x0000000000000000, 0x405163d70a3d70a4, 0x40286b851eb851eb},
       {0x0000000000000000, 0x0000000000000000, 0x407d600000000000, 0x4054a00000000000}}}},
    {"curve", Curved, 123.456,
     {{{0x4036baaf1d531cd8, 0xc045c54c3a1656a0, 0x406aabbfbf9b3d40, 0x4060503bfd8fd26e},
       {0x4020d1d381386228, 0xc0301c3d87250298, 0x4053bc88c61bd648, 0x404824d3aa78b258},
       {0x404c695ae4a7e3e8, 0xc05b369f489bec30, 0x4080ab57d7c10645, 0x4074644afcf3c710}}}},
    {"turnout", [] { return Turnout(); }, 271.9,
     {{{0x4050ce52fa03adac, 0xc051c3e07c1497c7, 0x405d89f6e2753360, 0x405d7b8826c63f9a},
       {0x4038df7090bdc398, 0xc03a4adb98eb4708, 0x4045dbda88dbd934, 0x4045d12c6e9cf1a0},
       {0x406501e7b8849910, 0xc06634d89b19bdb9, 0x4072763a4d89401a, 0x40726d35183be7c0}}}},
    {"turnout, backwards", [] { return Turnout(); }, -33.3,
     {{{0x40037f98ba0c7be8, 0xc047dc52c5aeeaf4, 0x406635fa97c802fd, 0x4054c4e7f182b815},
       {0x3fecdb901d9798a4, 0xc031a828c57c51b5, 0x40506f9fd6b7d940, 0x403ebd055b321ab0},
       {0x40185f7ee88f9a80, 0xc05dd367771aa5b2, 0x407bc3793dba03bb, 0x4069f621ede3661a}}}},
    {"flex track", [] { return Flex({{0, 0, 0}, {80, 40, 0}, {160, -20, 0}, {240, 30, 0}}); }, 58.7,
     {{{0x404d95ec61ec0366, 0xc053ade03b0fffd9, 0x4067e543e31c6e7d, 0x4061f020ff92e5f0},
       {0x4035e4b40b05b098, 0xc03d200e6be47aa8, 0x4051aec6b76c1452, 0x404a8c59cc2b544e},
       {0x40627db3bd33821f, 0xc068995849d3ffd0, 0x407dde94dbe38a1c, 0x40766c293f779f6b}}}},
    {"flex track of two points", [] { return Flex({{0, 0, 0}, {150, 75, 0}}); }, 199.99,
     {{{0x402979a99e92ac9d, 0xc033f7dd20875cba, 0x406300a75555b40a, 0x405f1eff051d5281},
       {0x4012da07c224dbe4, 0xc01d8d8ef2b3db2a, 0x404c1faff92cebbd, 0x40470793c13989da},
       {0x403fd814063757c4, 0xc048f5d468a933ea, 0x4077c0d12aab210c, 0x4073735f63325390}}}},
    {"text", [] { return Text("Platform 2"); }, 41.0,
     {{{0x4018000000000000, 0xc03c000000000000, 0x4056000000000000, 0x4047800000000000},
       {0x3ff0000000000000, 0xc026000000000000, 0x4040000000000000, 0x4031000000000000},
       {0x402c000000000000, 0xc051c00000000000, 0x406b400000000000, 0x405cc00000000000}}}},
    {"text, level", [] { return Text("Platform 2"); }, 0.0,
     {{{0x0000000000000000, 0x0000000000000000, 0x4057400000000000, 0x4032000000000000},
       {0x0000000000000000, 0x0000000000000000, 0x4041800000000000, 0x401c000000000000},
       {0x0000000000000000, 0x0000000000000000, 0x406ce00000000000, 0x4046800000000000}}}},
    {"polygon", [] { return Polygon(kPolygonPoints); }, 301.7,
     {{{0x3fd5dd5f98858b80, 0xbffc931d5f698160, 0x40543edb865197ee, 0x4056cff3d7d6d9ce},
       {0x3fc02e0e6bbefb80, 0xbfe5252f55f708b0, 0x403df6a10e78c222, 0x4040e1909a99de9e},
       {0x3feb54b77ea6ee40, 0xc011dbf25ba1f0e0, 0x40694e9267e5fde9, 0x406c83f0cdcc9042}}}},
    {"polygon with its own angle", TurnedPolygon, 77.7,
     {{{0xc02fbfa91e7c2284, 0xc04128d0aa034a45, 0x404f4f1ed7661394, 0x404c221b4ce3d681},
       {0xc0177e780732e658, 0xc029655dc86b44f5, 0x40372b306c31efc5, 0x4034d18f150f0004},
       {0xc043d7c9b30d9592, 0xc0557304d4841cd7, 0x40639173469fcc3c, 0x40619551100e6611}}}},
    {"rectangle", [] { return Rectangle(120.0, 45.5); }, 15.0,
     {{{0xc00ebfdccbbd4cea, 0xc02d82066c4f1c00, 0x405ef5fee65dea67, 0x404e20819b13c700},
       {0xbff6c12da101d7a3, 0xc015d5fa835942cd, 0x4046e93ca03b41f0, 0x40364b41303279a9},
       {0xc02337e9ff565012, 0xc042714403b17180, 0x407359bf4ffab280, 0x4062d45100ec5c60}}}},
    {"line", [] { return Polygon({{0, 0, 0}, {60, 25, 0}}, kPolySubTypeLine); }, 250.0,
     {{{0x403c83b2c4b89c02, 0xc033f74dc4f000a0, 0x403f7c4d3b4763fe, 0x40467ba6e2780050},
       {0x402519c6d940ee53, 0xc01d8cbac74eb93f, 0x40274c9f8d257813, 0x4030a32eb1d3ae50},
       {0x4051d24fbaf36181, 0xc048f521362c00c8, 0x4053adb0450c9e7f, 0x405c1a909b160064}}}},
    {"circle", [] { return Circle(37.5); }, 66.6,
     {{{0x0000000000000000, 0x0000000000000000, 0x4052c00000000000, 0x4052c00000000000},
       {0x0000000000000000, 0x0000000000000000, 0x403bc00000000000, 0x403bc00000000000},
       {0x0000000000000000, 0x0000000000000000, 0x4067700000000000, 0x4067700000000000}}}},
    {"straight, polygon and text", Mixed, 144.4,
     {{{0xc00170ecfe0863fa, 0xc02d67bd727d5d00, 0x40635a4a80ac7274, 0x405589eb7fd90d98},
       {0xbfe9d017119189ba, 0xc015c2871229919f, 0x404ca459c8ad4d3b, 0x403fe099faa7a37b},
       {0xc015cd283d8a7cf8, 0xc04260d6678e5a20, 0x407830dd20d78f10, 0x406aec665fcf50ff}}}},
};
// clang-format on
} // namespace

TEST(ElementBoxes, EachKindKeepsItsBoxToTheLastBit)
{
    // The elements live through both rounds. Building them anew for each question would discard
    // whatever an element keeps and never test a repeated answer.
    std::vector<std::unique_ptr<CCompositeItemGeometry>> elements;
    for (const SCase& c : kCases) {
        elements.push_back(c.make());
        // The angle is set before the first box is asked for, and elements[i] stays in step with
        // kCases[i] because both follow the same order.
        elements.back()->SetAngle(c.angle);
    }
    // All elements at one zoom, then the next, as a worksheet asks for them; twice, since
    // the second answer may come from what the first kept.
    for (int round = 0; round < 2; ++round) {
        // Zoom is the outer loop, so between two questions to one element all the others are
        // asked, and its next question comes at a different zoom. A kept box that ignored the zoom
        // or the element would give a wrong answer here.
        for (std::size_t z = 0; z < std::size(kZooms); ++z) {
            for (std::size_t i = 0; i < std::size(kCases); ++i) {
                // Kind and zoom are added to the failure message, since the bits alone do not tell
                // which row failed.
                SCOPED_TRACE(testing::Message() << kCases[i].name << " at zoom " << kZooms[z]);
                EXPECT_EQ(BoxBits(*elements[i], kZooms[z]), kCases[i].boxes[z]);
            }
        }
    }
}

namespace
{
using Edit = std::function<void(CCompositeItemGeometry&)>;

// The box of a turnout edited so, as a thread works it out that has kept nothing yet.
Bits FreshTurnoutBox(double angle, const Edit& edit, double zoom)
{
    Bits bits{};
    // The element is built inside the thread as well, so nothing from the caller's elements enters
    // the reference. The thread is joined in the same statement: the lambda uses locals by
    // reference, the result has to be complete before it is returned, and destroying an unjoined
    // thread would end the program.
    std::thread([&] {
        auto e = Turnout();
        e->SetAngle(angle);
        // The edit runs after the first angle is set, so an edit that sets an angle itself
        // replaces it: 27.5 becomes 61.
        edit(*e);
        bits = BoxBits(*e, zoom);
    }).join();
    return bits;
}
} // namespace

// Copies of a piece share their boxes; a copy edited, turned or reshaped must get its own,
// and the copies left as they were must keep theirs.
TEST(ElementBoxes, CopiesShareABoxOnlyWhileEveryInputAgrees)
{
    constexpr double kAngle = 27.5;
    // Each edit changes a single input: the straight's length from 188 to 201, the curve's radius
    // from 437.5 to 400, or the element's angle. The first two act directly on a component without
    // calling the element, so the element gets no notice through its own methods. The static casts
    // rely on the turnout holding its straight at index 0 and its curve at index 1.
    const struct
    {
        const char* name;
        Edit edit;
    } edits[] = {
        {"longer straight",
         [](CCompositeItemGeometry& e) { static_cast<CStraightBIG*>(e.GetBIGAtIndex(0))->SetLength(201.0); }},
        {"tighter curve",
         [](CCompositeItemGeometry& e) { static_cast<CCurveBIG*>(e.GetBIGAtIndex(1))->SetRadius(400.0); }},
        {"turned", [](CCompositeItemGeometry& e) { e.SetAngle(61.0); }},
    };
    // An edit that does nothing lets the reference for the untouched element run through the same
    // function as the edited one.
    const Edit unchanged = [](CCompositeItemGeometry&) {};
    for (const auto& edit : edits) {
        // The two turnouts are built separately, not copied from each other, so they agree only in
        // their values. New ones are made for each edit to keep the edits from adding up.
        auto first = Turnout();
        auto copy = Turnout();
        first->SetAngle(kAngle);
        copy->SetAngle(kAngle);
        // Asking at every zoom before the edit gives each element the chance to keep its boxes.
        // Without this pass, a stale box could not turn up after the edit.
        for (double zoom : kZooms) {
            SCOPED_TRACE(testing::Message() << edit.name << " at zoom " << zoom);
            const Bits original = FreshTurnoutBox(kAngle, unchanged, zoom);
            EXPECT_EQ(BoxBits(*first, zoom), original);
            EXPECT_EQ(BoxBits(*copy, zoom), original);
        }
        // Only one of the two is changed. From here on they must answer differently although they
        // gave equal boxes a moment ago.
        edit.edit(*copy);
        // The first round asks right after the edit; the second repeats the questions when the new
        // boxes may have been kept as well.
        for (int round = 0; round < 2; ++round) {
            for (double zoom : kZooms) {
                SCOPED_TRACE(testing::Message() << edit.name << " at zoom " << zoom << ", round " << round);
                // Edited and untouched elements are asked in turn at the same zoom, so a box kept
                // for one and wrongly handed to the other would fail one of these two lines.
                EXPECT_EQ(BoxBits(*copy, zoom), FreshTurnoutBox(kAngle, edit.edit, zoom));
                EXPECT_EQ(BoxBits(*first, zoom), FreshTurnoutBox(kAngle, unchanged, zoom));
            }
        }
    }
}
