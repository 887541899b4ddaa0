#pragma once

#include "Source/Layouts/Utilities/tHeightMap.h"

#include <vector>

class CDDItem;
class CJoint;
class LCommander;

// Spreads the height difference between the two ends of a run of connected tracks (a
// section) evenly over its length: walking from joint A, each track rises (or falls) by the
// grade times its length. The calculation runs when the calculator is made.
class CGradedSectionCalculator
{
public:
    enum EResult
    {
        kSuccess = 0,
        kNotSingleTrack = 1, // an element of the section is not a single track
        kNotOneChain = 3     // the section is not one chain from joint A, or has no length
    };

    // section: the selected tracks (read only while the calculator is made); jointA: the free
    // end of the section's first track; heightA, heightB: mm wanted at the two ends.
    CGradedSectionCalculator(const std::vector<CDDItem*>& section, CJoint* jointA, double heightA, double heightB);

    int GetResult() const { return mResult; }
    const tHeightMap& GetHeightMap() const { return mHeightMap; }
    // The rise per length over the whole section; 0 for a section without length.
    double GetGrade() const;
    double GetLength() const { return mLength; }

    // With the result kSuccess hands the height change to the commander as one undoable
    // action; otherwise nothing is posted. Returns the result.
    int PostGradeAction(LCommander* commander);

private:
    void Calculate(const std::vector<CDDItem*>& section);

    CJoint* mJointA;
    double mHeightA;
    double mHeightB;
    double mLength;
    int mResult = kSuccess;
    tHeightMap mHeightMap;
};
