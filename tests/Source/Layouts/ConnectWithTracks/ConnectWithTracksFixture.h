#pragma once

// A worksheet with a start straight whose right end is joint A, a track library built in
// code, and helpers that lay a target straight (joint B) where a given chain of pieces laid
// from A would end.
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layouts/ConnectWithTracks/CConnectTrackSolution.h"
#include "Source/Layouts/ConnectWithTracks/CConnectWithTracks.h"
#include "Source/Layouts/ConnectWithTracks/CConnectWithTracksController.h"
#include "Source/Layouts/ConnectWithTracks/CConnectWithTracksTask.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "support/WorksheetFixture.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

class ConnectWithTracksFixture : public WorksheetFixture
{
protected:
    // Every wait of a test ends after this, so that no test can hang.
    static constexpr std::chrono::milliseconds kWaitLimit = 20s;

    void SetUp() override
    {
        WorksheetFixture::SetUp();
        mLibrary = std::make_unique<CRailSet>("Test.rset");
        mLibrary->SetModelScale(kModelScaleH0);
        mLibrary->SetContentType(kRSContentTracks);
        auto start = ElementBuilders::StraightElement(100.0, "Start");
        start->SetModelScale(kModelScaleH0);
        mStart = Add(*start, 100.0, 500.0);
        mJointA = RightJoint(mStart);
    }

    void TearDown() override
    {
        CConnectWithTracksTask::Instance().Abort();
        WorksheetFixture::TearDown();
    }

    static CJoint* RightJoint(CDDItem* pane)
    {
        std::vector<CJoint*> joints;
        pane->GetJoints(joints, true);
        return joints[0]->GetAbsolutePos().x > joints[1]->GetAbsolutePos().x ? joints[0] : joints[1];
    }

    CCompositeItemGeometry* AddPiece(std::unique_ptr<CCompositeItemGeometry> piece)
    {
        piece->SetModelScale(kModelScaleH0);
        mLibrary->GetElements().push_back(std::move(piece));
        return mLibrary->GetElements().back().get();
    }

    CCompositeItemGeometry* AddStraight(double length, const std::string& name)
    {
        return AddPiece(ElementBuilders::StraightElement(length, name));
    }

    CCompositeItemGeometry* AddCurve(double radius, double arc, const std::string& name)
    {
        auto e = ElementBuilders::Library(name);
        ElementBuilders::Append(*e, ElementBuilders::Curve(0.0, 0.0, radius, arc));
        e->AlignComponentsLeftTop(nullptr);
        return AddPiece(std::move(e));
    }

    // A piece laid from A and the joint it is laid by (1 lays a curve turning the other way).
    using tLaidPiece = std::pair<const CCompositeItemGeometry*, int>;

    // Lays the pieces from A (each by its joint 0), then a straight by its joint 0 at the
    // end, moves that straight by (dx, dy), and takes the pieces away again: the straight's
    // joint 0 is B.
    CJoint* PlaceTargetAfter(const std::vector<const CCompositeItemGeometry*>& chain, double dx = 0.0, double dy = 0.0)
    {
        std::vector<tLaidPiece> laid;
        for (const CCompositeItemGeometry* piece : chain) {
            laid.emplace_back(piece, 0);
        }
        return PlaceTargetAfterLaid(laid, dx, dy);
    }

    // The same with each piece laid by the joint given.
    CJoint* PlaceTargetAfterLaid(const std::vector<tLaidPiece>& chain, double dx = 0.0, double dy = 0.0)
    {
        CJoint* end = mJointA;
        std::vector<CDDItem*> laid;
        for (const auto& [piece, joint] : chain) {
            CDDItem* pane = Add(*piece, 1000.0, 1000.0);
            EXPECT_TRUE(pane->SnapToJoint(end, joint, 0));
            std::vector<CJoint*> joints;
            pane->GetJoints(joints, true);
            end = joints[static_cast<std::size_t>(1 - joint)];
            laid.push_back(pane);
        }
        auto target = ElementBuilders::StraightElement(100.0, "Target");
        target->SetModelScale(kModelScaleH0);
        mTarget = Add(*target, 1500.0, 1500.0);
        EXPECT_TRUE(mTarget->SnapToJoint(end, 0, 0));
        mTarget->MoveBy(dx, dy, true, 1);
        for (CDDItem* pane : laid) {
            pane->RemoveFromWorksheet(2).reset();
        }
        std::vector<CJoint*> joints;
        mTarget->GetJoints(joints, true);
        mJointB = joints[0];
        return mJointB;
    }

    tConnectWithTracksParams Params(int maxPieces = 4, bool usePlain = true) const
    {
        tConnectWithTracksParams params;
        params.library = mLibrary.get();
        params.jointA = mJointA;
        params.jointB = mJointB;
        params.tolerance = URailConstants::GetModelScaleTW(kModelScaleH0) / 10.0;
        params.maxPieces = maxPieces;
        params.usePlain = usePlain;
        params.settleTicks = 0;
        return params;
    }

    static std::vector<std::string> NamesOf(const CConnectTrackSolution* solution)
    {
        std::vector<std::string> names;
        for (const CDDItem* pane : solution->GetPanes()) {
            names.push_back(pane->GetElement()->GetName());
        }
        return names;
    }

    // Every solution of a search run to its end without pauses, in the order found.
    std::vector<std::vector<std::string>> SearchAll(const tConnectWithTracksParams& params)
    {
        CConnectWithTracks search(params);
        EXPECT_EQ(search.ConnectTracks(), kConnectRailsOK);
        std::vector<std::vector<std::string>> all;
        for (int i = 0; i < search.GetNumberOfSolutions(); ++i) {
            all.push_back(NamesOf(search.GetSolution(i)));
        }
        return all;
    }

    // Calls Update until the condition holds or the wait limit passes; whether it holds.
    static bool UpdateUntil(CConnectWithTracksController& controller, const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            if (!controller.Update()) {
                break;
            }
            std::this_thread::sleep_for(1ms);
        }
        return condition();
    }

    // Calls Update until it says the dialog closes (true) or the wait limit passes (false).
    static bool UpdateUntilClosed(CConnectWithTracksController& controller)
    {
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!controller.Update()) {
                return true;
            }
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    std::unique_ptr<CRailSet> mLibrary;
    CDDItem* mStart = nullptr;
    CDDItem* mTarget = nullptr;
    CJoint* mJointA = nullptr;
    CJoint* mJointB = nullptr;
};
