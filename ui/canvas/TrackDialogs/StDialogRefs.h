#pragma once

#include "Source/BuildingBlocks/CJoint.h"

// What a dialog holds only while it runs, undone whatever way the run ends.

// A pointer the dialog hands out while it runs (its window, its controller): set when made,
// cleared when the run ends.
template <class T> class StDialogRef
{
public:
    StDialogRef(T*& ref, T* value) : mRef(ref) { mRef = value; }
    ~StDialogRef() { mRef = nullptr; }
    StDialogRef(const StDialogRef&) = delete;
    StDialogRef& operator=(const StDialogRef&) = delete;

private:
    T*& mRef;
};

// The marks of the two joints a dialog works between (joint marks 3 and 4), drawn while the
// dialog runs. Either joint may be null.
class StJointMarks
{
public:
    StJointMarks(CJoint* a, CJoint* b);
    ~StJointMarks();
    StJointMarks(const StJointMarks&) = delete;
    StJointMarks& operator=(const StJointMarks&) = delete;

private:
    void Refresh() const;

    CJoint* mA;
    CJoint* mB;
};
