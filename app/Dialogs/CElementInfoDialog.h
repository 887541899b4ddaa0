#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LPane.h"

#include <cstdint>

class CCIGPane;
class CDDItem;
class LCommander;
class LWindow;

// One element described: a preview, its name and description, its library's data (unless
// it is a generic shape) and, on the worksheet, its layer and placement. The centre mark of
// the preview is remembered while the program runs.
class CElementInfoDialog
{
public:
    static constexpr std::int32_t kDialogLayout = 7000;
    static constexpr PaneIDT kPreview = 7002;
    static constexpr PaneIDT kName = 7010;
    static constexpr PaneIDT kDescription = 7011;
    static constexpr PaneIDT kRailset = 7012;
    static constexpr PaneIDT kScale = 7013;
    static constexpr PaneIDT kManufacturer = 7014;
    static constexpr PaneIDT kPrice = 7015;
    static constexpr PaneIDT kCentre = 7016;
    static constexpr PaneIDT kAngle = 7017;
    static constexpr PaneIDT kPosition = 7018;
    static constexpr PaneIDT kTrackLength = 7019;
    static constexpr PaneIDT kAvailability = 7020;
    static constexpr PaneIDT kGauge = 7021;
    static constexpr PaneIDT kTrackbedWidth = 7022;
    static constexpr PaneIDT kHeight = 7023;
    static constexpr PaneIDT kGrade = 7024;
    static constexpr PaneIDT kShowCross = 7025;
    static constexpr PaneIDT kLayer = 7026;
    static constexpr PaneIDT kLibraryGroup = 7100;
    static constexpr PaneIDT kPlacementGroup = 7200;

    static CElementInfoDialog& Instance();

    // onWorksheet: the element lies on the worksheet (else it is a library piece).
    void Execute(LCommander* application, CDDItem* pane, bool onWorksheet);
    void PrepareDialog(CDDItem* pane, bool onWorksheet);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mWindow; }
    bool GetShowCross() const { return mShowCross; }

private:
    CElementInfoDialog() = default;
    template <class T> friend class TNeverDestroyed;

    bool mShowCross = false;
    CCIGPane* mPreview = nullptr;
    LWindow* mWindow = nullptr;
};
