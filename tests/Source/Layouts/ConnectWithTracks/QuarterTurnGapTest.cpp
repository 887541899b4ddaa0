// Three 30-degree curves taken out of an oval of the bundled H0 library leave two free joints
// exactly a quarter turn from facing each other. Their angles carry the rounding of the turn
// the oval was laid or turned by, a little over or under the quarter turn; the search must
// offer the three curves back however the oval lies, from either side of the gap.
// (Not named after the search: the tree that runs only the search's threading tests has no
// sample libraries.)
#include "tests/Source/Layouts/ConnectWithTracks/ConnectWithTracksFixture.h"

#include "platform/system/Program.h"

#include <gtest/gtest.h>

class QuarterTurnGapTest : public ConnectWithTracksFixture
{
protected:
    void SetUp() override
    {
        ConnectWithTracksFixture::SetUp();
        Worksheet().SetWidthHeight(4000, 4000);
        // Panes turn about a pivot only in a view.
        mCanvas.ResizeFrameTo(4000, 4000, false);
        mCanvas.ResizeImageTo(4000, 4000, false);
        EData.edCanvas = &mCanvas;
        Worksheet().SetZoomFactor(1.0);
        mStart->RemoveFromWorksheet(2).reset();
        mStart = nullptr;
        mLibrary = std::make_unique<CRailSet>(Program::BundleDir() / "Railsets" / "H0 Sectional Track.rset");
        ASSERT_EQ(mLibrary->Load(), CRailSet::kLoadOK);
        mCurve = Piece("R1-30");
        mStraight = Piece("S188");
        ASSERT_TRUE(mCurve && mStraight);
    }

    void TearDown() override
    {
        ConnectWithTracksFixture::TearDown();
        EData.edCanvas = nullptr;
    }

    const CCompositeItemGeometry* Piece(const std::string& name) const
    {
        for (const auto& e : mLibrary->GetElements()) {
            if (e->GetName() == name) {
                return e.get();
            }
        }
        return nullptr;
    }

    // An oval of twelve curves and two straights around (2000, 2000), its first curve turned
    // by the angle and each further piece snapped to the one before.
    std::vector<CDDItem*> LayOval(double angle)
    {
        std::vector<CDDItem*> oval{Add(*mCurve, 2000.0, 2000.0)};
        oval.back()->RotateTo(angle, true, 1);
        for (int i = 1; i < 14; ++i) {
            const CCompositeItemGeometry* piece = i == 6 || i == 13 ? mStraight : mCurve;
            CDDItem* pane = Add(*piece, 1000.0, 1000.0);
            EXPECT_TRUE(pane->SnapToJoint(Joints(oval.back())[1], 0, 0));
            oval.push_back(pane);
        }
        return oval;
    }

    static std::vector<CJoint*> Joints(CDDItem* pane)
    {
        std::vector<CJoint*> joints;
        pane->GetJoints(joints, true);
        return joints;
    }

    LView mCanvas;
    const CCompositeItemGeometry* mCurve = nullptr;
    const CCompositeItemGeometry* mStraight = nullptr;
};

TEST_F(QuarterTurnGapTest, TheSearchClosesTheGapAtEveryOrientationFromBothSides)
{
    using Names = std::vector<std::string>;
    const std::vector<Names> threeCurves = {{"R1-30", "R1-30", "R1-30"}};
    // The orientations the fault was reported at, and a sweep of the whole turn.
    std::vector<double> angles = {-157.4, -134.8, -78.3, 79.9, 136.4};
    for (double angle = -180.0; angle < 180.0; angle += 7.3) {
        angles.push_back(angle);
    }
    struct Way
    {
        const char* what;
        bool turnedAsAWhole;
    };
    for (const Way way : {Way{"laid turned", false}, Way{"laid, then turned as a whole", true}}) {
        for (double angle : angles) {
            SCOPED_TRACE(std::string(way.what) + " by " + std::to_string(angle));
            std::vector<CDDItem*> oval = LayOval(way.turnedAsAWhole ? 0.0 : angle);
            if (way.turnedAsAWhole) {
                for (CDDItem* pane : oval) {
                    pane->RotateAround(angle, CPoint(2000.0, 2000.0, 0.0), true, 1);
                }
                CWSJointsManager::Instance()->SnapCloseJoints(0, true);
            }
            // Curves 2 to 4 out: A is the end of curve 1, B the start of curve 5.
            for (std::size_t i = 1; i <= 3; ++i) {
                oval[i]->RemoveFromWorksheet(2).reset();
            }
            mJointA = Joints(oval[0])[1];
            mJointB = Joints(oval[4])[0];
            ASSERT_EQ(mJointA->GetConnection(), nullptr);
            ASSERT_EQ(mJointB->GetConnection(), nullptr);
            EXPECT_EQ(UConnectRails::TestJointPair(mJointA, mJointB), kConnectRailsOK);
            EXPECT_EQ(SearchAll(Params(3)), threeCurves) << "from the end of curve 1";
            std::swap(mJointA, mJointB);
            EXPECT_EQ(SearchAll(Params(3)), threeCurves) << "from the start of curve 5";
            for (std::size_t i = 0; i < oval.size(); ++i) {
                if (i < 1 || i > 3) {
                    oval[i]->RemoveFromWorksheet(2).reset();
                }
            }
        }
    }
}
