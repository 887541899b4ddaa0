#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "foundation/CPoint/CPoint.h"
#include "foundation/CRect/DRect.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/system/MacTypes.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class CDrawingOptions;
class CJoint;
class CLayer;
class CRawBlockReader;
class CRenderStrategy;

// An element: the unit a track library holds and a layout places on its worksheet. It owns
// its components (a turnout is several straights and curves; a shape, a text or a free flex
// track is a generic element of one component), carries the catalogue attributes of the
// piece, its place on the worksheet (position with height, angle, grade), its colours, fill
// mode and layer, and keeps its components aligned so that their common box at zoom 1 starts
// at (0, 0) in the element's frame: the position is the worksheet position of that corner.
//
// Texts are Mac Roman; each attribute is cut to the width of its stored field (less the
// terminating NUL). Stored forms: the element record (big-endian tagged records, version 4;
// the untagged versions 1 and 2 are read too) and the element raw block (clipboard and drags, processor byte order).
//
// An element without components is valid: its box is the inverted box of an empty search,
// its lengths 0, its centre the origin.
class CCompositeItemGeometry
{
public:
    // The widths of the stored text fields, terminating NUL included.
    static constexpr int kNameSize = 32;
    static constexpr int kDescriptionSize = 64;
    static constexpr int kManufacturerSize = 32;
    static constexpr int kRailsetNameSize = 128;
    static constexpr int kPrefixSize = 8;
    static constexpr int kLayerNameSize = 64;
    // The most components an element takes.
    static constexpr int kMaxComponents = 500;
    // The raw block before its components.
    static constexpr int kRawHeaderSize = 438;
    // The version records are written with; newer ones are read as this one.
    static constexpr SInt32 kRecordVersion = 4;
    // How far (millimetres) an element's box may lie from its corner without the components
    // being aligned anew when it keeps its place.
    static constexpr double kAlignTolerance = 1e-6;

    CCompositeItemGeometry();
    // A deep copy: each component through its type's copy constructor (an unknown type stops
    // the copy after an internal-error alert), then every attribute, the position, angle,
    // grade and layer. The source must not be null.
    explicit CCompositeItemGeometry(const CCompositeItemGeometry* source);
    // From a raw block (clipboard or drag bytes, any of which can be damaged). A block that
    // is cut short, lies about its counts, holds an unknown component type or more components
    // than an element takes is refused with an internal-error alert: the reader is marked
    // failed and the element keeps the components read before the damage.
    explicit CCompositeItemGeometry(CRawBlockReader& raw);
    CCompositeItemGeometry(const CCompositeItemGeometry&) = delete;
    CCompositeItemGeometry& operator=(const CCompositeItemGeometry&) = delete;
    // Deletes the components from the last to the first.
    virtual ~CCompositeItemGeometry();

    // --- Components

    // Null for an index outside the components.
    CBasicItemGeometry* GetBIGAtIndex(int index) const;
    int GetNumberOfBIGs() const { return static_cast<int>(mComponents.size()); }
    // Takes the component (component is then null) and returns true; with kMaxComponents
    // present it returns false and the caller keeps the component. A component after the
    // first takes the first one's mid-rail flag. A null component ends the program.
    bool AppendBIG(std::unique_ptr<CBasicItemGeometry>& component);
    // Takes the component at the index out of the element; null for an index outside it.
    std::unique_ptr<CBasicItemGeometry> RemoveBIGAt(int index);
    // Puts the component in the place of the one at the index, which is released; false (the
    // caller keeps the component) for an index outside the element or a null component.
    bool ReplaceBIGAt(int index, std::unique_ptr<CBasicItemGeometry>& component);
    // The first straight, curve or flex track, else null.
    CBasicItemGeometry* GetFirstTrackBIG() const;
    int GetNumberOfTrackBIGs() const;
    static bool IsTrackType(SInt32 type);

    // --- Geometry

