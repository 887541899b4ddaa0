#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class IDrawPort;

// What a polygon stands for: a polygon, a line or a rectangle.
enum tPolyLegacySubType : SInt32
{
    kPolySubTypePolygon = 1,
    kPolySubTypeLine = 2,
    kPolySubTypeRectangle = 3
};

// Polygons, lines and rectangles drawn for scenery and labels, and the base of the flexible
// track, whose control points it holds. The points lie in the component's own frame; they are
// turned about the centre of their box when the element or component is rotated. A polygon
// has no joints. Point indices out of range are answered with safe defaults (a minor error).
class CPolyBIG : public CBasicItemGeometry
{
public:
    // Type code, common block, count, close flag, visible flag, sub-type, line thickness.
    static constexpr int kRawSizeWithoutPoints = 78;
    static constexpr int kRawPointSize = 16;
    // The line thicknesses the editors can set. Every reader holds a thickness to them: the
    // pen of a damaged one (a thousand kilometres wide) made every drawing and click run
    // for minutes.
    static constexpr SInt32 kMinLineThickness = 1;
    static constexpr SInt32 kMaxLineThickness = 10;

    CPolyBIG() = default;
    explicit CPolyBIG(const CPolyBIG* source);
    // From the raw block, positioned after the type code; a point count that the block
    // cannot hold reads no points and marks the reader failed.
    explicit CPolyBIG(CRawBlockReader& raw);

    void* GetParameterAsRaw(void* destination) const override;
    int GetParameterRawSize() const override;
    void Draw(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options) override;
    void Paint(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options) override;
    void Frame(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options, bool flag) override;
    std::string ToString(SInt32 lengthUnit) const override;
    // Inverted (empty) for a polygon without points.
    void CalcBoundingBox(DRect& box, double zoom, double angle) override;
    void DefineJoints(const CPoint& elementPos, double angle, const CGradeVector& grade, int mode) override;
    SInt32 GetType() const override;
    // A polygon without points has its centre at its scaled offsets (its empty box has none).
    void GetCenter(CPoint& out, double zoom, double angle) override;
    SInt32 GetLineThickness() const override;
    void SetLineThickness(SInt32 thickness) override;
    bool Load(std::FILE* file, SInt32 version) override;
    bool Save(std::FILE* file) const override;
    void Dump(std::FILE* file) const override;

    // The polygon's own operations, in their fixed order.
    virtual void SpecifyPolyGeometry(double x, double y, const std::vector<CPoint>& points, double angle,
                                     SInt32 lineThickness, SInt32 subType);
    virtual void DrawPolyLine(const CPoint& origin, double zoom, double angle);
    virtual void DrawPointHandles(const CPoint& origin, double zoom, double angle, bool recompute, IDrawPort* port);
    virtual void DrawPointHandle(int index, bool selected, const CPoint& origin, double zoom, double angle,
                                 bool recompute, IDrawPort* port);
    // The points turned about the centre of their box by angle plus the component's angle,
    // then scaled by zoom and moved by the scaled offsets: canvas units relative to the
    // element's origin. Remembers the centre.
    virtual void CalculateRotatedPointPositions(std::vector<CPoint>& out, double zoom, double angle);
    // The same, returning the box of the turned points.
    DRect TurnPoints(std::vector<CPoint>& out, double zoom, double angle);
    virtual void GetPoints(std::vector<CPoint>& out) const;
    virtual const std::vector<CPoint>& GetPoints() const;
    virtual void SetPoints(const std::vector<CPoint>& points);
    // Null for an index out of range.
    virtual CPoint* GetPoint(int n);
    virtual void GetScaledRotatedPoint(CPoint& out, int n, double zoom, double angle);
    virtual int GetNumberOfPoints() const;
    virtual void AddPoint(const CPoint& p);
    // The midpoint of point n and its predecessor (the last point for point 0), before n.
    virtual void InsertPointBefore(int n);
    // The midpoint of point n and its successor (point 0 after the last), after n.
    virtual void InsertPointAfter(int n);
    // Before point n; n may be the number of points (appends).
    virtual void InsertPointAtIdx(int n, const CPoint& p);
    virtual void DelPoint(int n);
    // Whether a point may not be moved, and why (in message); no point is restricted here.
    virtual bool RestrictPolyPoint(std::string& message);
    // The index of the handle (of the last drawing's points) within 6 pixels of the mouse,
    // the last one first; -1 for none.
    virtual int PointIsCloseToHandle(const CPoint& origin, std::int32_t mouseX, std::int32_t mouseY);
    virtual CPoint* GetLastCenterPoint();
    virtual void MirrorPointsHorizontally();
    virtual void MirrorPointsVertically();
    virtual void Scale(double factor, bool withOffsets);
    // Appends the other polygon's points from its last to its first, moved into this frame.
    virtual void Merge(const CPolyBIG* other);
    // Moves a corner point to (0, 0) and the offsets the other way, so nothing moves.
    virtual void Normalize();
    virtual void RoundPointPositions();
    virtual void SetPolyCloseFlag(bool closed);
    virtual bool GetPolyCloseFlag() const;
    virtual void SetPoly2DVisibilityFlag(bool visible);
    virtual bool GetPoly2DVisibilityFlag() const;
    virtual SInt32 GetPolySubType() const;
    virtual void SetPolySubType(SInt32 subType);

