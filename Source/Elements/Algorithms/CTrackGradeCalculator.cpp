/*
 * Lays one track level at a given height and lets the tracks connected to it slope down at a fixed
 * grade until they meet the height they already have or reach the ground. CreateGradedSection
 * walks outward joint by joint and enters each track in mHeightMap; LevelTracksBeyond flattens the
 * tracks on the other side of the start track and those past a branch that hit the ground. The
 * steps share mHeightMap as the record of tracks already placed and mResult as the stop signal,
 * and PostGradeAction hands over the map only on success.
 */
#include "Source/Elements/Algorithms/CTrackGradeCalculator.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Algorithms/UGradeActions.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/Utilities/UElementJointQueries.h"
#include "Source/Layouts/Utilities/UItemHeightMap.h"
#include "Source/Utilities/Geometry/UGrades.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"

#include <cmath>

namespace
{
// A track beyond the section whose entry joint lies this close (mm) to the level is at it.
constexpr double kLevelReached = 0.1;
// The summing mode of the track length.
constexpr int kSumOfComponents = 0;
} // namespace

CTrackGradeCalculator::CTrackGradeCalculator(CDDItem* start, double finalHeight, double grade, int gradeType)
    : mStart(start), mGradeType(gradeType), mFinalHeight(finalHeight), mGrade(grade)
{
    CErr::CheckNull(start, __PRETTY_FUNCTION__, "Failed to retrieve track");
    // A failed check used to leave the result at success with an empty map.
    if (!(grade > 0.0 && grade < kMaxGrade)) {
        VKUAlerts::ShowInternalError(VKUStr::Format("Invalid grade %.1f supplied to CTrackGradeCalculator", grade));
        mResult = kNotComputed;
        return;
    }
    // Negated so that NaN is refused too; 0.0 is allowed, and infinity needs the second test.
    if (!(finalHeight >= 0.0) || !std::isfinite(finalHeight)) {
        VKUAlerts::ShowInternalError(
            VKUStr::Format("Invalid final height %.1f supplied to CTrackGradeCalculator", finalHeight));
        mResult = kNotComputed;
        return;
    }
    CalculateGrade();
}

void CTrackGradeCalculator::CalculateGrade()
{
    CErr::DebugPrint("CTrackGradeCalculator::CalculateGrade() entered.");
    CErr::DebugPrint("Grade: %.1f, final height: %.1f, type: %d", mGrade, mFinalHeight, mGradeType);
    mResult = kSuccess;
    // The start track is entered before the walk, which looks up the height of the track it comes
    // from and takes an entry as the sign that a track is placed.
    mHeightMap[mStart] = {CGradeVector::ZeroGrade, mFinalHeight};
    CreateGradedSection();
    // Runs after the graded walk, so that a track the slope has taken is recognised when it is
    // reached again from the other side. After a failed walk it adds no heights.
    LevelTracksBeyond(mStart, GetSectionStartJoint(mStart), mFinalHeight);
    CErr::DebugPrint("CTrackGradeCalculator::CalculateGrade() done.\n\n");
}

// Picks the joint by which the slope leaves the track: of the connected ones, the one with the
// smallest x for kGradeUp and the largest x for kGradeDown. The result is null for kGradeUpDown,
// which uses every connected joint, and for a track without connections, where only the start
// track gets a height.
CJoint* CTrackGradeCalculator::GetSectionStartJoint(CDDItem* e) const
{
    if (mGradeType == kGradeUpDown) {
        return nullptr;
    }
    std::vector<CJoint*> connected;
    UElementJointQueries::GetConnectedJoints(e->GetElement(), connected);
    if (connected.empty()) {
        return nullptr;
    }
    if (mGradeType == kGradeUp) {
        return UElementJointQueries::GetJointWithMinX(connected);
    }
    if (mGradeType == kGradeDown) {
        return UElementJointQueries::GetJointWithMaxX(connected);
    }
    return nullptr;
}

