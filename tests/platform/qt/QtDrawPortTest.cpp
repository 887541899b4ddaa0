/*
 * Checks that drawing through a QPainter-backed port sets the same pixels as the headless raster
 * port, which serves as the reference. The same commands go to both ports, and the pixels that
 * differ are counted and expected to number zero. Fills can be set directly or go through the
 * painter, and the two ways are held to the same result. Other tests compare text with QPainter's
 * own output, and repaint widgets to see that direct fills keep to the repainted part. The port
 * holds drawing back, so pixels are read after a flush or once the port has ended.
 */
#include "platform/framework/CRasterDrawPort.h"
#include "platform/framework/UTextBox.h"
#include "platform/qt/CQtDrawPort.h"
#include "platform/qt/CQtTextMeasurer.h"

#include "support/DrawPortPixelTests.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Widens 8-bit components to 16 bits. Multiplying by 257 puts the byte in both halves, so 0x66
// becomes 0x6666 and 255 becomes exactly 65535; a shift by eight would leave white at 0xFF00.
RGBColor FromQColor(QRgb c)
{
    return {std::uint16_t(qRed(c) * 257), std::uint16_t(qGreen(c) * 257), std::uint16_t(qBlue(c) * 257)};
}

QImage WhiteImage(SDimension32 size)
{
    // A new QImage has uninitialised pixels, so the fill is needed before anything is compared or
    // drawn in a mode that reads what is already there.
    QImage image(size.width, size.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Joins an image and the port drawing into it, so that the shared pixel tests can draw through
// Port() and read the result back through Pixel(). The fill mode defaults to direct fills.
class CQtPixels : public IPixelPort
{
public:
    explicit CQtPixels(SDimension32 size, CQtDrawPort::EFills fills = CQtDrawPort::EFills::kDirectWherePossible)
        : mImage(WhiteImage(size)), mPort(&mImage, fills)
    {
    }
    IDrawPort& Port() override { return mPort; }
    RGBColor Pixel(std::int32_t x, std::int32_t y) override
    {
        // Fills may still be held back in the port. Without the flush the image would be read
        // before they reach it.
        mPort.Flush();
        const QImage& image = mImage;
        return FromQColor(image.pixel(x, y));
    }

private:
    // The image must be declared before the port: the port is constructed with a pointer to it,
    // and members are built in this order and destroyed in reverse, so the port ends while its
    // image still exists.
    QImage mImage;
    CQtDrawPort mPort;
};

std::unique_ptr<IPixelPort> MakeQtPort(SDimension32 size)
{
    return std::make_unique<CQtPixels>(size);
}

// Has the signature of MakeQtPort, as both are parameters of the same suite. It takes the fills
// through the painter, so that path gets the shared tests too.
std::unique_ptr<IPixelPort> MakeQtPortFillingThroughThePainter(SDimension32 size)
{
    return std::make_unique<CQtPixels>(size, CQtDrawPort::EFills::kThroughPainter);
}

// Draws the same scene into a QPainter port and the headless raster port.
void DrawScene(IDrawPort& port)
{
    // With this origin the port's point (0, 0) falls on image pixel (3, 2). A reader of the pixels
    // has to allow for that shift, as the origin is left in place at the end.
    port.SetOrigin(-3, -2);
    port.PenSize(2, 3);
    port.MoveTo(0, 0);
    port.LineTo(57, 21);
    port.LineTo(8, 50);
    port.PenSize(1, 1);
    port.MoveTo(60, 5);
    port.LineTo(5, 60);
    port.RGBForeColor({0x6600, 0xFF00, 0x6600});
    port.FrameOval({30, 30, 61, 55});
    port.PaintArc({2, 2, 40, 30}, 225, 90);
    port.PenPat(SPattern::DarkGray());
    port.PaintRoundRect({40, 5, 60, 30}, {8, 6});
    port.PenNormal();
    // From here on the result depends on the pixels already drawn: NotOr and Xor combine with
    // them. The order of the steps is therefore part of the scene, and a port that reordered fills
    // across modes would give other pixels.
    port.PenMode(EPenMode::NotOr);
    port.PenPat(SPattern::LightGray());
    port.RGBForeColor({0, 0, 0xFFFF});
    port.PaintRect({10, 10, 40, 40});
    port.PenMode(EPenMode::Xor);
    port.PenPat(SPattern::Black());
    port.PenSize(3, 3);
    // The last point repeats the first, so the outline is closed by the data itself and framing
    // draws three sides. Points are given as h, v, while rectangles run top, left, bottom, right.
    SPolygon32 poly{{{10, 50}, {30, 35}, {50, 58}, {10, 50}}};
    port.FramePoly(poly);
    port.PenMode(EPenMode::Copy);
    port.FillPoly(poly, SPattern::Gray());
}
} // namespace

// Named by index, not by the function's address, so the tests keep their names from build to build.
INSTANTIATE_TEST_SUITE_P(QPainter, DrawPortPixels, testing::Values(&MakeQtPort, &MakeQtPortFillingThroughThePainter),
                         [](const testing::TestParamInfo<DrawPortPixels::ParamType>& info) {
                             // The index follows the order of the values above: 0 is MakeQtPort, 1
                             // the painter variant. A third value would need a name of its own, as
                             // googletest requires the names in a suite to be unique.
                             return info.index == 0 ? std::string("DefaultFills")
                                                    : std::string("FillsThroughThePainter");
                         });

// Draws one mixed scene into both ports with the fills going through the painter. The differences
// are summed over the 64 by 64 pixels, so a mismatch gives one failure with its size, not up to
// 4096 of them.
TEST(QtDrawPort, CoversTheSamePixelsAsTheHeadlessPort)
{
    CQtPixels qt({64, 64}, CQtDrawPort::EFills::kThroughPainter);
    CRasterDrawPort raster({64, 64});
    DrawScene(qt.Port());
    DrawScene(raster);
    int differing = 0;
    for (std::int32_t y = 0; y < 64; ++y) {
        for (std::int32_t x = 0; x < 64; ++x) {
            // The raster port is asked in its own shifted coordinates, the image in plain pixels.
            // The scene leaves the origin at (-3, -2), so image pixel (3, 2) is compared with the
            // raster port's point (0, 0).
            if (!(qt.Pixel(x, y) == raster.GetPixel(x + raster.GetOrigin().h, y + raster.GetOrigin().v))) {
                ++differing;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

namespace
{
// Draws each case into a QPainter port and into the headless reference port, alone on a
// white port with its origin moved and a clip cutting it, and counts the pixels that differ.
struct SDrawCase
{
    std::string name;
    // Called eight times for a case that passes: on two ports in each of four combinations of fill
    // mode and clip. Each port is new, so the function has to set whatever pen state it needs, and
    // it must hold its data by value, as it runs after the loop that built it.
    std::function<void(IDrawPort&)> draw;
};

// Runs each case in both fill modes, with and without a clip, on a fresh pair of ports, and
// compares the 40 by 40 pixels one by one.
void ExpectSamePixels(const std::vector<SDrawCase>& cases)
{
    const SDimension32 size{40, 40};
    for (const SDrawCase& c : cases) {
        // The first element names std::pair and so fixes the type of the list; the braces after it
        // are converted to that type.
        for (auto [fills, clipped] : {std::pair{CQtDrawPort::EFills::kDirectWherePossible, false},
                                      {CQtDrawPort::EFills::kDirectWherePossible, true},
                                      {CQtDrawPort::EFills::kThroughPainter, false},
                                      {CQtDrawPort::EFills::kThroughPainter, true}}) {
            SCOPED_TRACE(c.name + (clipped ? ", clipped" : "") +
                         (fills == CQtDrawPort::EFills::kThroughPainter ? ", through the painter" : ""));
            CQtPixels qt(size, fills);
            CRasterDrawPort raster(size);
            // The list needs one element type, hence the cast of the raster port to the interface
            // that the other pointer already has.
            for (IDrawPort* port : {&qt.Port(), static_cast<IDrawPort*>(&raster)}) {
                port->SetOrigin(-4, -3);
                if (clipped) {
                    // The clip comes after the origin and before the case draws, in the same order
                    // for both ports, so that they start from equal states.
                    port->SetClipRect({3, 6, 29, 27});
                }
                c.draw(*port);
            }
            int differing = 0;
            for (std::int32_t y = 0; y < size.height; ++y) {
                for (std::int32_t x = 0; x < size.width; ++x) {
                    // The shift is written out here, not read from the port. A case that moves the
                    // origin must therefore put it back to (-4, -3) before it returns, or pixels
                    // of different places are compared.
                    differing += qt.Pixel(x, y) == raster.GetPixel(x - 4, y - 3) ? 0 : 1;
                }
            }
            // An assertion, so the first differing combination returns from this function and the
            // remaining cases are not drawn. The trace names the case, the clip and the fill mode.
            ASSERT_EQ(differing, 0);
        }
    }
}

// A single pixel, a pen taller than wide, one wider than tall and a large square one: width and
// height swapped by mistake would show in the middle two.
const SDimension32 kPens[] = {{1, 1}, {2, 3}, {4, 1}, {5, 5}};
} // namespace

// Takes the end point through 27 by 27 offsets around one start, with four pens: 2916 cases. They
// include the offset (0, 0), a line that ends where it starts, and the horizontal, vertical and
// diagonal ones. End points run from 2 to 28 across and from 1 to 27 down, inside the image even
// after the origin's shift.
TEST(QtDrawPort, LinesOfEverySlopeAndPenCoverTheReferencePixels)
{
    std::vector<SDrawCase> cases;
    for (std::int32_t dx = -13; dx <= 13; ++dx) {
        for (std::int32_t dy = -13; dy <= 13; ++dy) {
            for (SDimension32 pen : kPens) {
                cases.push_back({"line to " + std::to_string(dx) + "," + std::to_string(dy) + " pen " +
                                     std::to_string(pen.width) + "x" + std::to_string(pen.height),
                                 [=](IDrawPort& port) {
                                     port.PenSize(pen.width, pen.height);
                                     port.MoveTo(15, 14);
                                     port.LineTo(15 + dx, 14 + dy);
                                 }});
            }
        }
    }
    ExpectSamePixels(cases);
}

TEST(QtDrawPort, PolylinesCoverTheReferencePixels)
{
    // A polyline's lines are handed over together: short ones, ones leaving the visible
    // area, one too long to be walked step by step in the middle, in modes set directly and
    // not, and inside a polygon being recorded.
    const std::vector<SPoint32> points{{30, 2},  {31, 9}, {12, 30}, {-2000, 20}, {5, 5},
                                       {50, 12}, {6, 33}, {6, 33},  {20, 36}};
    // The repeated point {6, 33} gives a segment of no length in the middle of the run, and
    // {-2000, 20} gives the long lines, one leaving the visible area and one coming back.
    std::vector<SDrawCase> cases;
    for (EPenMode mode : {EPenMode::Copy, EPenMode::Xor}) {
        for (SDimension32 pen : {SDimension32{1, 1}, SDimension32{2, 3}}) {
            cases.push_back({"polyline mode " + std::to_string(int(mode)) + " pen " + std::to_string(pen.width),
                             [=](IDrawPort& port) {
                                 port.PenMode(mode);
                                 port.PenSize(pen.width, pen.height);
                                 port.MoveTo(3, 4);
                                 port.PolylineTo(points.data(), points.size());
                                 // Starts from wherever the polyline left the pen. If that were
                                 // not its last point, (20, 36), this line would run elsewhere and
                                 // the pixels would differ.
                                 port.LineTo(20, 1);
                             }});
        }
    }
    cases.push_back({"polyline in a polygon", [=](IDrawPort& port) {
                         // Between OpenPoly and ClosePoly the lines are recorded, and the polygon
                         // that ClosePoly returns is then painted. Three points after the MoveTo
                         // give four corners; the side back to the start is not drawn here.
                         port.OpenPoly();
                         port.MoveTo(3, 4);
                         port.PolylineTo(points.data(), 3);
                         port.PaintPoly(port.ClosePoly());
                     }});
    ExpectSamePixels(cases);
}

TEST(QtDrawPort, PatternedLinesNarrowerThanThePatternCoverTheReferencePixels)
{
    // A grid's dotted lines: columns and runs narrower than the pattern, set pixel by pixel,
    // with the pattern aligned to the shifted origin, in modes that keep the clear bits.
    std::vector<SDrawCase> cases;
    for (EPenMode mode : {EPenMode::Copy, EPenMode::Or, EPenMode::NotBic}) {
        for (std::int32_t dx : {0, 3, 9, 20}) {
            cases.push_back({"patterned line to " + std::to_string(dx) + " mode " + std::to_string(int(mode)),
                             [=](IDrawPort& port) {
                                 // Mode and pattern are set once and hold for the five lines that
                                 // follow, while the pen width changes between them.
                                 port.PenMode(mode);
                                 port.PenPat(SPattern::LightGray());
                                 for (std::int32_t x = 0; x < 24; x += 5) {
                                     // For x of 0, 5, 10, 15 and 20 the pen is 1, 3, 2, 1 and 3
                                     // pixels wide. With dx of 0 the lines are upright columns;
                                     // the other offsets make them slant, so a row's run starts at
                                     // changing places in the pattern.
                                     port.PenSize(1 + x % 3, 1);
                                     port.MoveTo(x, 0);
                                     port.LineTo(x + dx, 26);
                                 }
                             }});
        }
    }
    ExpectSamePixels(cases);
}

// Builds 112 cases: 20 for each of the five boxes and six for each of the two polygons. Paints run
// with the pen as the port starts with it, frames with each of the four pens.
TEST(QtDrawPort, ShapesFramedAndPaintedCoverTheReferencePixels)
{
    // In order top, left, bottom, right. The second box is a single row 25 pixels wide, and the
    // last has equal top and bottom, so it is empty. The 5 by 5 pen is as wide as the fourth box
    // or taller than the second, which leaves a frame no room for an inside.
    const SRect32 boxes[] = {{2, 3, 30, 33}, {5, 5, 6, 30}, {0, 0, 17, 12}, {10, 4, 31, 9}, {8, 8, 8, 20}};
    // The star's sides cross each other, so the pixels at its centre depend on the fill rule, on
    // which both ports must agree. Its first point is repeated at the end; the other polygon is
    // left open, and painting it relies on the port to close it.
    SPolygon32 star{{{16, 1}, {25, 30}, {1, 11}, {31, 11}, {7, 30}, {16, 1}}};
    SPolygon32 open{{{2, 2}, {30, 5}, {8, 28}, {29, 30}}};
    std::vector<SDrawCase> cases;
    for (const SRect32& r : boxes) {
        const std::string box = "box " + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
                                std::to_string(r.Width()) + "x" + std::to_string(r.Height());
        cases.push_back({"paint rect, " + box, [=](IDrawPort& port) { port.PaintRect(r); }});
        cases.push_back({"paint oval, " + box, [=](IDrawPort& port) { port.PaintOval(r); }});
        cases.push_back({"paint round rect, " + box, [=](IDrawPort& port) { port.PaintRoundRect(r, {9, 7}); }});
        cases.push_back({"paint arc, " + box, [=](IDrawPort& port) { port.PaintArc(r, 30, 135); }});
        for (SDimension32 pen : kPens) {
            const std::string framed = box + " pen " + std::to_string(pen.width) + "x" + std::to_string(pen.height);
            cases.push_back({"frame rect, " + framed, [=](IDrawPort& port) {
                                 port.PenSize(pen.width, pen.height);
                                 port.FrameRect(r);
                             }});
            cases.push_back({"frame oval, " + framed, [=](IDrawPort& port) {
                                 port.PenSize(pen.width, pen.height);
                                 port.FrameOval(r);
                             }});
            cases.push_back({"frame round rect, " + framed, [=](IDrawPort& port) {
                                 port.PenSize(pen.width, pen.height);
                                 port.FrameRoundRect(r, {9, 7});
                             }});
            cases.push_back({"frame arc, " + framed, [=](IDrawPort& port) {
                                 port.PenSize(pen.width, pen.height);
                                 // Covers a negative first angle and a second above 180, which the
                                 // painted arc with 30 and 135 does not.
                                 port.FrameArc(r, -40, 200);
                             }});
        }
    }
    for (const SPolygon32& poly : {star, open}) {
        // The loop goes over copies of the two polygons, so the number of points tells them apart:
        // six for the star, four for the open one.
        const std::string name = poly.points.size() == 6 ? "star" : "open polygon";
        cases.push_back({"paint " + name, [=](IDrawPort& port) { port.PaintPoly(poly); }});
        cases.push_back({"fill " + name, [=](IDrawPort& port) { port.FillPoly(poly, SPattern::Gray()); }});
        for (SDimension32 pen : kPens) {
            cases.push_back({"frame " + name + " pen " + std::to_string(pen.width), [=](IDrawPort& port) {
                                 port.PenSize(pen.width, pen.height);
                                 port.FramePoly(poly);
                             }});
        }
    }
    ExpectSamePixels(cases);
}

// The shapes overlap on purpose. The Xor lines cross the red square, for example, and the oval
// covers parts of both, so a fill drawn in another order or with its neighbour's colour, mode or
// pattern changes the pixels.
TEST(QtDrawPort, ModesPatternsAndColoursInTurnCoverTheReferencePixels)
{
    // One state after another without anything in between: each fill keeps its own state.
    ExpectSamePixels({{"states in turn", [](IDrawPort& port) {
                           port.RGBForeColor({0xFFFF, 0, 0});
                           port.PaintRect({0, 0, 20, 20});
                           port.PenMode(EPenMode::Xor);
                           port.PenSize(3, 2);
                           port.MoveTo(2, 2);
                           port.LineTo(30, 17);
                           port.MoveTo(30, 2);
                           port.LineTo(2, 25);
                           port.PenMode(EPenMode::Copy);
                           port.PenPat(SPattern::Gray());
                           port.PaintOval({5, 5, 30, 28});
                           port.PenPat(SPattern::Black());
                           port.RGBForeColor({0, 0x8000, 0});
                           port.FrameRect({8, 8, 20, 20});
                           port.PenMode(EPenMode::Or);
                           port.PenPat(SPattern::LightGray());
                           port.PaintRect({10, 0, 30, 30});
                           port.PenMode(EPenMode::Blend);
                           // The three components are equal, so this blend can be expressed by the
                           // painter's single weight and the case can run in both fill modes.
                           port.OpColor({0x4000, 0x4000, 0x4000});
                           port.PenPat(SPattern::Black());
                           port.PaintRect({0, 15, 25, 25});
                           port.PenNormal();
                           port.RGBForeColor({0, 0, 0xFFFF});
                           port.InvertOval({12, 2, 28, 16});
                           port.EraseRect({0, 0, 4, 4});
                       }}});
}

TEST(QtDrawPort, FillsFromManyOriginsAndClipsInTurnCoverTheReferencePixels)
{
    // As panes draw one after another, each with its origin and clip: fills of one state are
    // held back together across them, patterns aligned to each one's origin.
    ExpectSamePixels({{"panes in turn", [](IDrawPort& port) {
                           for (std::int32_t i = 0; i < 6; ++i) {
                               // The origin moves by 5 across and 4 down each time, so point (0,
                               // 0) goes from pixel (4, 3) to pixel (29, 23). The panes overlap,
                               // and a later one must cover an earlier one even if their fills are
                               // held back together.
                               port.SetOrigin(-4 - 5 * i, -3 - 4 * i);
                               port.SetClipRect({1, 2, 11, 9});
                               // Panes 0 and 3 are painted black and the other four grey, so fills
                               // with the same state come next to each other in some places and
                               // are separated in others.
                               port.PenPat(i % 3 == 0 ? SPattern::Black() : SPattern::Gray());
                               port.PaintRect({0, 0, 12, 12});
                               port.PenPat(SPattern::Black());
                               port.FrameOval({2, 1, 10, 9});
                           }
                           // ExpectSamePixels reads the raster port with this origin, so it has to
                           // be in force again when the case ends.
                           port.SetOrigin(-4, -3);
                       }}});
}

TEST(QtDrawPort, ThousandsOfFillsOfOneStateCoverTheReferencePixels)
{
    // More fills than the port holds back at once: each pixel inverted as often as it is
    // filled, and every patterned pixel set, whatever batches they go in.
    ExpectSamePixels({{"inverted pixels",
                       [](IDrawPort& port) {
                           port.PenMode(EPenMode::Xor);
                           for (std::int32_t i = 0; i < 3000; ++i) {
                               // The pair of h and v repeats after 37 * 31 = 1147 steps, so 3000
                               // steps reach each place two or three times. As 1147 is odd, the
                               // height changes between 1 and 2 on each return. In Xor a fill lost
                               // or drawn twice at the edge of a batch flips pixels and shows.
                               const std::int32_t h = (i * 7) % 37;
                               const std::int32_t v = (i * 11) % 31;
                               port.PaintRect({v, h, v + 1 + i % 2, h + 2});
                           }
                       }},
                      {"patterned pixels", [](IDrawPort& port) {
                           port.PenPat(SPattern::DarkGray());
                           for (std::int32_t i = 0; i < 1500; ++i) {
                               // Here h runs from -2 to 38 and v from -3 to 39. With the origin's
                               // shift that is up to pixel 42 in both directions, so some of the
                               // one-pixel fills fall outside the 40 by 40 image and must be
                               // dropped.
                               const std::int32_t h = (i * 13) % 41 - 2;
                               const std::int32_t v = (i * 5) % 43 - 3;
                               port.PaintRect({v, h, v + 1, h + 1});
                           }
                       }}});
}

// A port may be put on a painter that somebody else owns and has already moved. The port has to
// take over the painter's frame as its own and leave the transform and render hints as it found
// them.
TEST(QtDrawPort, ABorrowedPainterKeepsItsFrameAndStateAfterwards)
{
    QImage image = WhiteImage({32, 32});
    QPainter painter(&image);
    painter.translate(10, 10);
    QPainter::RenderHints hints = painter.renderHints();
    {
        // The inner scope ends the port before the painter is examined, so the checks below see
        // what is left after its destruction.
        CQtDrawPort port(painter);
        // The 32 by 32 image seen from a painter moved by (10, 10): it starts at -10 and ends at
        // 32 - 10 = 22.
        EXPECT_EQ(port.GetPortBounds(), (SRect32{-10, -10, 22, 22}));
        port.PaintRect({0, 0, 5, 5});
    }
    EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(10, 10));
    EXPECT_TRUE(painter.renderHints() == hints);
    // The painter is ended before the image is read, so that its drawing is complete.
    painter.end();
    // The rectangle {0, 0, 5, 5} covers image pixels 10 to 14. The four reads take its first and
    // last pixel and the ones diagonally just outside, so a shift or an extra row or column shows.
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(14, 14), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(15, 15), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(9, 9), qRgb(255, 255, 255));
}

// A null image cannot be painted on. The port then reports empty bounds, and drawing a shape or a
// text has to return without effect; the test passes if the calls come back.
TEST(QtDrawPort, APortOnADeviceThatCannotBePaintedDrawsNothing)
{
    QImage none;
    CQtDrawPort port(&none);
    EXPECT_TRUE(port.GetPortBounds().IsEmpty());
    port.PaintRect({0, 0, 10, 10});
    port.DrawTextBox("Text", {0, 0, 10, 10}, {}, {0, 0, 0}, EJustification::Left);
}

TEST(QtDrawPort, TextIsDrawnInsideTheExtentItReports)
{
    CQtTextMeasurer measurer;
    // The installed measurer is shared by the whole program and lives on this function's stack
    // here. The previous one has to be put back before the function returns, so no check that
    // leaves early belongs in between.
    ITextMeasurer* previous = &TextMeasurer::Get();
    TextMeasurer::Install(&measurer);
    QImage image = WhiteImage({120, 120});
    SRect32 flat;
    SRect32 turned;
    {
        // The port is confined to this scope so that its drawing has reached the image before the
        // pixels are counted.
        CQtDrawPort port(&image);
        flat = port.DrawTextBox("Label", {10, 10, 60, 110}, {"Gill Sans", 14.0, 0}, {0, 0, 0}, EJustification::Left);
        // Turned by 90 degrees about the corner (60, 60), a point a to the right and b below the
        // corner goes to b left and a below it. A text inside the box thus ends up to the left of
        // column 60.
        turned = port.DrawTextBox("Label", {60, 60, 120, 120}, {"Gill Sans", 14.0, 0}, {0, 0, 0}, EJustification::Left,
                                  90.0);
    }
    TextMeasurer::Install(previous);
    // Counts pixels that are not pure white, so faint smoothed edges count as ink. The extent is
    // cut to the image first, because a reported rectangle may reach outside it and such pixels
    // cannot be read.
    auto inked = [&](const SRect32& r) {
        int n = 0;
        for (int y = std::max(0, r.top); y < std::min(120, r.bottom); ++y) {
            for (int x = std::max(0, r.left); x < std::min(120, r.right); ++x) {
                n += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(inked(flat), 0);
    EXPECT_GT(inked(turned), 0);
    EXPECT_LE(turned.right, 60) << "turned clockwise about the box corner, the text lies left of it";
    // The rectangle around both extents, two pixels wider on each side. If it holds as many inked
    // pixels as the whole image, nothing was drawn beyond it.
    SRect32 grown{std::min(flat.top, turned.top) - 2, std::min(flat.left, turned.left) - 2,
                  std::max(flat.bottom, turned.bottom) + 2, std::max(flat.right, turned.right) + 2};
    EXPECT_EQ(inked({0, 0, 120, 120}), inked(grown)) << "no ink outside the reported extents";
}

// Texts the port keeps laid out between drawings set the pixels the painter's own drawText
// sets: at whole and fractional positions, in every justification, turned, drawn again,
// and with a tab, which the port leaves to the painter.
TEST(QtDrawPort, TextsSetThePixelsOfThePaintersDrawText)
{
    // The same measurer is installed for the port and passed to the layout of the reference below,
    // so both sides break and place the lines by the same measurements.
    CQtTextMeasurer measurer;
    ITextMeasurer* previous = &TextMeasurer::Get();
    TextMeasurer::Install(&measurer);
    struct Case
    {
        const char* text;
        STextStyle style;
        EJustification justification;
        double angle;
    };
    // One string is split after its \x8A because the letters that follow, b and e, are hexadecimal
    // digits and would otherwise be read as part of the escape.
    const Case cases[] = {
        {"T188", {"Lucida Grande", 10.0, 0}, EJustification::Left, 0.0},
        {"+12.5", {"Lucida Grande", 10.0, 0}, EJustification::Center, 0.0},
        {"Goods shed", {"Times", 13.0, kFaceBold}, EJustification::Right, 0.0},
        {"\x8A"
         "bersicht",
         {"Courier", 11.0, kFaceItalic},
         EJustification::Center,
         30.0},
        {"A\tB", {"Lucida Grande", 12.0, 0}, EJustification::Left, 0.0},
    };
    const SDimension32 size{160, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The second round repeats the text through a new port, when a layout kept from the first
        // round can be used again. It must give the same pixels as the first.
        for (int round = 0; round < 2; ++round) {
            const SRect32 box{20, 17, 80, 140};
            QImage drawn = WhiteImage(size);
            {
                CQtDrawPort port(&drawn);
                port.DrawTextBox(c.text, box, c.style, {0x2000, 0x4000, 0x8000}, c.justification, c.angle);
            }
            QImage reference = WhiteImage(size);
            {
                QPainter painter(&reference);
                // The high bytes of the 16-bit colour given to the port: 0x2000, 0x4000 and 0x8000
                // become 0x20, 0x40 and 0x80.
                painter.setPen(QColor(0x20, 0x40, 0x80));
                painter.setFont(CQtTextMeasurer::MakeFont(c.style, reference));
                // The painter is moved to the corner of the box before it is turned, so the text
                // rotates about that corner. The line positions are then taken relative to it.
                painter.translate(box.left, box.top);
                painter.rotate(c.angle);
                for (const STextLine& line : UTextBox::Layout(measurer, c.text, box, c.style, c.justification).lines) {
                    painter.drawText(QPointF(line.left - box.left, line.baseline - box.top),
                                     CQtTextMeasurer::ToQString(line.text));
                }
            }
            EXPECT_EQ(drawn, reference) << "round " << round;
        }
    }
    TextMeasurer::Install(previous);
}

TEST(QtDrawPort, BlendsOfEveryWeightSetTheReferencePixelsDirectly)
{
    // The painter blends by one weight; set directly, each component has its own.
    const RGBColor weights[] = {{0xC000, 0xC000, 0xC000}, {0x1234, 0x8000, 0xFFFF}, {0, 0x4000, 0xBEEF}};
    std::vector<SDrawCase> cases;
    for (const RGBColor& weight : weights) {
        cases.push_back({"blend by " + std::to_string(weight.red) + "," + std::to_string(weight.green) + "," +
                             std::to_string(weight.blue),
                         [=](IDrawPort& port) {
                             port.RGBForeColor({0x3300, 0x9900, 0xFF00});
                             port.PaintRect({0, 0, 20, 30});
                             port.PenMode(EPenMode::Blend);
                             port.OpColor(weight);
                             port.RGBForeColor({0xDD00, 0xDD00, 0});
                             port.PenSize(3, 3);
                             port.MoveTo(2, 25);
                             port.LineTo(33, 4);
                             port.PaintOval({8, 8, 30, 26});
                             port.PenPat(SPattern::White()); // the back colour
                             port.RGBBackColor({0x8000, 0, 0x4000});
                             port.PaintRect({14, 0, 18, 40});
                         }});
    }
    const SDimension32 size{40, 40};
    for (const SDrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Uses direct fills alone, since unequal weights are beyond the painter's single one. No
        // origin is set, so both ports are read at the same coordinates.
        CQtPixels qt(size);
        CRasterDrawPort raster(size);
        c.draw(qt.Port());
        c.draw(raster);
        int differing = 0;
        for (std::int32_t y = 0; y < size.height; ++y) {
            for (std::int32_t x = 0; x < size.width; ++x) {
                differing += qt.Pixel(x, y) == raster.GetPixel(x, y) ? 0 : 1;
            }
        }
        // Unlike an assertion, this lets the remaining weights run after a difference.
        EXPECT_EQ(differing, 0);
    }
}

namespace
{
// A widget that draws the scene through a port on its painter in each paint event.
class CSceneWidget : public QWidget
{
public:
    CSceneWidget(QWidget* parent, CQtDrawPort::EFills fills) : QWidget(parent), mFills(fills) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The painter is declared before the port, so the port is destroyed first and can still
        // draw what it holds back and restore the painter's state.
        QPainter painter(this);
        CQtDrawPort port(painter, mFills);
        // The scene combines with its ground in some modes and draws its first lines without
        // choosing a colour, so it needs a white ground and a black pen to start from.
        port.RGBForeColor({0xFFFF, 0xFFFF, 0xFFFF});
        port.PaintRect({0, 0, 64, 64});
        port.RGBForeColor({0, 0, 0});
        DrawScene(port);
    }

private:
    CQtDrawPort::EFills mFills;
};

// The window with the scene in a child moved into it, drawn as its backing store is (the
// painter redirected to an image, cut to the part being repainted), or rendered into an
// image of our own within a region.
QWidget* SceneWindow(CQtDrawPort::EFills fills)
{
    // The caller owns the window and deletes it, which both users do through a unique_ptr; the
    // child is deleted with its parent.
    auto* window = new QWidget;
    window->resize(80, 76);
    auto* scene = new CSceneWidget(window, fills);
    // Leaves margins of 7 and 9 pixels at the sides and 5 and 7 above and below, so a fill that
    // runs out of the child or ignores its offset lands on pixels that are compared.
    scene->setGeometry(7, 5, 64, 64);
    return window;
}

QImage GrabScene(CQtDrawPort::EFills fills, const QRect& part)
{
    std::unique_ptr<QWidget> window(SceneWindow(fills));
    return window->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage RenderScene(CQtDrawPort::EFills fills, const QRegion& region)
{
    std::unique_ptr<QWidget> window(SceneWindow(fills));
    QImage image(80, 76, QImage::Format_RGB32);
    // Pixels outside the region keep this grey, which makes a fill outside it visible. The
    // window's own background is not asked for below, so it does not paint over the grey.
    image.fill(Qt::gray);
    window->render(&image, QPoint(), region, QWidget::DrawChildren);
    return image;
}

int Differing(const QImage& a, const QImage& b)
{
    // Returns -1, which is not the expected 0 either, so images of unequal size fail the check and
    // no pixel is read outside the smaller one.
    if (a.size() != b.size()) {
        return -1;
    }
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) == b.pixel(x, y) ? 0 : 1;
        }
    }
    return differing;
}
} // namespace

TEST(QtDrawPort, AWidgetsRepaintSetsThePixelsThePainterWouldInTheRegionOnly)
{
    // The painter of a widget draws into its window's image, moved and cut to the part being
    // repainted: direct fills there must keep to it as the painter does.
    for (const QRect& part : {QRect(0, 0, 80, 76), QRect(20, 11, 30, 22), QRect(3, 40, 70, 9)}) {
        SCOPED_TRACE(std::to_string(part.x()) + "," + std::to_string(part.y()));
        EXPECT_EQ(Differing(GrabScene(CQtDrawPort::EFills::kDirectWherePossible, part),
                            GrabScene(CQtDrawPort::EFills::kThroughPainter, part)),
                  0);
    }
    // Rendered within a region the painter cuts to itself: nothing may be set outside it.
    const QRegion region = QRegion(3, 40, 70, 9) + QRegion(30, 2, 12, 60) + QRegion(50, 20, 9, 9);
    // The region is a cross of two bars with a separate square beside it. A direct fill cut merely
    // to the rectangle around the region would set pixels between these parts, where the painter
    // sets none.
    EXPECT_EQ(Differing(RenderScene(CQtDrawPort::EFills::kDirectWherePossible, region),
                        RenderScene(CQtDrawPort::EFills::kThroughPainter, region)),
              0);
}