    // The thickness the last read found outside the editors' range, before it was held to
    // the range; nothing when it was within. The element that read the polygon reports it.
    std::optional<SInt32> GetUnreadableLineThickness() const { return mUnreadableThickness; }

protected:
    friend class CPolyBIGLegacyImporter;

    bool IsValidPointIndex(int n, const char* function) const;
    // The same coordinates bit for bit (== would take -0 for 0 and never match a NaN).
    static bool SameBits(const std::vector<CPoint>& a, const std::vector<CPoint>& b);
    // Takes a thickness read from outside, held to the editors' range.
    void TakeReadLineThickness(SInt32 thickness);
    const std::vector<CPoint>& GetRotatedPoints() const { return mRotatedPoints; }

    // The fields besides the points a box depends on, with the zoom and the angle.
    using BoxKey = std::array<double, 6>;
    BoxKey MakeBoxKey(double zoom, double angle) const
    {
        return {zoom, angle, mAngle, mItemXOffset, mItemYOffset, mTrackbedWidth};
    }
    // Every change of the points calls this first (a kept box counts on it).
    void PointsChanged() { ++mPointsWrites; }
    // The box kept for key and the current points, leaving the turned points and the centre
    // as computing it would; false when none is kept.
    bool FindKeptBox(const BoxKey& key, DRect& box);
    // Keeps box as computed for key, the current points, turned points and centre; with
    // copies of the points and turned points, so that it outlives lent points and turns at
    // other zooms, at the price of comparing and copying them.
    void KeepBox(const BoxKey& key, const DRect& box, bool withCopies);

    std::vector<CPoint> mPoints;
    // The points as the last drawing or query turned and scaled them.
    std::vector<CPoint> mRotatedPoints;
    CPoint mLastCenter;
    bool mClosed = true;
    bool mVisible2D = true;
    SInt32 mLineThickness = 1;
    SInt32 mSubType = kPolySubTypePolygon;
    std::optional<SInt32> mUnreadableThickness;

private:
    // Counts the changes of the points; a point lent out through GetPoint may change unseen.
    std::uint64_t mPointsWrites = 0;
    bool mPointsLent = false;
    // Counts the writes of the turned points (all go through TurnPoints), so that a kept box
    // knows without comparing them whether they are still the ones it left.
    std::uint64_t mRotatedWrites = 0;
    // The last box and what it was computed from.
    struct SKeptBox
    {
        bool valid = false;
        BoxKey key{};
        // The counts of changes and writes when the points and turned points were last those
        // of the kept box.
        std::uint64_t pointsWrites = 0;
        std::uint64_t rotatedWrites = 0;
        bool withCopies = false;
        std::vector<CPoint> points;
        std::vector<CPoint> rotated;
        CPoint centre;
        DRect box;
    };
    SKeptBox mKeptBox;
};
