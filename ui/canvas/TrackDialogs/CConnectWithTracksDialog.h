#pragma once

#include "ui/canvas/CanvasIds.h"
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

class CConnectTrackSolution;
class CConnectWithTracksController;
class CConnectWithTracksTask;
class CDDItem;
class CJoint;
class CRailSet;
class CWorksheet;
class LCommander;
class LDataBrowser;
class LWindow;

// The modal dialog of the connect-with-tracks search (layout 27000): it starts the search
// for two picked joints, shows its progress, presents the solutions one by one on the
// worksheet with their part lists, asks the search for more, and hands back the chosen
// chain. The search runs on its own thread; the dialog polls it on a timer, so the window
// keeps drawing and every wait for the search is bounded.
class CConnectWithTracksDialog
{
public:
    static constexpr std::int32_t kDialogID = kConnectWithTracksDialog;
    static constexpr std::int32_t kAccept = 27001;
    static constexpr std::int32_t kPrevious = 27003;
    static constexpr std::int32_t kNext = 27004;
    static constexpr std::int32_t kCWTCIGBrowser = 27006;
    static constexpr std::int32_t kProgressText = 27007;
    static constexpr std::int32_t kCaption = 27008;
    static constexpr std::int32_t kCounter = 27009;
    static constexpr std::int32_t kBusy = 27010;
    static constexpr std::int32_t kLibraryLabel = 27011;
    static constexpr std::int32_t kLibraryInfo = 27012;
    static constexpr std::int32_t kProgressBar = 27020;
    // How often the dialog looks at the search, and how long it waits for it at most.
    static constexpr std::chrono::milliseconds kPollInterval{50};
    static constexpr std::chrono::milliseconds kWaitLimit{10000};

    static CConnectWithTracksDialog& Instance();

    // 1 with the accepted chain in out (new panes, not in the worksheet), 0 when cancelled or
    // closed without a solution, 2 when the search did not start, or the code of the
    // precondition that refused it.
    int Execute(LCommander* application, CWorksheet* worksheet, CRailSet* library, CJoint* a, CJoint* b,
                std::vector<std::unique_ptr<CDDItem>>& out);
    // Execute, and an accepted chain inserted into the worksheet as one undoable action
    // posted to the application. The same result.
    int Run(LCommander* application, CWorksheet* worksheet, CRailSet* library, CJoint* a, CJoint* b);

    // While Execute runs: its window and controller, else null.
    LWindow* GetDialog() const { return mDialog; }
    CConnectWithTracksController* GetController() const { return mController; }
    // Tests: the waits for the search end after this.
    void SetWaitLimit(std::chrono::milliseconds limit) { mWaitLimit = limit; }

private:
    CConnectWithTracksDialog() = default;
    template <class T> friend class TNeverDestroyed;

    void PrepareDialog(CRailSet* library, CJoint* a, CJoint* b);
    void InitDataBrowser();
    void UpdateButtons();
    void UpdateLibraryInfo(CRailSet* library);
    // What changed in the controller since the last look.
    void ShowState();

    LWindow* mDialog = nullptr;
    CConnectWithTracksController* mController = nullptr;
    std::chrono::milliseconds mWaitLimit = kWaitLimit;
    const CConnectTrackSolution* mListed = nullptr;
    int mCountShown = -1;
    int mShownNumber = -1;
};
