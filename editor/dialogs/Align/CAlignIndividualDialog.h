#pragma once

#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/model/CAlignIndividual.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LPane.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBasicItemGeometry;
class CCompositeItemGeometry;
class CIAC_DisablingListener;
class LCommander;
class LListener;
class LRadioGroup;
class LView;
class LWindow;

// The individual alignment of an element's straights and curves on one joint of a
// reference component (command 4024, window 15000): one row per straight or curve, built
// while the dialog opens. The dialog opens where the last one was closed.
class CAlignIndividualDialog
{
public:
    static constexpr std::int32_t kDialogID = win_IndividualAlign;
    static constexpr PaneIDT kCtrlVwContainer = 15011;
    // Row of component i: pane id base + 10 i.
    static constexpr PaneIDT kRowStep = 10;
    static constexpr PaneIDT kReference = 15013;
    static constexpr PaneIDT kRefJoint0 = 15014;
    static constexpr PaneIDT kRefJoint1 = 15015;
    static constexpr PaneIDT kPutJoint0 = 15016;
    static constexpr PaneIDT kPutJoint1 = 15017;
    static constexpr PaneIDT kLeave = 15018;
    static constexpr PaneIDT kPane_IABIGP = 15019;
    static constexpr std::int32_t kRowHeight = 130;
    // The row's number: its width, and its distance from the view's right edge.
    static constexpr std::int32_t kNumberWidth = 27;
    static constexpr std::int32_t kNumberMargin = 4;
    static CAlignIndividualDialog& Instance();

    // True when the alignment was applied. An element with fewer than two straights and
    // curves gets an alert and no dialog.
    bool IndividualAlignOnJoints(LCommander* application, CCompositeItemGeometry* element);

    // One row for component index of the element, the row-th row. The new groups A and B go
    // into groups after the dialog-wide one, which must be there.
    static void AddComponentRow(LView* container, LListener* disablingListener, LListener* dialogListener,
                                std::vector<std::unique_ptr<LRadioGroup>>& groups, CCompositeItemGeometry* element,
                                CBasicItemGeometry* component, std::int32_t index, std::int32_t row);
    // The rows' pictures mark the chosen joints.
    static void HandleJointHighlightning(LView& window, const CIAC_DisablingListener& listener,
                                         CCompositeItemGeometry& element);
    // What the rows chose.
    static CAlignIndividual::tAlignment ReadAlignment(LView& window, const CIAC_DisablingListener& listener,
                                                      CCompositeItemGeometry& element);

    // The dialog while one runs, else null.
    LWindow* GetDialog() const { return mDialog; }
    bool AreBoundsSaved() const { return mBoundsSaved; }
    const SRect32& GetSavedBounds() const { return mSavedBounds; }

private:
    CAlignIndividualDialog() = default;
    template <class T> friend class TNeverDestroyed;

    bool mBoundsSaved = false;
    SRect32 mSavedBounds{};
    LWindow* mDialog = nullptr;
};
