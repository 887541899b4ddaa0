// Outlines shared between copies of a piece, and areas painted straight from their points,
// draw the very pixels working everything out for each element draws: a mixed layout at
// several zooms and angles, partly outside the clip, compared pixel for pixel with the kept
// outlines on and off, also after an element is edited, moved, turned or the zoom changes
// while outlines of its old shape are kept.
#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "Source/Utilities/Drawing/CPolygonClipper.h"
#include "Source/Utilities/Geometry/TSharedOutlines.h"
#include "platform/framework/CRecordingDrawPort.h"
#include "platform/qt/CQtDrawPort.h"
#include "support/ElementBuilders.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

using namespace ElementBuilders;

namespace
{
struct SPlaced
{
    std::unique_ptr<CCompositeItemGeometry> element;
    CPoint position; // millimetres
    bool selected = false;
};

// Copies of a turnout, a straight and a curve in rows at four angles, one selected, the last
// row reaching past the image's right edge and the clip's bottom.
std::vector<SPlaced> Layout()
{
    std::vector<SPlaced> layout;
    const double angles[] = {0.0, 90.0, 33.3, 215.0};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            std::unique_ptr<CCompositeItemGeometry> e;
            switch (column % 3) {
            case 0:
                e = Turnout();
                break;
            case 1:
                e = StraightElement(120.0);
                break;
            default:
                e = Library("R");
                Append(*e, Curve(0.0, 0.0, 437.5, 30.0));
                e->AlignComponentsLeftTop(nullptr);
                break;
            }
            e->SetAngle(angles[row]);
            layout.push_back({std::move(e), {10.0 + 90.0 * column, 10.0 + 95.0 * row, 0.0}, row == 1 && column == 2});
        }
    }
    return layout;
}

class SharedOutlinesDrawingTest : public testing::Test
{
protected:
    void TearDown() override
    {
        SharedOutlines::Enabled() = true;
        C2DPainterIF::Instance()->Reset();
    }

    // The image shows the layout from scroll (pixels at the zoom) on.
    QImage Draw(std::vector<SPlaced>& layout, double zoom, bool shared, CPoint scroll = {}) const
    {
        SharedOutlines::Enabled() = shared;
        QImage image(360, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            CQtDrawPort port(&image);
            StDrawPortSetter current(&port);
            C2DPainterIF* painter = C2DPainterIF::Instance();
            painter->Reset();
            painter->SetClipping(true);
            painter->SetClipRect(CRect(0.0, 0.0, 260.0, 400.0)); // top, left, height, width
            for (SPlaced& p : layout) {
                p.element->SetPosition(p.position);
                p.element->DefineAllJoints();
                CDrawingOptions options;
                options.trackStyle |= CDrawingOptions::kRails | CDrawingOptions::kJointCircles;
                options.selected = p.selected;
                const CPoint origin(p.position.x * zoom - scroll.x, p.position.y * zoom - scroll.y, 0.0);
                p.element->PaintComponents(origin, zoom, options);
                p.element->FrameComponents(origin, zoom, options, true);
            }
        }
        SharedOutlines::Enabled() = true;
        return image;
    }

    static int Drawn(const QImage& image)
    {
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                drawn += image.pixel(x, y) != qRgb(255, 255, 255);
            }
        }
        return drawn;
    }

    // Draws with kept outlines (after a first draw has kept them) and without; both the same.
    void ExpectSameBothWays(std::vector<SPlaced>& layout, double zoom, CPoint scroll = {}) const
    {
        const QImage plain = Draw(layout, zoom, false, scroll);
        Draw(layout, zoom, true, scroll);
        const QImage shared = Draw(layout, zoom, true, scroll);
        ASSERT_EQ(plain.size(), shared.size());
        EXPECT_TRUE(plain == shared) << "zoom " << zoom;
        EXPECT_GT(Drawn(plain), 1000) << "zoom " << zoom;
    }
};
} // namespace

