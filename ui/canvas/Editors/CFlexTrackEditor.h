#pragma once

#include "foundation/CPoint/CPoint.h"
#include "platform/framework/LPane.h"
#include "ui/canvas/CanvasIds.h"

#include <cstdint>
#include <string>
#include <vector>

class CCompositeItemGeometry;
class CDDItem;
class CFlexTrackBIG;
class CRailSet;
class LCommander;
class LListener;
class LWindow;

// The modal editor of a flex track: its maximum length, trackbed width and number of control
// points, and two generators that lay it out as an arc of a radius and angle or as a straight
// of a length. Changes show at once; Cancel puts the track back as it was, OK posts one
// undoable change.
class CFlexTrackEditor
{
public:
    static constexpr std::int32_t kDialogID = kFlexTrackEditorDialog;
    static constexpr PaneIDT kLayoutPopup = 23010;
    static constexpr PaneIDT kPanels = 23020;
    // The panels of the layouts.
    static constexpr std::int32_t kFreePanel = 1;
    static constexpr std::int32_t kArcPanel = 2;
    static constexpr std::int32_t kStraightPanel = 3;
    // Panel 1: the free track.
    static constexpr PaneIDT kMaxLength = 23101;
    static constexpr PaneIDT kMaxLengthUnit = 23102;
    static constexpr PaneIDT kLibraryNote = 23103;
    static constexpr PaneIDT kFourPoints = 23104;
    static constexpr PaneIDT kThreePoints = 23105;
    static constexpr PaneIDT kTrackbedWidth = 23106;
    static constexpr PaneIDT kTrackbedUnit = 23107;
    static constexpr PaneIDT kApplyTrackbedToAll = 23108;
    // Panel 2: the arc.
    static constexpr PaneIDT kRadius = 23201;
    static constexpr PaneIDT kRadiusUnit = 23202;
    static constexpr PaneIDT kArcAngle = 23203;
    static constexpr PaneIDT kAngleFromRadius = 23204;
    static constexpr PaneIDT kFBCRadiiPop = 23206;
    // Panel 3: the straight.
    static constexpr PaneIDT kLength = 23301;
    static constexpr PaneIDT kLengthUnit = 23302;
    static constexpr PaneIDT kFullLength = 23303;

    // Maximum lengths the editor takes, millimetres.
    static constexpr double kMinimumLength = 1.0;
    static constexpr double kMaximumLength = 10000.0;

    static CFlexTrackEditor& Instance();

    // Fills the three panels (their controls linked to the listener) and the radii pop-up;
    // shows the window.
    void PrepareDialog(LListener* listener, CCompositeItemGeometry* element, CFlexTrackBIG* flex,
                       const CRailSet* library);
    // library: the track library whose radii the pop-up offers first (may be null).
    void Execute(LCommander* application, CDDItem* pane, const CRailSet* library);

    // The layout pop-up's panel: the working copy laid out as an arc or a straight from the
    // saved points, and the element given its points.
    void SwitchEditorPanel(CDDItem* pane, CFlexTrackBIG* working, CFlexTrackBIG* flex,
                           const std::vector<CPoint>& savedPoints);
    void BuildRadiiPopup(const CRailSet* library);
    // The radii of the library's curves, then those of the libraries the worksheet uses.
    void GetAllWorksheetAndRailsetRadii(const CRailSet* library, std::vector<double>& radii,
                                        std::vector<std::string>& labels);
    // The names of the libraries the worksheet's catalogue pieces come from.
    void GetWorksheetRailsetVector(std::vector<std::string>& libraries);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }
    const std::vector<double>& GetRadii() const { return mRadii; }
    std::int32_t GetFirstRadiusItem() const { return mFirstRadiusItem; }

private:
    CFlexTrackEditor() = default;
    template <class T> friend class TNeverDestroyed;

    void GenerateArc(CFlexTrackBIG* working, const CFlexTrackBIG* flex);
    void GenerateStraight(CFlexTrackBIG* working, const CFlexTrackBIG* flex);
    void ApplyTrackbedToAll(const CFlexTrackBIG* flex);

    LWindow* mDialog = nullptr;
    std::vector<double> mRadii;
    std::int32_t mFirstRadiusItem = 0;
};