void CTrackGradeCalculator::CreateGradedSection()
{
    // Breadth first, wave by wave; each wave's joints are taken last in, first out.
    std::vector<CJoint*> wave;
    if (mGradeType == kGradeUpDown) {
        UElementJointQueries::GetConnectedJoints(mStart->GetElement(), wave);
    } else if (CJoint* j = GetSectionStartJoint(mStart)) {
        wave.push_back(j);
    }
    while (!wave.empty() && mResult == kSuccess) {
        std::vector<CJoint*> next;
        while (!wave.empty() && mResult == kSuccess) {
            CJoint* j = wave.back();
            wave.pop_back();
            CErr::CheckNull(j, __PRETTY_FUNCTION__, "Failed to fetch CJoint instance from stack");
            // The waves hold joints of tracks already placed; the joint connected to each is where
            // the walk enters the neighbour.
            CJoint* entry = j->GetConnection();
            CDDItem* n = entry ? entry->GetOwner() : nullptr;
            CErr::CheckNull(n, __PRETTY_FUNCTION__, "Failed to fetch track from neighbour joint");
            if (!UElementInspector::IsSingleTrackElement(n->GetElement())) {
                mResult = kNotSingleTrack;
                break;
            }
            const auto previous = mHeightMap.find(j->GetOwner());
            if (previous == mHeightMap.end()) {
                VKUAlerts::ShowInternalError("Last track not found in height map.");
                mResult = kNotComputed;
                break;
            }
            // A track that has its height already closes a loop: the walk used to replace
            // its entry and, on a loop of tracks without length, never ended.
            if (mHeightMap.contains(n)) {
                mResult = kRunsIntoSection;
                break;
            }
            // hp is the height at which the walk enters n, and hn the height n has now.
            const double hp = previous->second.z;
            const double hn = n->GetElement()->GetPosition().z;
            double drop = mGrade * n->GetElement()->GetTrackLength(kSumOfComponents);
            // With hp 50, hn 45 and a computed drop of 8, the drop is cut to 5 and nothing is
            // queued beyond n. A track that lies at or above hp does not end the slope here.
            if (hp > hn && drop >= hp - hn) {
                // Down to the height the track has already: the section ends on this branch.
                drop = hp - hn;
            } else if (hp - drop > 0.0 || std::isnan(hp - drop)) {
                // The slope goes on past n. The entry joint is left out, since following it would
                // lead straight back to the track the walk came from.
                std::vector<CJoint*> onward;
                UElementJointQueries::GetConnectedJoints(n->GetElement(), onward);
                for (CJoint* k : onward) {
                    if (k != entry) {
                        next.push_back(k);
                    }
                }
            } else {
                // The ground.
                drop = hp;
                // With hp 6, hn 10 and a computed drop of 8, the drop is cut to 6, so n ends at 0
                // and the tracks past it are laid level there. For kGradeUpDown the call changes
                // nothing.
                LevelTracksBeyond(n, entry, 0.0);
            }
            // The grade points uphill: from the far end of n to the end the walk came in by.
            CJoint* far = UElementJointQueries::GetOppositeJoint(entry);
            // z is the height of the far, lower end, which the next wave reads back as its hp: 50
            // with a drop of 8 gives 42.
            mHeightMap[n] = {UGrades::GetGradeVectorForHeightDiffBetweenJoints(*n->GetElement(), *far, *entry, drop),
                             hp - drop};
        }
        wave = std::move(next);
    }
}

// Levels the tracks reached from e through its connected joints other than k, the joint on the
// side of the slope. Does nothing for kGradeUpDown, where the slope leaves the start track on
// every connected side, or when there is no k.
void CTrackGradeCalculator::LevelTracksBeyond(CDDItem* e, CJoint* k, double height)
{
    if (mGradeType == kGradeUpDown || !k) {
        return;
    }
    std::vector<CJoint*> connected;
    UElementJointQueries::GetConnectedJoints(e->GetElement(), connected);
    std::vector<CJoint*> others;
    UElementJointQueries::ExcludeJointFromJointVector(connected, k, others);
    for (CJoint* joint : others) {
        std::vector<UElementJointQueries::tTrackJoint> reached;
        UElementJointQueries::GetAllTracksWithJointsConnectedToJoint(joint, reached);
        std::vector<CDDItem*> level;
        for (const auto& [track, entry] : reached) {
            if (mHeightMap.contains(track)) {
                // Levelling a track that has an entry would overwrite its height, so meeting one
                // marks the whole calculation as failed.
                mResult = kRunsIntoSection;
                break;
            }
            // Tracks listed after the first one that is already at the level keep their heights.
            // At level 20 an entry joint at 20.05 stops the collection, while one at 20.2 has its
            // track levelled.
            if (std::fabs(height - entry->GetAbsolutePos().z) <= kLevelReached) {
                break;
            }
            level.push_back(track);
        }
        if (mResult == kSuccess) {
            UItemHeightMap::CreateHeightMapForItemVectorWithLevel(level, height, mHeightMap, false);
        }
    }
}

int CTrackGradeCalculator::PostGradeAction(LCommander* commander)
{
    // The map can be partly filled after a failure; returning first keeps such a section from
    // being posted.
    if (mResult != kSuccess) {
        return mResult;
    }
    UGradeActions::PostHeightMap(commander, mHeightMap);
    return mResult;
}
