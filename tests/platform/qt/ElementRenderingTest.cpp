// Elements drawn through the QPainter port at three zooms: the shapes land where the model
// says, checked by sampled pixels (never text pixels). The pictures are kept under the build
// tree (tests/element-pictures) for a human look.
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "platform/qt/CQtDrawPort.h"
#include "support/ElementBuilders.h"

#include <QCoreApplication>
#include <QDir>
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
};

// The fixture set: a turnout, a circle, a rectangle, a flex track, a triangle and a text, on a
// worksheet of 350 x 150 millimetres.
std::vector<SPlaced> Scene()
{
    std::vector<SPlaced> scene;
    scene.push_back({Turnout(), {10, 10, 0}});
    scene.push_back({Circle(20, 2), {230, 10, 0}});
    scene.push_back({Rectangle(60, 40, 1), {10, 90, 0}});
    scene.push_back({Flex({{0, 0, 0}, {75, 30, 0}, {150, 0, 0}}), {100, 90, 0}});
    scene.push_back({Polygon({{0, 0, 0}, {40, 0, 0}, {20, 35, 0}}), {290, 90, 0}});
    // Drawn for the human look only: text pixels are never sampled.
    scene.push_back({Text("Station North"), {230, 60, 0}});
    return scene;
}

class ElementRenderingTest : public testing::TestWithParam<double>
{
protected:
    void SetUp() override
    {
        C2DPainterIF::Instance()->Reset();
        const double zoom = GetParam();
        mImage = QImage(int(std::lround(350 * zoom)), int(std::lround(150 * zoom)), QImage::Format_RGB32);
        mImage.fill(Qt::white);
        CQtDrawPort port(&mImage);
        StDrawPortSetter current(&port);
        mScene = Scene();
        const CDrawingOptions options; // rails, trackbed edges and fill, track marks
        for (SPlaced& p : mScene) {
            p.element->SetPosition(p.position);
            p.element->DefineAllJoints();
            const CPoint origin(p.position.x * zoom, p.position.y * zoom, 0.0);
            p.element->PaintComponents(origin, zoom, options);
            p.element->FrameComponents(origin, zoom, options, true);
        }
    }

    void TearDown() override
    {
        const QString folder = QCoreApplication::applicationDirPath() + "/element-pictures";
        QDir().mkpath(folder);
        mImage.save(folder + QString("/elements-zoom-%1.png").arg(GetParam()));
        C2DPainterIF::Instance()->Reset();
    }

    // The pixel at a model point (millimetres) at the zoom.
    QRgb At(double x, double y) const
    {
        const double zoom = GetParam();
        return mImage.pixel(int(std::floor(x * zoom)), int(std::floor(y * zoom)));
    }
    static bool IsFill(QRgb c) { return qRed(c) == 0xDD && qGreen(c) == 0xDD && qBlue(c) == 0xDD; }
    static bool IsWhite(QRgb c) { return c == qRgb(255, 255, 255); }
    // A line lies at the model point when some pixel within one pixel of it is black.
    bool LineNear(double x, double y) const
    {
        const double zoom = GetParam();
        const int cx = int(std::lround(x * zoom));
        const int cy = int(std::lround(y * zoom));
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (mImage.valid(cx + dx, cy + dy) && mImage.pixel(cx + dx, cy + dy) == qRgb(0, 0, 0)) {
                    return true;
                }
            }
        }
        return false;
    }

    QImage mImage;
    std::vector<SPlaced> mScene;
};
} // namespace

TEST_P(ElementRenderingTest, TrackPiecesShowTheirFillRailsAndEdges)
{
    // The straight of the turnout beyond the curve's end: trackbed from y 10 to 43, rails at
    // 18.25 and 34.75.
    EXPECT_TRUE(IsFill(At(160, 26.5)));
    EXPECT_TRUE(LineNear(160, 18.25));
    EXPECT_TRUE(LineNear(160, 34.75));
    EXPECT_TRUE(LineNear(160, 10));
    EXPECT_TRUE(LineNear(160, 43));
    // The curve turns away below the straight by 15 degrees: its far end lies below the
    // straight's centre line with its track mark across it, and its band reaches below the
    // straight's band there.
    const CPoint curveEnd = mScene[0].element->GetBIGAtIndex(1)->GetJoint(1)->GetAbsolutePos();
    EXPECT_GT(curveEnd.y, 26.5);
    EXPECT_TRUE(LineNear(curveEnd.x, curveEnd.y));
    EXPECT_TRUE(IsFill(At(curveEnd.x - 4, curveEnd.y + 12)));
    EXPECT_TRUE(IsWhite(At(curveEnd.x + 20, curveEnd.y + 12)));
}

TEST_P(ElementRenderingTest, ShapesAreFilledAndOutlined)
{
    // Circle: radius 20 at (230, 10).
    EXPECT_TRUE(IsFill(At(250, 30)));
    EXPECT_TRUE(IsWhite(At(233, 13)));
    EXPECT_TRUE(LineNear(230.5, 30));
    // Rectangle: 60 x 40 at (10, 90).
    EXPECT_TRUE(IsFill(At(40, 110)));
    EXPECT_TRUE(LineNear(10, 110));
    EXPECT_TRUE(LineNear(40, 90));
    EXPECT_TRUE(IsWhite(At(75, 110)));
    // Triangle at (290, 90): filled near its base, white beside its apex.
    EXPECT_TRUE(IsFill(At(310, 95)));
    EXPECT_TRUE(IsWhite(At(295, 122)));
}

TEST_P(ElementRenderingTest, FlexTrackFollowsItsCurve)
{
    // Control points (0, 0), (75, 30), (150, 0): the middle of the curve lies 15 below the
    // ends, the piece's box starting at (100, 90).
    const auto* flex = mScene[3].element.get();
    DRect box;
    const_cast<CCompositeItemGeometry*>(flex)->CalcBoundingBox(box, 1.0);
    const double middleX = 100 + (box.left + box.right) / 2;
    // Its trackbed band is filled around the centre line at the middle, white far off it.
    double filled = 0;
    for (double y = 90; y < 90 + box.bottom; y += 0.5) {
        filled += IsFill(At(middleX, y)) ? 1 : 0;
    }
    EXPECT_GT(filled, 0);
    EXPECT_TRUE(IsWhite(At(middleX, 90 + box.bottom + 5)));
}

INSTANTIATE_TEST_SUITE_P(Zooms, ElementRenderingTest, testing::Values(0.5, 1.0, 4.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return info.param == 0.5 ? std::string("Half") : "Times" + std::to_string(int(info.param));
                         });
