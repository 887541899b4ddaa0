/*
 * Feeds SVG text and files to the converter and checks the result code and the components left in
 * the element. Most tests go through SImported, which converts a string and gives access to the
 * element and the converter; the others pass a path to CSVGConverter directly. Accepted files are
 * checked shape by shape, down to points, offsets and line thickness. Refused ones must give the
 * right result code, and wherever the components are counted after a refusal there are none.
 * Limits are mostly tested in pairs, one input that just fits and one just beyond it.
 */
#include "editor/model/SVGImport/CSVGConverter.h"
#include "editor/model/SVGImport/CSVGElementParser.h"

#include "SVGTestSupport.h"
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "support/NamedPipe.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// Nothing is added for a count of zero or less. Calls are nested to make large inputs, such as
// many paths of many segments each.
std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

std::string RectTag(const std::string& attributes)
{
    return "<rect " + attributes + "/>";
}
} // namespace

TEST(CSVGConverter, ResultsOfFilesThatGiveNoElement)
{
    struct Case
    {
        std::string svg;
        CSVGConverter::EResult result;
    };
    // Every group is closed again, so the text is correct XML and only its depth can be the reason
    // for the refusal.
    std::string nested = Repeat("<g>", 300) + RectTag("width='1' height='1'") + Repeat("</g>", 300);
    // An empty text counts as unreadable, not as damaged. A second root element is damage, while a
    // sound document with another root, or with a namespace prefix on the root, has no SVG root.
    // Text and title alone make a readable file without components.
    const Case cases[] = {
        {"", CSVGConverter::kCannotRead},
        {"<svg><rect width='1'", CSVGConverter::kNotWellFormed},
        {"<!-- only a comment -->", CSVGConverter::kNotWellFormed},
        {"not xml at all", CSVGConverter::kNotWellFormed},
        {"<svg></svg><svg></svg>", CSVGConverter::kNotWellFormed},
        {"<html>" + RectTag("width='1' height='1'") + "</html>", CSVGConverter::kNoSVGRoot},
        {"<svg:svg xmlns:svg='http://www.w3.org/2000/svg'/>", CSVGConverter::kNoSVGRoot},
        {SvgWith("<text>Hello</text><title>Only words</title>"), CSVGConverter::kNoComponent},
        // Nesting deeper than the reader takes.
        {SvgWith(nested), CSVGConverter::kNotWellFormed},
    };
    for (const Case& c : cases) {
        SImported svg(c.svg);
        EXPECT_EQ(svg.Result(), c.result) << c.svg;
        EXPECT_EQ(svg.Components(), 0) << c.svg;
    }
}

TEST(CSVGConverter, ReadsTheFile)
{
    CTempFolder folder;
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the converter opens it.
    std::ofstream(folder / "Bridge.svg") << SvgWith(RectTag("width='3' height='4'"));
    // Opening the stream is enough to create the file, with a length of zero.
    std::ofstream(folder / "empty.svg");
    CCompositeItemGeometry element;
    EXPECT_EQ(CSVGConverter(folder / "Bridge.svg", &element).GetResult(), CSVGConverter::kSuccess);
    EXPECT_EQ(element.GetNumberOfBIGs(), 1);
    for (const char* name : {"missing.svg", "empty.svg", ""}) {
        // A new element for each name, so no result can depend on an earlier conversion.
        CCompositeItemGeometry none;
        EXPECT_EQ(CSVGConverter(folder / name, &none).GetResult(), CSVGConverter::kCannotRead) << name;
    }
}

