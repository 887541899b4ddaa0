#pragma once

#include "editor/model/SVGImport/CSVGElementParser.h"
#include "foundation/CPoint/CPoint.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// An SVG path: its "d" text read character by character, one open or closed polygon per
// subpath. M L H V C Q Z (and their relative forms) are understood; quadratic and cubic
// segments become 13 points each. Any other command letter stops reading until the next
// understood one. A line or curve while no subpath is open (before the first moveto, or
// after a close) starts a subpath at the current point.
//
// A path is taken whole or not at all: a number or a point that is not acceptable refuses
// it, and so does a path with more subpaths or points than the element has room for.
class CSVGPathElementToPolyBIG : public CSVGElementParser
{
public:
    enum ECommand
    {
        kNone = 0,
        kMoveTo = 1,
        kLineTo = 2,
        kHorizontalLineTo = 3,
        kVerticalLineTo = 4,
        kQuadraticBezier = 5,
        kCubicBezier = 6,
        kClose = 7
    };
    CSVGPathElementToPolyBIG(const CXMLElementNode& node, CCompositeItemGeometry* element);
    ~CSVGPathElementToPolyBIG() override;

private:
    void ParseSVGPathData(std::string_view data);
    // One character of the text; prev is the one before (0 for the first).
    void ReadCharacter(char c, char prev);
    void StartCommand(char letter);
    // Takes the number text as the next value; false when the number is not acceptable.
    bool TakePendingNumber();
    // Executes the pending command when it has its values; with force, values too few for
    // it are dropped.
    void BuildSVGPathComponents(bool force);
    // The point of the values: absolute, or relative to the current point.
    CPoint PointOfValues() const;
    // The open polygon, started at the current point when none is open.
    CPolyBIG& OpenPolygon();
    // Keeps the open polygon when it has more than one point; none is open afterwards.
    void FinishPolygon();
    // Counts that many more points of the path; false (and reading stops) when the element
    // would hold too many.
    bool TakePoints(std::size_t count);

    int mCommand = kNone;
    int mAbsolute = 1;
    bool mFirstPairAbsolute = false;
    int mValueCount = 0;
    int mExecuted = 0;
    double mFirstValue = 0.0;
    double mSecondValue = 0.0;
    CPoint mComputedPoint;
    CPoint mCurrentPoint;
    std::vector<CPoint> mControlPoints;
    std::string mNumberText;
    std::unique_ptr<CPolyBIG> mPolygon;
    // The finished subpaths, appended together once the whole text was read.
    std::vector<std::unique_ptr<CPolyBIG>> mFinished;
    // The points of the finished subpaths and the open one.
    std::size_t mPathPoints = 0;
    bool mStopped = false;
};
