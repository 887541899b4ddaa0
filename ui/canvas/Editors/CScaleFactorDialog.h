#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LPane.h"
#include "ui/canvas/CanvasIds.h"

#include <cstdint>

class CDDItem;
class LCommander;
class LWindow;

// The modal dialog that scales an element by a factor of 0.1 to 10, with a live preview.
// The factor always applies to the shape the element had when the dialog opened. Scaling is
// no undoable action of its own: the dialog that opened this one records the shape before
// and after.
class CScaleFactorDialog
{
public:
    static constexpr std::int32_t kDialogID = kScaleFactorDialog;
    static constexpr PaneIDT kFactorField = 32003;
    static constexpr PaneIDT kArrows = 32004;
    static constexpr double kMinimumFactor = 0.1;
    static constexpr double kMaximumFactor = 10.0;

    static CScaleFactorDialog& Instance();

    // The factor's verifier, the arrows (tenths of the factor) and the field.
    void PrepareDialog(double& factor);
    // True after OK, the element scaled by the factor; false after Cancel, the element back
    // as it was.
    bool Execute(LCommander* application, CDDItem* pane);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }

private:
    CScaleFactorDialog() = default;
    template <class T> friend class TNeverDestroyed;

    LWindow* mDialog = nullptr;
};