TEST(CSVGConverter, ConvertsEveryShapeAndCountsTheRest)
{
    SImported svg("<?xml version='1.0'?>\n"
                  "<!-- drawn by hand -->\n"
                  "<SVG width='100mm'>\n"
                  "  <title>Bridge</title><desc>A bridge &amp; its pier</desc>\n"
                  "  <g id='deck'><g>" +
                  RectTag("x='5' y='6' width='10' height='4'") +
                  "<circle cx='10' cy='12' r='3' stroke-width='2.7'/></g></g>\n"
                  "  <line x1='1' y1='2' x2='3' y2='4'/>\n"
                  "  <polyline points='0,0 1,1 2,2 3'/>\n"
                  "  <Polygon points='0 0, 4 0 ,4 4'/>\n"
                  "  <path d='M0 0L1 1'/><text>x</text><metadata/>\n"
                  "</SVG>");
    // The root is written in capitals and the polygon with one, so success and the counts below
    // also show that the case of tag names does not matter.
    ASSERT_EQ(svg.Result(), CSVGConverter::kSuccess);
    EXPECT_EQ(svg.element->GetName(), "Bridge");
    EXPECT_EQ(svg.element->GetDescription(), "A bridge & its pier");
    // paths, rects, circles, lines, polylines, polygons, others (two groups, text, metadata)
    EXPECT_EQ(svg.converter->GetCounters(), (std::array<int, 7>{1, 1, 1, 1, 1, 1, 4}));
    // Ten tags are counted but only six are shapes; groups, text and metadata count as "others"
    // and give no component.
    ASSERT_EQ(svg.Components(), 6);

    // Descendants come before their parents, siblings in document order.
    CPolyBIG& rect = svg.Polygon(0);
    EXPECT_EQ(rect.GetNumberOfPoints(), 4);
    // The rectangle's position goes into the item offset, and its points start at (0, 0).
    EXPECT_EQ(rect.GetItemXOffset(), 5.0);
    EXPECT_EQ(rect.GetItemYOffset(), 6.0);
    ExpectPointsNear(rect.GetPoints(), {{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {0, 4, 0}}, 1e-9, "rect");

    const auto* circle = dynamic_cast<const COvalBIG*>(svg.element->GetBIGAtIndex(1));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetRadX(), 3.0);
    EXPECT_EQ(circle->GetRadY(), 3.0);
    // An oval is placed by the corner of its box, not its centre: 10 - 3 = 7 across and 12 - 3 = 9
    // down.
    EXPECT_EQ(circle->GetItemXOffset(), 7.0);
    EXPECT_EQ(circle->GetItemYOffset(), 9.0);
    // The fraction of a stroke width is dropped, not rounded: 2.7 becomes 2.
    EXPECT_EQ(circle->GetLineThickness(), 2);

    const struct
    {
        bool closed;
        std::vector<CPoint> points;
    } polygons[] = {
        {false, {{1, 2, 0}, {3, 4, 0}}},
        // Seven numbers: the last one has no partner.
        {false, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}},
        {true, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}},
        {false, {{0, 0, 0}, {1, 1, 0}}},
    };
    for (int i = 0; i < 4; ++i) {
        // The rectangle and the circle take indices 0 and 1, so the line, polyline, polygon and
        // path follow from 2.
        CPolyBIG& poly = svg.Polygon(i + 2);
        EXPECT_EQ(poly.GetPolyCloseFlag(), polygons[i].closed) << i;
        EXPECT_FALSE(poly.IsJointAllowed(0) || poly.IsJointAllowed(1)) << i;
        ExpectPointsNear(poly.GetPoints(), polygons[i].points, 1e-9, "shape " + std::to_string(i + 2));
    }
}

