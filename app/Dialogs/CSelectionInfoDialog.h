#pragma once

#include "platform/framework/LPane.h"

#include <cstdint>

class CWorksheet;
class LCommander;
class LWindow;

// The selection's information: how many elements, the corners of their common box, their
// track length and their price.
class CSelectionInfoDialog
{
public:
    static constexpr std::int32_t kDialogLayout = 21000;
    static constexpr PaneIDT kCount = 21010;
    static constexpr PaneIDT kTopLeft = 21011;
    static constexpr PaneIDT kBottomRight = 21012;
    static constexpr PaneIDT kTrackLength = 21013;
    static constexpr PaneIDT kPrice = 21014;

    static CSelectionInfoDialog& Instance();

    // Nothing without a worksheet.
    void Execute(LCommander* application, CWorksheet* worksheet);
    void PrepareDialog(CWorksheet* worksheet);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mWindow; }

private:
    CSelectionInfoDialog() = default;
    template <class T> friend class TNeverDestroyed;

    LWindow* mWindow = nullptr;
};
