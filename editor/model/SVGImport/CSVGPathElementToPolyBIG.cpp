/*
 * Turns path data into polygons in one pass over the text, character by character. ReadCharacter
 * collects digits in mNumberText, TakePendingNumber makes them one of two values, and
 * BuildSVGPathComponents runs the active command as soon as it has the values it needs.
 * mCurrentPoint carries the pen from command to command, and mPolygon is the outline being drawn.
 * FinishPolygon moves it to mFinished, and that list is appended only after the last character.
 * Once mStopped is set, the parsing returns without appending anything.
 */
#include "editor/model/SVGImport/CSVGPathElementToPolyBIG.h"

#include "editor/model/Generators/UPolyFactory.h"

namespace
{
int CommandOfLetter(char letter)
{
    switch (letter) {
    case 'M':
    case 'm':
        return CSVGPathElementToPolyBIG::kMoveTo;
    case 'L':
    case 'l':
        return CSVGPathElementToPolyBIG::kLineTo;
    case 'H':
    case 'h':
        return CSVGPathElementToPolyBIG::kHorizontalLineTo;
    case 'V':
    case 'v':
        return CSVGPathElementToPolyBIG::kVerticalLineTo;
    case 'Q':
    case 'q':
        return CSVGPathElementToPolyBIG::kQuadraticBezier;
    case 'C':
    case 'c':
        return CSVGPathElementToPolyBIG::kCubicBezier;
    case 'Z':
    case 'z':
        return CSVGPathElementToPolyBIG::kClose;
    default:
        return CSVGPathElementToPolyBIG::kNone;
    }
}

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsLetter(char c)
{
    return IsUpper(c) || (c >= 'a' && c <= 'z');
}

bool IsNumberCharacter(char c)
{
    // The minus is missing because its meaning depends on the character before it, which
    // ReadCharacter knows; e and E are here, so they do not end a number as other letters do.
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E';
}

// The values each command takes; -1 for none active.
int ValuesNeeded(int command)
{
    switch (command) {
    case CSVGPathElementToPolyBIG::kMoveTo:
    case CSVGPathElementToPolyBIG::kLineTo:
    case CSVGPathElementToPolyBIG::kQuadraticBezier:
    case CSVGPathElementToPolyBIG::kCubicBezier:
        // Curves too: their control points are taken one pair at a time, and a segment is complete
        // only after two or three pairs.
        return 2;
    case CSVGPathElementToPolyBIG::kHorizontalLineTo:
    case CSVGPathElementToPolyBIG::kVerticalLineTo:
        return 1;
    case CSVGPathElementToPolyBIG::kClose:
        return 0;
    default:
        return -1;
    }
}
} // namespace

CSVGPathElementToPolyBIG::CSVGPathElementToPolyBIG(const CXMLElementNode& node, CCompositeItemGeometry* element)
    : CSVGElementParser(node, element)
{
    if (IsRefused()) {
        return;
    }
    if (std::optional<std::string> data = GetAttributeText("d")) {
        ParseSVGPathData(*data);
    }
}

CSVGPathElementToPolyBIG::~CSVGPathElementToPolyBIG() = default;

void CSVGPathElementToPolyBIG::ParseSVGPathData(std::string_view data)
{
    char prev = 0;
    for (char c : data) {
        ReadCharacter(c, prev);
        if (mStopped) {
            return;
        }
        prev = c;
    }
    // One blank more takes a number that ends the text.
    ReadCharacter(' ', prev);
    if (mStopped) {
        return;
    }
    FinishPolygon();
    if (mStopped) {
        return;
    }
    for (std::unique_ptr<CPolyBIG>& polygon : mFinished) {
        Append(std::move(polygon));
    }
}