TEST(CSVGConverter, RectanglesAndAttributeValues)
{
    struct Case
    {
        const char* attributes;
        // Four for plain corners, or 4 x 13 = 52 when a radius turns each corner into a curve.
        int points;
        double width; // x of point 1 (plain) or of the last point of corner 1 (rounded)
        // The whole part of the stroke width, held between 1 and the polygon's maximum: 3.9 gives
        // 3, while 0.5, -4 and a missing attribute all give 1.
        SInt32 thickness;
    };
    // A number is read as far as it goes: "20mm" is 20 and " 1.2.3" is 1.2, with the leading blank
    // skipped.
    const Case cases[] = {
        {"width='20' height='10'", 4, 20, 1},
        {"width='20' height='10' rx='5'", 52, 20, 1},
        {"width='20' height='10' ry='3' rx='2'", 52, 20, 1},
        {"width='20mm' height='10' stroke-width='0.5'", 4, 20, 1},
        {"width='20' height='10' stroke-width='3.9'", 4, 20, 3},
        {"width='20' height='10' stroke-width='3.9px'", 4, 20, 3},
        {"width='20' height='10' stroke-width='-4'", 4, 20, 1},
        // A polygon holds a line thickness of at most 10.
        {"width='20' height='10' stroke-width='12.5'", 4, 20, CPolyBIG::kMaxLineThickness},
        {"width='20' height='10' stroke-width='1e9'", 4, 20, CPolyBIG::kMaxLineThickness},
        // No leading number reads as 0; a character Mac Roman lacks makes the value absent.
        {"width='--5' height='10'", 4, 0, 1},
        {"width='wide' height='10'", 4, 0, 1},
        {"width='\xE2\x80\x8A"
         "20' height='10'",
         4, 0, 1},
        {"width=' 1.2.3' height='10'", 4, 1.2, 1},
    };
    for (const Case& c : cases) {
        SImported svg(SvgWith(RectTag(c.attributes)));
        ASSERT_EQ(svg.Components(), 1) << c.attributes;
        CPolyBIG& rect = svg.Polygon(0);
        EXPECT_EQ(rect.GetNumberOfPoints(), c.points) << c.attributes;
        EXPECT_EQ(rect.GetLineThickness(), c.thickness) << c.attributes;
        // Point 1 is the top right corner of a plain rectangle. With rounded corners, point 12
        // ends the first corner on the right edge, so its x is the full width as well.
        EXPECT_NEAR(rect.GetPoint(c.points == 4 ? 1 : 12)->x, c.width, 1e-12) << c.attributes;
    }
    // The corner radius is the larger of rx and ry.
    SImported rounded(SvgWith(RectTag("width='20' height='10' ry='3' rx='2'")));
    // The first corner starts one radius before the right edge: 20 - 3 = 17. Using rx would have
    // given 18.
    EXPECT_EQ(rounded.Polygon(0).GetPoint(0)->x, 17.0);
}

// A number that is not finite, or a point farther out than a piece of a library can lie (a
// number, an offset and a size, or relative steps added up), refuses the whole file.
TEST(CSVGConverter, ANumberOrAPointOutOfRangeRefusesTheFile)
{
    // Placed before and after the bad shape, to show that sound neighbours do not save the file.
    const std::string good = RectTag("width='3' height='4'");
    // Several of these pass the limit of 1e6 only in the sum: 999999 + 2 for the rectangle and for
    // the curve's end, -999999 - 5 for the circle, and relative steps that add up to 9e8 for the
    // long path.
    const std::string hostile[] = {
        RectTag("width='1e999' height='1'"),
        RectTag("width='1' height='1' stroke-width='inf'"),
        "<circle r='nan'/>",
        "<line x1='-1e309'/>",
        "<polygon points='0 0 1 1e999'/>",
        "<polyline points='0 0 1000001 0'/>",
        RectTag("x='999999' width='2' height='1'"),
        "<circle cx='-999999' r='5'/>",
        "<path d='M 0 0" + Repeat(" l 1e6 1", 900) + "'/>",
        "<path d='m 999999 0 c 0 0 2 0 2 0'/>",
    };
    for (const std::string& shape : hostile) {
        SImported svg(SvgWith(good + shape + good));
        EXPECT_EQ(svg.Result(), CSVGConverter::kOutOfRange) << shape;
        EXPECT_EQ(svg.converter->GetRefusedShapes(), 1) << shape;
    }
    // Up to the edge a piece can still lie.
    SImported edge(SvgWith(RectTag("x='-500000' y='-1e6' width='1e6' height='2e6'") + "<path d='M 0 0" +
                           Repeat(" l 1000 1", 1000) + "'/>"));
    // The offset and height together would end exactly at y = 1e6, yet the points are held
    // relative to the offset, so one of them would need y = 2e6 by itself.
    EXPECT_EQ(edge.Result(), CSVGConverter::kOutOfRange) << "a height of 2e6 is no coordinate a piece takes";
    SImported inside(SvgWith(RectTag("x='-500000' y='-1e6' width='1e6' height='1e6'") + "<path d='M 0 0" +
                             Repeat(" l 1000 1", 1000) + "'/>"));
    // The limit itself is allowed: the path's thousand steps end at exactly x = 1e6, and the
    // rectangle is exactly 1e6 wide and high.
    EXPECT_EQ(inside.Result(), CSVGConverter::kSuccess);
    EXPECT_EQ(inside.Components(), 2);
}

