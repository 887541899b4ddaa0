#pragma once

#include "foundation/CPoint/CPoint.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LPane.h"
#include "ui/canvas/CanvasIds.h"

#include <cstdint>
#include <vector>

class CDDItem;
class CWorksheet;
class LCommander;
class LWindow;

// The modal dialog that places the selection by its centre or by its top-left corner, in the
// user's unit. A move that would take an element off the worksheet is refused with a beep
// and a message in the dialog; OK moves by the last accepted offset, in one undoable action.
class CMoveElementsDialog
{
public:
    static constexpr std::int32_t kDialogID = kMoveElementsDialog;
    static constexpr PaneIDT kCentreX = 12003;
    static constexpr PaneIDT kCentreXUnit = 12004;
    static constexpr PaneIDT kCentreY = 12005;
    static constexpr PaneIDT kCentreYUnit = 12006;
    static constexpr PaneIDT kTopLeftX = 12013;
    static constexpr PaneIDT kTopLeftXUnit = 12014;
    static constexpr PaneIDT kTopLeftY = 12015;
    static constexpr PaneIDT kTopLeftYUnit = 12016;
    static constexpr PaneIDT kMessagePane = 12020;
    static constexpr std::int32_t kBeepTicks = 50;

    static CMoveElementsDialog& Instance();

    // The selection, its centre and top-left corner (in the unit) into the fields.
    void PrepareDialog(CWorksheet* worksheet);
    void Execute(LCommander* application, CWorksheet* worksheet);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }

private:
    CMoveElementsDialog() = default;
    template <class T> friend class TNeverDestroyed;

    // A move by d (in the unit) from where the selection was found; false, with the beep and
    // the message, when it would leave the worksheet.
    bool TryMove(const CPoint& d);
    void ShowPoint(PaneIDT xField, PaneIDT yField, const CPoint& point);

    LWindow* mDialog = nullptr;
    CPoint mFoundCentre;
    CPoint mFoundTopLeft;
    CPoint mEditedCentre;
    CPoint mEditedTopLeft;
    std::vector<CDDItem*> mSelection;
};