void CSVGPathElementToPolyBIG::ReadCharacter(char c, char prev)
{
    if (CommandOfLetter(c) != kNone) {
        StartCommand(c);
        return;
    }
    if (mCommand == kNone) {
        return; // numbers and separators mean nothing until a command is understood
    }
    // A number is kept whole, however long: cut, 250 zeros and 9999999 read as 99999.
    if (IsNumberCharacter(c)) {
        mNumberText += c;
        return;
    }
    if (c == '-') {
        // A minus separates numbers, except in an exponent.
        if (prev != 'e' && prev != 'E') {
            // In 10-5 the minus ends 10, which may complete the command, and then begins -5.
            if (!TakePendingNumber()) {
                return;
            }
            BuildSVGPathComponents(false);
        }
        mNumberText += c;
        return;
    }
    if (!TakePendingNumber()) {
        return;
    }
    if (IsLetter(c)) {
        // A command not understood: its numbers are skipped up to the next understood one.
        BuildSVGPathComponents(true);
        mCommand = kNone;
        return;
    }
    BuildSVGPathComponents(false);
}

void CSVGPathElementToPolyBIG::StartCommand(char letter)
{
    if (mCommand != kNone) {
        // The number before the letter still belongs to the old command: in L3 4H9 the 4 is
        // pending when H arrives, and it completes the line.
        if (!TakePendingNumber()) {
            return;
        }
        BuildSVGPathComponents(true);
        if (mStopped) {
            return;
        }
    }
    mCommand = CommandOfLetter(letter);
    mAbsolute = IsUpper(letter) ? 1 : 0;
    switch (mCommand) {
    case kQuadraticBezier:
    case kCubicBezier:
        // The curve begins where the pen is; this also drops control points left from an
        // unfinished segment.
        mControlPoints.assign(1, mCurrentPoint);
        break;
    case kClose:
        // A close takes no values, so it runs at its letter; a further run finds no open polygon
        // and moves nothing.
        BuildSVGPathComponents(true);
        break;
    case kMoveTo:
        // In m 10 10 5 0 the first pair is the point (10, 10) and the second is a step, which
        // gives (15, 10).
        if (letter == 'm' && mExecuted == 0) {
            mFirstPairAbsolute = true;
            mAbsolute = 1;
        }
        break;
    default:
        break;
    }
}

bool CSVGPathElementToPolyBIG::TakePendingNumber()
{
    if (mNumberText.empty()) {
        return true;
    }
    std::optional<double> value = ReadNumber(mNumberText);
    mNumberText.clear();
    if (!value) {
        Refuse();
        mStopped = true;
        return false;
    }
    ++mValueCount;
    (mValueCount == 1 ? mFirstValue : mSecondValue) = *value;
    return true;
}