// A file larger than the import reads is refused unread, whatever it holds: a path of 100 MB
// kept the user waiting long for its refusal.
TEST(CSVGConverter, AFileLargerThanTheImportReadsIsRefusedUnread)
{
    const std::string rect = RectTag("width='1' height='1'");
    std::string svg = SvgWith(rect);
    // XML allows blanks after the root element, so padding changes the size and nothing else. This
    // text is exactly as long as the limit, the next one is a single byte longer.
    SImported fits(svg + std::string(CSVGConverter::kMaxFileSize - svg.size(), ' '));
    EXPECT_EQ(fits.Result(), CSVGConverter::kSuccess);
    SImported over(svg + std::string(CSVGConverter::kMaxFileSize - svg.size() + 1, ' '));
    EXPECT_EQ(over.Result(), CSVGConverter::kTooLarge);
    EXPECT_EQ(over.Components(), 0);

    CTempFolder folder;
    // The blanks alone reach the limit, so the file is over it by the length of the SVG text. This
    // covers the same limit for a file on disk.
    std::ofstream(folder / "large.svg") << svg << std::string(CSVGConverter::kMaxFileSize, ' ');
    CCompositeItemGeometry element;
    EXPECT_EQ(CSVGConverter(folder / "large.svg", &element).GetResult(), CSVGConverter::kTooLarge);
}

// The points of all polygons of the element together: up to the most an element takes the
// file is imported, one more refuses it, whichever shapes hold them.
TEST(CSVGConverter, MorePointsThanAnElementTakesRefuseTheFile)
{
    const int most = int(CSVGElementParser::kMaxPoints);
    // The move gives one point and the steps most - 5, which makes most - 4; the rectangle's four
    // corners fill the rest exactly.
    SImported fits(SvgWith("<path d='M 0 0" + Repeat(" l 1 0", most - 5) + "'/>" + RectTag("width='1' height='1'")));
    EXPECT_EQ(fits.Result(), CSVGConverter::kSuccess);
    EXPECT_EQ(fits.Polygon(0).GetNumberOfPoints() + fits.Polygon(1).GetNumberOfPoints(), most);

    // Over the limit in different ways: by one point in a single path, by one point shared between
    // a path and a rectangle, in a polyline, through curves that count 13 points each, and with
    // 101 paths of 1 + 999 points. In the last case no path is too long alone, and 101 components
    // are well within their own limit.
    const std::string over[] = {
        SvgWith("<path d='M 0 0" + Repeat(" l 1 0", most) + "'/>"),
        SvgWith("<path d='M 0 0" + Repeat(" l 1 0", most - 4) + "'/>" + RectTag("width='1' height='1'")),
        SvgWith("<polyline points='" + Repeat("1 2 ", most + 1) + "'/>"),
        SvgWith("<path d='M 0 0" + Repeat(" q 1 1 2 0", most / 13 + 1) + "'/>"),
        SvgWith(Repeat("<path d='M 0 0" + Repeat(" l 1 0", 999) + "'/>", 101)),
    };
    for (const std::string& svg : over) {
        SImported imported(svg);
        // Only the start of the text is printed, since these inputs are huge.
        EXPECT_EQ(imported.Result(), CSVGConverter::kTooManyPoints) << svg.substr(0, 80);
    }
}