    // Every component's joints at the element's position, angle and grade (mode 1).
    void DefineAllJoints();
    // The allowed joints of all components in component order: only the open ones, or with
    // all the connected ones too; define: the joints are computed first.
    void GetJoints(std::vector<CJoint*>& out, bool all, bool define);
    // Mode 1: the longest component's track length; other modes: the sum; 0 without
    // components.
    double GetTrackLength(int mode) const;
    // The first component's flag; 1 without components.
    SInt32 GetMidRailFlag() const;
    void SetMidRailFlag(SInt32 flag);
    // The first positive thickness in component order, else the last component's (0 for none).
    SInt32 GetLineThickness() const;
    void SetLineThickness(SInt32 thickness);
    // Polygons (flex tracks too) and circles scale with their offsets.
    void Scale(double factor);
    // The union of the components' boxes at the zoom and the element's angle, in the element's
    // frame; without components the inverted box of an empty search.
    void CalcBoundingBox(DRect& out, double zoom);
    // The centre of that box (x and y; z stays); the origin without components.
    void GetCenterPt(CPoint& out, double zoom);
    // Moves every component so the box at zoom 1 starts at (0, 0); old receives the box
    // before (unless null). Without components nothing moves.
    void AlignComponentsLeftTop(DRect* old);
    // Aligns the components as above and moves the position by the old box's corner, so the
    // element stays where it was drawn; a box within kAlignTolerance of the corner is left
    // where it is. Without components nothing changes: their box would move the element to
    // infinity.
    void AlignComponentsKeepingPlace();
    // Turns the element about the centre of its box; each component keeps its own angle.
    // The angle is stored as fmod(angle, 360).
    void SetAngle(double angle);
    double GetAngle() const { return mAngle; }

    // --- Editing (the library editor's element tools)

    // Index of the component, searched from the last; -1 when it is not in the element.
    int GetBIGIndex(const CBasicItemGeometry* component) const;
    // Moves every component after the first so that the centre of its box (zoom 1, angle 0)
    // lies on the first one's, then aligns left-top.
    void AlignComponentsOnFirst();
    // Moves every component after the first so that its joint n lies on the first one's
    // joint n (joints at the origin, the element's angle, no grade); with disable those
    // joints are disabled and the first one's enabled. Then aligns left-top.
    void JoinComponents(int n, bool disable);
    // Moves component i so that its joint n (at the origin, the element's angle, no grade)
    // lies on the target. Nothing for an element without components.
    void AlignComponentJointTo(int i, int n, const CPoint& target);
    // Merges open lines whose ends meet (within 0.01 mm) into the earlier one and returns the
    // number of merges. Ends are compared where the lines are drawn, their offsets and angles
    // applied; a merged line keeps its points there. Flexible tracks are never merged.
    int Simplify();
    bool HasFlexTrack() const;

    // --- Drawing into the current port (origin: the element's origin on screen, scaled)

    void PaintComponents(const CPoint& origin, double zoom, const CDrawingOptions& options);
    void FrameComponents(const CPoint& origin, double zoom, const CDrawingOptions& options, bool flag);
    void DrawJointFlags(double zoom);
    // Draws component index alone with the default drawing options, whose fill is off when
    // outlineOnly is set: its fill pass, then its outline pass, at the origin, the zoom and
    // the element's angle. Nothing for an index outside the element.
    void DrawComponent(int index, const CPoint& origin, double zoom, bool outlineOnly);
    // Hands every component to the strategy's renderer of its type.
    void Render(CRenderStrategy* strategy, const CPoint& position, double zoom, const CDrawingOptions& options);
    // Draws the element at origin when its box at the zoom fits the rectangle (0.01 of
    // tolerance on every side), else a label centred in it: a single component's ToString in
    // the length unit, or the description in parentheses. Options: the defaults when null.
    void DrawInRect(const SRect32& rect, const CPoint& origin, double zoom, SInt32 lengthUnit,
                    const CDrawingOptions* options);

    // --- Stored forms

