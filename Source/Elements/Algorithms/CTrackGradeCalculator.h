#pragma once

#include "Source/Layouts/Utilities/tHeightMap.h"

class CDDItem;
class CJoint;
class LCommander;

// Builds a graded section around one track: the start track ends up level at the final
// height, and the tracks connected to it descend from there by the grade, track by track,
// until the section meets the height the tracks already have, reaches the ground (height 0)
// or meets a piece that is not a plain track. On the side that is not graded (grade types up
// and down) the tracks continue level at the final height. The calculation runs when the
// calculator is made; its result and height map are then read, and PostGradeAction applies
// the map with undo. Nothing of the worksheet changes before that.
class CTrackGradeCalculator
{
public:
    enum EGradeType
    {
        kGradeUp = 1,     // the side of smaller x rises to the start track
        kGradeUpDown = 2, // every side falls from the start track, a summit
        kGradeDown = 3    // the side of larger x falls from the start track
    };
    enum EResult
    {
        kSuccess = 0,
        kNotSingleTrack = 1,  // the section meets a turnout, a crossing or a non-track element
        kRunsIntoSection = 2, // the section loops back into tracks that already belong to it
        kNotComputed = 3      // an invalid grade or final height (after an internal-error alert)
    };
    // The grade is valid within (0, kMaxGrade).
    static constexpr double kMaxGrade = 0.5;

    // finalHeight: mm, finite and not below 0; grade: rise per length (0.02 = 20 per mille).
    CTrackGradeCalculator(CDDItem* start, double finalHeight, double grade, int gradeType);

    int GetResult() const { return mResult; }
    // The new heights of every track the section touches (the start track included).
    const tHeightMap& GetHeightMap() const { return mHeightMap; }

    // With the result kSuccess hands the height change to the commander as one undoable
    // action; otherwise nothing is posted. Returns the result.
    int PostGradeAction(LCommander* commander);

private:
    void CalculateGrade();
    void CreateGradedSection();
    // The tracks reached from e's connected joints other than k become level at height,
    // each branch up to the first track whose entry is at that height already.
    void LevelTracksBeyond(CDDItem* e, CJoint* k, double height);
    // The joint at which the graded side leaves the element: none for up and down.
    CJoint* GetSectionStartJoint(CDDItem* e) const;

    CDDItem* mStart;
    int mResult = kSuccess;
    int mGradeType;
    double mFinalHeight;
    double mGrade;
    tHeightMap mHeightMap;
};