// Each shape is converted once read, and the first one past a limit ends the reading there:
// a file that goes on for megabytes after it is refused at once. Damage right after that
// shape shows that nothing after it was read.
TEST(CSVGConverter, TheFirstShapePastALimitEndsTheReading)
{
    const std::string rect = RectTag("width='1' height='1'");
    // Had the reader gone on to this text, the result would be kNotWellFormed, so any other code
    // shows that it stopped before.
    const std::string damaged = "<rect width='1' <<< no XML" + Repeat(rect, 1000);
    struct Case
    {
        std::string shapes;
        CSVGConverter::EResult result;
    };
    // Each entry passes its limit with its last shape, right before the damage. In the last one a
    // sound rectangle comes first, so something was already converted when the refusal came.
    const Case cases[] = {
        {Repeat("<path d='M 0 0" + Repeat(" l 1 0", 999) + "'/>", 101), CSVGConverter::kTooManyPoints},
        {"<polyline points='" + Repeat("1 2 ", int(CSVGElementParser::kMaxPoints) + 1) + "'/>",
         CSVGConverter::kTooManyPoints},
        {Repeat(rect, 501), CSVGConverter::kTooManyComponents},
        {rect + RectTag("x='2e6' width='1' height='1'"), CSVGConverter::kOutOfRange},
    };
    for (const Case& c : cases) {
        SImported svg(SvgWith(c.shapes + damaged));
        EXPECT_EQ(svg.Result(), c.result) << c.shapes.substr(0, 80);
        EXPECT_EQ(svg.Components(), 0) << "a refused file leaves no component";
    }
    // The counterpart: without a limit in the way, the same damage is reached and reported, which
    // gives the cases above their meaning. The rectangle read before it must not stay in the
    // element either.
    SImported read(SvgWith(rect + damaged));
    EXPECT_EQ(read.Result(), CSVGConverter::kNotWellFormed);
    EXPECT_EQ(read.Components(), 0);
}