    // Header ("RCig", version 4), the element's tags, every component's record. False when a
    // write failed.
    bool Save(std::FILE* file) const;
    // Reads a record. Versions 1 and 2 are the untagged blocks of the first versions (read
    // by the legacy importers); versions above 4 are read as version 4. A bad header, a damaged or truncated record, an
    // unknown component type or more components than an element takes give one alert and false; the components read so
    // far stay, and the caller discards the element.
    bool Load(std::FILE* file);
    // The element's tags 207-206 (tag 206 the number of components). False when a write failed.
    bool WriteCompositeParameter(std::FILE* file) const;
    // The element's tags for the version (3, or 4 and above); count receives tag 206. False when a tag
    // is missing (the record is damaged).
    bool ReadCompositeParameter(std::FILE* file, SInt32 version, int& count);
    // Writes the raw block and returns its end; the caller sized the destination with
    // GetParameterRawSize.
    void* GetParameterAsRaw(void* destination) const;
    int GetParameterRawSize() const;

    // --- Attributes

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name);
    const std::string& GetDescription() const { return mDescription; }
    void SetDescription(const std::string& description);
    const std::string& GetManufacturer() const { return mManufacturer; }
    void SetManufacturer(const std::string& manufacturer);
    // Fewer than 2 characters mark a generic element.
    const std::string& GetRailsetName() const { return mRailsetName; }
    void SetRailsetName(const std::string& railsetName);
    const std::string& GetPrefix() const { return mPrefix; }
    void SetPrefix(const std::string& prefix);
    SInt32 GetAvailability() const { return mAvailability; }
    void SetAvailability(SInt32 availability) { mAvailability = availability; }
    // Cents of the currency.
    SInt32 GetPrice() const { return mPrice; }
    void SetPrice(SInt32 price) { mPrice = price; }
    SInt32 GetCurrency() const { return mCurrency; }
    void SetCurrency(SInt32 currency) { mCurrency = currency; }
    SInt32 GetModelScale() const { return mModelScale; }
    void SetModelScale(SInt32 scale) { mModelScale = scale; }
    bool GetLibraryFlag() const { return mLibraryFlag; }
    void SetLibraryFlag(bool flag) { mLibraryFlag = flag; }
    const RGBColor& GetFillColor() const { return mFillColor; }
    void SetFillColor(const RGBColor& colour) { mFillColor = colour; }
    const RGBColor& GetSecondColor() const { return mSecondColor; }
    void SetSecondColor(const RGBColor& colour) { mSecondColor = colour; }
    bool GetOutlineFlag() const { return mOutlineFlag; }
    void SetOutlineFlag(bool flag) { mOutlineFlag = flag; }
    bool GetFillMode() const { return mFillFlag; }
    // Switching fills off also makes the fill colour 0xFF00 grey.
    void SetFillMode(bool fill);
    // Millimetres on the worksheet; z is the height.
    const CPoint& GetPosition() const { return mPosition; }
    void SetPosition(const CPoint& position) { mPosition = position; }
    const CGradeVector& GetGrade() const { return mGrade; }
    void SetGrade(const CGradeVector& grade) { mGrade = grade; }
    // Borrowed; null when the element lies on no layer.
    CLayer* GetLayer() const { return mLayer; }
    void SetLayer(CLayer* layer) { mLayer = layer; }

    // Name and railset name both equal, byte for byte.
    bool IsSameLibraryItem(const CCompositeItemGeometry* other) const;

private:
    friend class CCIGLegacyImporter;

    void CopyAttributesFrom(const CCompositeItemGeometry& source);
    // Appends without the limit of AppendBIG (records are checked against it before).
    void AdoptComponent(std::unique_ptr<CBasicItemGeometry> component);
    bool ReadComponents(std::FILE* file, SInt32 version, int count);
    void ApplyLoadCorrections();

    std::vector<std::unique_ptr<CBasicItemGeometry>> mComponents;
    // Beside the components: a box needs both, and little else of the element.
    double mAngle = 0.0;
    std::string mName = "-";
    std::string mDescription = "-";
    std::string mManufacturer = "-";
    std::string mRailsetName = "-";
    std::string mPrefix;
    SInt32 mAvailability = 1;
    SInt32 mPrice = 0;
    SInt32 mCurrency;
    SInt32 mModelScale;
    bool mLibraryFlag = false;
    RGBColor mFillColor{0, 0, 0};
    RGBColor mSecondColor{0, 0, 0};
    bool mOutlineFlag = true;
    bool mFillFlag = true;
    CPoint mPosition;
    CGradeVector mGrade;
    CLayer* mLayer = nullptr;
};
