#pragma once

#include <memory>
#include <vector>

class CBasicItemGeometry;
class CCompositeItemGeometry;
class CDDItem;
class CJoint;

// Builds a helix from one template piece: copies of the piece appended end to end from a free
// joint of the worksheet, each rising (or falling) by the same step, so that the whole spiral
// climbs the height over the given turns. The pieces are panes in no view and outside the
// worksheet, owned by the calculator; the caller inserts copies of them (GetHelixElements).
// The subclasses say how far one piece turns. Settings outside the limits below, or a piece
// that cannot make a helix (no angle within (0, 360], no length), build nothing.
class CTrackHelixCalculator
{
public:
    // The limits the helix dialog offers.
    static constexpr int kMinTurns = 1;
    static constexpr int kMaxTurns = 99;
    static constexpr double kMinHeight = 2.5; // millimetres
    static constexpr double kMaxHeight = 5000.0;
    // More pieces than this are refused rather than built (a piece of a tiny angle).
    static constexpr int kMaxPieces = 100000;

    virtual ~CTrackHelixCalculator();
    CTrackHelixCalculator(const CTrackHelixCalculator&) = delete;
    CTrackHelixCalculator& operator=(const CTrackHelixCalculator&) = delete;

    // Degrees one piece turns through.
    virtual double GetArcAngle() const = 0;

    // Whole pieces that fit into one turn; 0 for an angle outside (0, 360].
    int GetPiecesPerTurn() const;
    // turns full turns, or the last one a half turn; 0 when nothing can be built.
    int GetNumberOfPieces() const;
    double GetLengthPerTurn() const;
    double GetTotalLength() const;
    // Degrees: the rise of the height over the total length (0 when nothing can be built).
    double GetGradeAngle() const;

    // The pieces built, in order from the start joint (empty when the helix cannot be built).
    const std::vector<std::unique_ptr<CDDItem>>& GetElements() const { return mElements; }
    // out := copies of the pieces (panes in no view); returns their number.
    int GetHelixElements(std::vector<std::unique_ptr<CDDItem>>& out) const;

protected:
    // track: the template (borrowed); start: the free joint where the helix begins; attachJoint:
    // which joint of each new piece (0 or 1) meets the previous end, the sense of rotation.
    CTrackHelixCalculator(const CCompositeItemGeometry* track, CJoint* start, int turns, bool attachJoint,
                          bool fullHelix, bool ascending, double height);

    // Appends count pieces from the start joint; any piece that cannot be placed leaves the
    // calculator without pieces.
    void BuildHelix(int count);

    CBasicItemGeometry* GetTrackBIG() const { return mTrackBIG; }

private:
    CJoint* mStartJoint;
    std::vector<std::unique_ptr<CDDItem>> mElements;
    const CCompositeItemGeometry* mTrack;
    CBasicItemGeometry* mTrackBIG;
    double mHeight;
    int mTurns;
    bool mAttachJoint;
    bool mFullHelix;
    bool mAscending;
};
