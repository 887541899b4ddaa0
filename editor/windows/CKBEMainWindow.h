#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LListener.h"
#include "platform/system/MacTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CBasicItemGeometry;
class CCompList;
class CCurveBIG;
class CCompositeItemGeometry;
class CItemList;
class CItemView;
class CRailSet;
class LEditText;
class LWindow;

// The library editor's main window at work: it hears every control of the window and of the
// four component panels (each broadcasts its pane id), edits the open library through them
// and shows the editing state (CGlobalEdData) in the fields, the lists and the element view.
// The application owns it with the window and hands it what lies beyond the window through
// the hooks.
class CKBEMainWindow : public LListener
{
public:
    struct SHooks
    {
        // The library changed (the default sets the modified flag).
        std::function<void()> setModified;
        // The menus' command status is out of date.
        std::function<void()> updateCommandStatus;
        // The close box.
        std::function<void()> closeLibrary;
        // The text of field 1101 for the library's file.
        std::function<std::string(const CRailSet&)> formatFileName;
        // A generator's dialog fills first (and second, setting wantSecond, for turnouts that
        // come in both hands) for an element type; false when it was cancelled.
        std::function<bool(SInt32 type, CCompositeItemGeometry& first, CCompositeItemGeometry& second,
                           bool& wantSecond)>
            runGenerator;
        // The polygon and line generators appending to an element; false when cancelled.
        std::function<bool(CCompositeItemGeometry& element)> appendPolygon;
        std::function<bool(CCompositeItemGeometry& element)> appendLine;
        // Polygon tools with dialogs or the clipboard (3 scale, 4 merge); true when the
        // polygon changed.
        std::function<bool(std::int32_t tool)> polygonTool;
        // The application's last manufacturer (Mac Roman); null: the window keeps its own.
        std::string* lastManufacturer = nullptr;
    };

    // Element types of the new-element commands.
    enum : SInt32
    {
        kNewStraight = 1,
        kNewCurve = 2,
        kNewPolygon = 3,
        kNewCircle = 5,
        kNewCrossing = 8,
        kNewTurnout = 9,
        kNewThreeWayTurnout = 10,
        kNewCurvedTurnout = 11,
        kNewTurntable = 12,
        kNewTransferTable = 13
    };
    // Positioning modes of pop-up 1027.
    enum : std::int32_t
    {
        kPositionCentre = 1,
        kPositionJointA = 2,
        kPositionJointB = 3,
        kPositionOffset = 4
    };
    static constexpr int kMaxPolyPoints = 99;
    static constexpr std::size_t kMaxManufacturerLength = 30;
    static constexpr std::size_t kMaxDescriptionLength = 62;

    explicit CKBEMainWindow(LWindow& window);
    CKBEMainWindow(LWindow& window, SHooks hooks);
    ~CKBEMainWindow() override;
    CKBEMainWindow(const CKBEMainWindow&) = delete;
    CKBEMainWindow& operator=(const CKBEMainWindow&) = delete;

    // The pane classes of the window (element view, element list, component list).
    static void RegisterClasses();

    LWindow& GetWindow() const { return mWindow; }
    CItemView* GetItemView() const { return mItemView; }
    CItemList* GetItemList() const { return mItemList; }
    CCompList* GetCompList() const { return mCompList; }
    SHooks& Hooks() { return mHooks; }
    // The manufacturer last entered or chosen, which new elements may take.
    std::string& LastManufacturer() { return mHooks.lastManufacturer ? *mHooks.lastManufacturer : mLastManufacturer; }
    std::int32_t GetPositioningMode() const { return mPositioningMode; }

    void ListenToMessage(MessageT message, void* ioParam) override;

    // The fields whose value is checked before it is stored (the element's name, the lengths
    // and radii of the component panels) take it when the edit is done: Return or Enter, the
    // keyboard focus leaving the field (Tab, a click elsewhere), or a command given while the
    // field holds the focus. Keystrokes only change the text, so a value is checked once, as
    // typed in full, and never stored half typed.
    void CompleteField(std::int32_t field);
    // The field of the main window (CGlobalEdData::gdMainWindow) that holds the keyboard holds
    // an edit it has not taken yet: a change the library does not have yet.
    static bool HasUntakenEdit();
    // The edit of the field that holds the keyboard taken, as at its end (before a command).
    void CompleteUntakenEdit();
    // Tab in the fields of the element's and the component's areas: the keyboard to the next
    // (backward: the previous) field that takes it, in the order they are read, top to bottom
    // and left to right, wrapping round. False when the keyboard is in none of them.
    bool TabToNextField(bool backward);