void CSVGPathElementToPolyBIG::BuildSVGPathComponents(bool force)
{
    const int needed = ValuesNeeded(mCommand);
    if (needed < 0 || mValueCount < needed) {
        // Without force the values wait for more, as after the 3 of L 3 4; with force the command
        // is ending, and a lone value is dropped.
        if (force) {
            mValueCount = 0;
            mNumberText.clear();
        }
        return;
    }
    ++mExecuted;
    bool produced = true;
    switch (mCommand) {
    case kMoveTo: {
        const CPoint p = PointOfValues();
        FinishPolygon();
        if (mStopped || !TakePoints(1)) {
            return;
        }
        mPolygon = NewPolygon(false);
        mPolygon->AddPoint(p);
        mComputedPoint = p;
        // Further pairs draw lines.
        mCommand = kLineTo;
        break;
    }
    case kLineTo:
        mComputedPoint = PointOfValues();
        // Without an open polygon, OpenPolygon adds the current point first, so two points are
        // counted.
        if (!TakePoints(mPolygon ? 1 : 2)) {
            return;
        }
        OpenPolygon().AddPoint(mComputedPoint);
        break;
    case kHorizontalLineTo:
        mComputedPoint = CPoint(mAbsolute ? mFirstValue : mCurrentPoint.x + mFirstValue, mCurrentPoint.y, 0.0);
        if (!TakePoints(mPolygon ? 1 : 2)) {
            return;
        }
        OpenPolygon().AddPoint(mComputedPoint);
        break;
    case kVerticalLineTo:
        mComputedPoint = CPoint(mCurrentPoint.x, mAbsolute ? mFirstValue : mCurrentPoint.y + mFirstValue, 0.0);
        if (!TakePoints(mPolygon ? 1 : 2)) {
            return;
        }
        OpenPolygon().AddPoint(mComputedPoint);
        break;
    case kQuadraticBezier:
    case kCubicBezier: {
        // Until the segment is complete the current point stays at its start, so that
        // every control point of a relative segment is relative to that start.
        const CPoint p = PointOfValues();
        mControlPoints.push_back(p);
        // The start point counts as well: start, control and end for the quadratic, one control
        // more for the cubic.
        const size_t segment = mCommand == kQuadraticBezier ? 3 : 4;
        produced = mControlPoints.size() >= segment;
        if (produced) {
            std::unique_ptr<CPolyBIG> curve = UPolyFactory::BezierCurve(mControlPoints, GetLineThickness());
            if (!TakePoints(PointsOf(*curve) + (mPolygon ? 0 : 1))) {
                return;
            }
            OpenPolygon().Merge(curve.get());
            // The end becomes the start of the next segment, so further pairs continue the curve
            // without a new letter.
            mControlPoints.assign(1, p);
            mComputedPoint = p;
        }
        break;
    }
    case kClose:
        if (mPolygon) {
            mPolygon->SetPolyCloseFlag(true);
            // Read before FinishPolygon takes the polygon away; drawing after a close goes on from
            // its first point.
            mComputedPoint = *mPolygon->GetPoint(0);
            FinishPolygon();
        }
        break;
    default:
        produced = false;
        break;
    }
    if (mFirstPairAbsolute) {
        mAbsolute = 0;
        mFirstPairAbsolute = false;
    }
    if (produced) {
        mCurrentPoint = mComputedPoint;
    }
    mValueCount = 0;
    mNumberText.clear();
}

CPoint CSVGPathElementToPolyBIG::PointOfValues() const
{
    if (mAbsolute) {
        return CPoint(mFirstValue, mSecondValue, 0.0);
    }
    return CPoint(mCurrentPoint.x + mFirstValue, mCurrentPoint.y + mSecondValue, 0.0);
}

CPolyBIG& CSVGPathElementToPolyBIG::OpenPolygon()
{
    // Happens when drawing follows a close or comes before any move.
    if (!mPolygon) {
        mPolygon = NewPolygon(false);
        mPolygon->AddPoint(mCurrentPoint);
    }
    return *mPolygon;
}

bool CSVGPathElementToPolyBIG::TakePoints(std::size_t count)
{
    // Checked as the points come, so that a huge path stops at once instead of being built
    // whole first.
    if (!HasRoomForPoints(mPathPoints + count)) {
        MarkTooManyPoints();
        mStopped = true;
        return false;
    }
    // Counted apart from the element's own points, which do not grow until the whole path is read.
    mPathPoints += count;
    return true;
}

void CSVGPathElementToPolyBIG::FinishPolygon()
{
    // The move leaves mPolygon null on every way out, so later drawing opens a new one.
    std::unique_ptr<CPolyBIG> polygon = std::move(mPolygon);
    if (!polygon) {
        return;
    }
    // A move with no drawing after it gives no component, and its point goes back to the budget.
    if (polygon->GetNumberOfPoints() < 2) {
        mPathPoints -= PointsOf(*polygon);
        return;
    }
    // Finished polygons are not in the element yet, so they are counted on top of its components.
    if (!HasRoomFor(int(mFinished.size()) + 1)) {
        MarkFull();
        mStopped = true;
        return;
    }
    mFinished.push_back(std::move(polygon));
}