// Only a regular file is read. A named pipe is refused at once, whether its open would wait for
// a writer or a writer has data waiting in it, and so is a folder: the import's cannot-read.
TEST(CSVGConverter, APipeOrAFolderIsRefusedWithoutWaitingOrReading)
{
    CTempFolder folder;
    CNamedPipe pipe(folder / "pipe.svg");
    ASSERT_TRUE(pipe.Made());
    CCompositeItemGeometry element;
    // Starts as success, so the check after the call also proves that the conversion ran and gave
    // a result.
    CSVGConverter::EResult result = CSVGConverter::kSuccess;
    EXPECT_FALSE(pipe.Blocked([&] { result = CSVGConverter(pipe.Path(), &element).GetResult(); }));
    EXPECT_EQ(result, CSVGConverter::kCannotRead);

    // Held open for reading and writing, the pipe never waits; what is in it stays unread.
    const int fd = open(pipe.Path().c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string svg = SvgWith(RectTag("width='3' height='4'"));
    // The whole text must be in the pipe before the conversion, so that there is sound SVG waiting
    // which could have been read.
    ASSERT_EQ(write(fd, svg.data(), svg.size()), ssize_t(svg.size()));
    EXPECT_EQ(CSVGConverter(pipe.Path(), &element).GetResult(), CSVGConverter::kCannotRead);
    char first = 0;
    // The first byte is still the first character of the SVG, so the converter took nothing. As
    // the descriptor does not block, an emptied pipe would make this read fail instead of hanging
    // the test.
    EXPECT_EQ(read(fd, &first, 1), 1);
    EXPECT_EQ(first, svg.front()) << "the pipe's data was read";
    close(fd);

    std::filesystem::create_directory(folder / "folder.svg");
    EXPECT_EQ(CSVGConverter(folder / "folder.svg", &element).GetResult(), CSVGConverter::kCannotRead);
    // The same element went through all three refusals, so none of them added anything.
    EXPECT_EQ(element.GetNumberOfBIGs(), 0);
}

TEST(CSVGConverter, MoreComponentsThanAnElementTakesAreRefused)
{
    const std::string rect = RectTag("width='1' height='1'");
    // 500 components are the most an element takes, and the file may use them all.
    SImported fits(SvgWith(Repeat(rect, 500)));
    EXPECT_EQ(fits.Result(), CSVGConverter::kSuccess);
    EXPECT_EQ(fits.Components(), 500);

    // Every move in a path starts a component of its own, so subpaths count like shapes: 400
    // rectangles and 101 subpaths make 501, and a single path can pass the limit alone.
    const std::string overflowing[] = {
        SvgWith(Repeat(rect, 501)),
        SvgWith(Repeat(rect, 400) + "<path d='" + Repeat("M0 0L1 1", 101) + "'/>"),
        SvgWith("<path d='" + Repeat("M0 0L1 1", 600) + "'/>"),
    };
    for (const std::string& svg : overflowing) {
        SImported imported(svg);
        EXPECT_EQ(imported.Result(), CSVGConverter::kTooManyComponents);
    }
}

TEST(CSVGConverter, EntitiesAreBoundedAndNeverFetched)
{
    CTempFolder folder;
    std::ofstream(folder / "secret.txt") << "SECRET";
    SImported external("<!DOCTYPE svg [<!ENTITY e SYSTEM 'file://" + (folder / "secret.txt").string() +
                       "'>]><svg><title>&e;</title><desc>x&e;</desc>" + RectTag("width='1' height='1'") + "</svg>");
    // Only the absence of the other file's text is required; whether such a document is imported
    // or refused is left open here.
    EXPECT_EQ(external.element->GetName().find("SECRET"), std::string::npos);
    EXPECT_EQ(external.element->GetDescription().find("SECRET"), std::string::npos);

    std::string entities = "<!ENTITY a 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa'>";
    std::string previous = "a";
    // Each entity from b to k repeats the one before it ten times, so &k; stands for 10^10 copies
    // of a's text, from a document of a few hundred characters.
    for (char name = 'b'; name <= 'k'; ++name) {
        entities += std::string("<!ENTITY ") + name + " '" + Repeat("&" + previous + ";", 10) + "'>";
        previous = std::string(1, name);
    }
    // Tried once in element text and once in an attribute, since entities are expanded in both
    // places.
    for (const std::string& body : {std::string("<title>&k;</title>"), std::string("<path d='M0 0 &k;'/>")}) {
        SImported bomb("<!DOCTYPE svg [" + entities + "]><svg>" + body + RectTag("width='1' height='1'") + "</svg>");
        EXPECT_EQ(bomb.Result(), CSVGConverter::kNotWellFormed) << body;
    }
}

TEST(CSVGConverter, TitlesThatMacRomanCannotHoldLeaveTheName)
{
    SImported svg(SvgWith("<title>\xE6\x97\xA5\xE6\x9C\xAC</title><title><g/></title><desc>Br\xC3\xBC"
                          "cke</desc>" +
                          RectTag("width='1' height='1'")));
    // Neither the title in characters outside Mac Roman nor the one holding just an empty group
    // gives a name, so "-" remains.
    EXPECT_EQ(svg.element->GetName(), "-");
    // The u with umlaut is two bytes in UTF-8 and the single byte 9F in Mac Roman. The literal is
    // split because the c after it would otherwise be read as another hex digit.
    EXPECT_EQ(svg.element->GetDescription(), "Br\x9F"
                                             "cke");
}

// The folder and everything from the suffix on are dropped, in any case and even with more text
// behind it. A name without a suffix stays whole, a bare suffix gives an empty name, and a long
// one is cut to 31 characters.
TEST(CSVGConverter, ElementNameForFile)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/x/Bridge.svg", "Bridge"},
        {"house.SvG.bak", "house"},
        {"no suffix", "no suffix"},
        {".svg", ""},
        {"Br\xC3\xBC"
         "cke.svg",
         "Br\x9F"
         "cke"},
        {"A name of forty characters, much longer.svg", "A name of forty characters, muc"},
    };
    for (const auto& [file, name] : cases) {
        // The expected names are in Mac Roman while the file names are UTF-8, so the comparison
        // covers the conversion too.
        EXPECT_EQ(CSVGConverter::GetElementNameForFile(file), name) << file;
    }
}