    // ===== Displays
    void UpdateAllDisplays();
    void RefreshViews();
    // gdListZoom for the open library: the smallest scale 1/z (z up to 50, never below the
    // minimum list zoom preference) at which every element fits 150 x 150 pixels, and the
    // element list's tiles when they are smaller (an element that does not fit its tile is
    // shown by its description instead of its picture).
    void ComputeListZoom();
    static constexpr std::int32_t kListTileFit = 150;
    static SInt32 ComputeListZoom(const CRailSet* library, SInt32 minListZoomPercent, std::int32_t fit = kListTileFit);
    void AdjustElementDisplays();
    void AdjustLibDisplays();
    void AdjustCompDisplays(bool full);
    void ShowComponentPosition();
    void ShowPolyPointPosition();
    void ZoomIn();
    void ZoomOut();
    // The panes enabled with a library, or empty and disabled without one.
    void EnableLibraryPanes(bool enable);

    // ===== Elements
    void CreateNewElement(SInt32 type, const std::string& defaultName);
    void DuplicateActiveElement();
    void DeleteActiveElement(bool withoutConfirmation);
    void SetActiveElement(CCompositeItemGeometry* element);
    void SelectNextElement();
    void SelectPreviousElement();
    // The element list after the library's elements changed.
    void RebuildElementList();
    void SetElementName();
    void SetElementDescription();
    static bool ActiveElementHasFlexTrack();
    // Element list 1030-1033: move the selected element (UKBELibraryOps::tMoveMode).
    void MoveSelectedElement(SInt32 mode);

    // ===== Components
    void AppendStraightComponent(CCompositeItemGeometry& element, bool select);
    void AppendCurvedComponent(CCompositeItemGeometry& element, bool select);
    void AppendCircleComponent(CCompositeItemGeometry& element, bool select);
    void AppendPolyComponent(CCompositeItemGeometry& element, bool select);
    void AppendLineComponent(CCompositeItemGeometry& element, bool select);
    void DuplicateActiveComponent();
    void DeleteActiveComponent();
    void SelectNextComponent();
    void SelectPreviousComponent();
    void RotateActiveComponentStep(bool backwards);
    void SetActiveComponentAngle(double angle, bool rewriteField);
    // Dialog 3000: the angle typed, or as whole degrees and tenths.
    void Dialog_RotateComp();
    void MirrorComponentUpDown();
    void SetCurveRadius(double radius);
    void SetCurveArcAngle(double angle);
    // Refused (alert, the field back to the circle's radius) when 0 or less.
    void SetCircleRadius(double radius);
    void SetStraightLength(double length);
    void StraightToFlexBIG();
    void FlexToStraightBIG();
    std::int32_t SelectPolyPoint(std::int32_t index);
    void InsertPolyPoint();
    void RemovePolyPoint();
    void InvokePolyTools(std::int32_t tool);
    void SetComponentJointState(int joint, bool allowed);
    void ChangeComponentPosition();
    void AlignElementLeftTop();
    void AlignComponentsOnFirst();
    void JoinComponents(int joint);

private:
    class CFieldCompletion;

    void SetModified();
    void UpdateCommandStatus();
    // Aligns the active element when its box left the positive quarter.
    static void Normalise();
    // After a component operation: list zoom, component fields, the views.
    void AfterGeometryChange(bool full);
    // The joints of the active component in the element's frame (origin, angle 0).
    static void ActiveJointPositions(double& ax, double& ay, double& bx, double& by);
    void SelectAppendedComponent(CCompositeItemGeometry& element);
    // After a component was appended to the element: selected if asked, the library modified.
    void AfterAppend(CCompositeItemGeometry& element, bool select);
    // A curve's radius or arc angle from its field: beyond the limit the curve takes the
    // limit after its alert; else, when positive, the value. The field shows what the curve
    // then has, and the curve's length field and the views follow.
    void SetCurveMeasure(std::int32_t paneID, double value, double limit, bool (*withinLimit)(double),
                         double (CCurveBIG::*get)() const, void (CCurveBIG::*set)(double));
    // After a point was inserted into or removed from the active polygon.
    void AfterPolyPointCountChange(std::int32_t points);
    // A positive number from a completed field: false (and the field back to the stored value
    // after an alert) for a number that is 0 or less, or not finite.
    bool AcceptPositive(std::int32_t paneID, double value, double storedValue);
    double FieldNumber(std::int32_t paneID) const;
    // What the active component stores for a number field that takes its value on
    // completion; nothing when the component has no such value.
    static std::optional<double> StoredNumber(std::int32_t field);
    // Whether the text of a field that takes its value on completion differs from what the
    // editing state holds for it (as the field would show it).
    static bool IsUntaken(const LEditText& field);
    // The field that takes its value on completion and holds the keyboard in the window; null
    // when the keyboard is elsewhere.
    static LEditText* CompletionFieldWithKeyboard(const LWindow* window);

    LWindow& mWindow;
    SHooks mHooks;
    CItemView* mItemView = nullptr;
    CItemList* mItemList = nullptr;
    CCompList* mCompList = nullptr;
    std::string mLastManufacturer = "-";
    std::int32_t mPositioningMode = kPositionCentre;
    // Attached to the fields that take their value on completion; removed with the window's
    // controller, so a field that outlives it calls nothing.
    std::vector<std::unique_ptr<CFieldCompletion>> mCompletions;
    // A completion's alert runs a modal loop, in which the focus may move on.
    bool mCompleting = false;
};