TEST_F(SharedOutlinesDrawingTest, KeptOutlinesDrawTheSamePixelsAtEveryZoomAndAfterEveryChange)
{
    std::vector<SPlaced> layout = Layout();
    for (double zoom : {0.3, 0.77, 1.0}) {
        ExpectSameBothWays(layout, zoom);
    }
    // At 10,000 an arc has more points than a slot keeps; the image shows the first turnout's
    // trackbed beside its rail.
    ExpectSameBothWays(layout, 10000.0, CPoint(100000.0, 182400.0, 0.0));
    // Drawn at 0.77 with their outlines kept: then each changed and drawn again at that zoom.
    ExpectSameBothWays(layout, 0.77);
    auto* curve = dynamic_cast<CCurveBIG*>(layout[2].element->GetBIGAtIndex(0));
    ASSERT_NE(curve, nullptr);
    curve->SetRadius(300.0);
    ExpectSameBothWays(layout, 0.77);
    auto* straight = dynamic_cast<CStraightBIG*>(layout[1].element->GetBIGAtIndex(0));
    ASSERT_NE(straight, nullptr);
    straight->SetLength(60.0);
    ExpectSameBothWays(layout, 0.77);
    layout[0].element->GetBIGAtIndex(1)->MoveItemBy(3.25, -1.5); // a component inside its piece
    ExpectSameBothWays(layout, 0.77);
    layout[5].position = {17.3, 120.1, 0.0}; // the element on the worksheet
    layout[6].element->SetAngle(47.0);
    ExpectSameBothWays(layout, 0.77);
    // A changed piece draws what the plain way draws for the new shape, not the kept old one.
    const QImage changed = Draw(layout, 0.77, true);
    curve->SetRadius(437.5);
    EXPECT_FALSE(Draw(layout, 0.77, true) == changed);
}

// An area painted from its points records the polygon a polyline between OpenPoly and
// ClosePoly records, inside the clip, across it and wholly outside it.
TEST_F(SharedOutlinesDrawingTest, AnAreaIsPaintedAsTheRecordedPolygon)
{
    const std::vector<std::vector<CPoint>> areas = {
        {{10.2, 10.7, 0}, {80.5, 12.0, 0}, {70.4, 60.6, 0}, {12.0, 55.5, 0}},
        {{10.2, 10.7, 0}, {80.5, 12.0, 0}, {70.4, 60.6, 0}, {10.2, 10.7, 0}},
        {{-30.0, 10.0, 0}, {80.0, 12.0, 0}, {300.0, 90.0, 0}},
        {{-30.0, -10.0, 0}, {-20.0, -12.0, 0}, {-25.0, -40.0, 0}},
        {{5.0, 5.0, 0}},
    };
    C2DPainterIF* painter = C2DPainterIF::Instance();
    for (bool clipping : {false, true}) {
        for (const auto& area : areas) {
            painter->Reset();
            painter->SetClipping(clipping);
            painter->SetClipRect(CRect(0.0, 0.0, 100.0, 100.0));
            const CPoint origin(2.5, 3.25, 0.0);
            CRecordingDrawPort recorded;
            {
                StDrawPortSetter current(&recorded);
                recorded.OpenPoly();
                painter->DrawPolyline(area, origin, true);
                const SPolygon32 polygon = recorded.ClosePoly();
                recorded.PaintPoly(polygon);
            }
            CRecordingDrawPort painted;
            {
                StDrawPortSetter current(&painted);
                painter->PaintPolygon(area, origin);
            }
            ASSERT_EQ(painted.Records().size(), recorded.Records().size());
            for (std::size_t i = 0; i < painted.Records().size(); ++i) {
                EXPECT_TRUE(painted.Records()[i].shape == recorded.Records()[i].shape);
            }
            EXPECT_TRUE(painted.GetPenLocation() == recorded.GetPenLocation());
        }
    }
}

// A polyline wholly inside the clip is made pixels in one pass; the same pixels as moving,
// clipping and rounding each point, a closed one closed as the clipper closes it.
TEST_F(SharedOutlinesDrawingTest, APolylineInsideTheClipKeepsThePixelsOfTheClippedWay)
{
    const std::vector<CPoint> line = {{10.49, 10.5, 0}, {80.5, 12.0, 0}, {70.4, 60.6, 0}, {12.0, 55.5, 0}};
    const CPoint origin(2.5, -3.5, 0.0);
    C2DPainterIF* painter = C2DPainterIF::Instance();
    for (bool closed : {false, true}) {
        std::vector<CPoint> expected = line;
        for (CPoint& p : expected) {
            p.x += origin.x;
            p.y += origin.y;
        }
        CPolygonClipper().ClipPolygon(expected, CRect(0.0, 0.0, 100.0, 100.0), closed);
        painter->Reset();
        painter->SetClipping(true);
        painter->SetClipRect(CRect(0.0, 0.0, 100.0, 100.0));
        CRecordingDrawPort port;
        {
            StDrawPortSetter current(&port);
            painter->DrawPolyline(line, origin, closed);
        }
        ASSERT_EQ(port.Records().size(), expected.size() - 1);
        for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
            SPoint32 from;
            SPoint32 to;
            painter->ModelToLocal(expected[i].x, expected[i].y, from);
            painter->ModelToLocal(expected[i + 1].x, expected[i + 1].y, to);
            EXPECT_TRUE(port.Records()[i].from == from);
            EXPECT_TRUE(port.Records()[i].to == to);
        }
    }
}
