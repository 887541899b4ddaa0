#pragma once

#include "app/QuorvelCommands.h"
#include "platform/framework/CDrawImage.h"
#include "platform/framework/LListener.h"
#include "platform/framework/LPane.h"
#include "platform/framework/StLifeWatch.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDDItem;
class CLargeStringPane;
class CRailSet;
class CRSPaletteControl;
class LCommander;
class LMenu;
class LPopupButton;
class LRadioGroup;
class LView;
class LWindow;

// The railset palette: the pieces of one track library as picture buttons, chosen by model
// scale, content type and library name, with an action menu (orientation, sort order,
// information, reloading, other files) and a line naming the piece under the mouse. One
// exists at a time, made by the application at start-up; its window is registered as window
// 2000 whichever of the two layouts (vertical 2000, horizontal 2500) it was built from.
//
// The buttons (CRSPaletteControl, panes 2100 + i) report to the palette's listener (the
// application), which makes the button that came on the current palette element
// (HandleControlMessage). The action menu's choice reaches the listener as message
// msg_ActionMenu with a pointer to the item number. The action menu's loop watches the palette,
// which may be remade meanwhile.
class CRSPalette : public LListener, public LLifeWatched
{
public:
    static constexpr std::int32_t kVerticalLayout = CQVWindows::kRailsetPalette;
    static constexpr std::int32_t kHorizontalLayout = CQVWindows::kRailsetPaletteHorizontalLayout;
    static constexpr PaneIDT kCountPane = 2010;
    // The action button, the popups and the first button broadcast their own pane ids, which
    // the program's ids header names.
    static constexpr PaneIDT kActionMenuButton = msg_PaletteAction;
    static constexpr PaneIDT kRSPalInfoPane = 2012;
    static constexpr PaneIDT kContentTypePopup = msg_PaletteContentType;
    static constexpr PaneIDT kScalePopup = msg_PaletteScale;
    static constexpr PaneIDT kRSPalFilePop = msg_PaletteLibrary;
    static constexpr PaneIDT kRSPalScrldView = 2031;
    static constexpr PaneIDT kFirstControl = msg_FirstPaletteElement;
    static constexpr MessageT msg_ActionMenu = msg_PaletteAction;
    // The action menu's resource has the button's number.
    static constexpr std::int16_t kActionMenuID = msg_PaletteAction;
    // The "All Scales" code no longer offered, and the scale the palette takes instead.
    static constexpr int kAllScales = 10;
    static constexpr int kScaleBase = 10;
    // The action menu's items.
    enum : std::int16_t
    {
        kActionZoom = 1,
        kActionHorizontal = 3,
        kActionVertical = 4,
        kActionFirstSort = 6,
        kActionLastSort = 10,
        kActionRailsetInfo = 12,
        kActionElementInfo = 13,
        kActionOpenInEditor = 15,
        kActionReload = 16,
        kActionOpenFile = 17,
        kActionLaunchEditor = 19
    };

    virtual ~CRSPalette();
    CRSPalette(const CRSPalette&) = delete;
    CRSPalette& operator=(const CRSPalette&) = delete;

    // --- Loading
    // Loads the folder's library of that name (Mac Roman) and fills the palette; false when
    // there is no such library or it failed to load (the palette is then left without one).
    bool LoadRailSetToPalette(const std::string& name);
    // The name as a Pascal string (length byte first).
    void LoadRailsetByName(const unsigned char* pascalName);
    // The library named by the library popup's current item.
    void LoadRailsetSelectedInPopup();
    // Refills the library popup for the scale and content type; the number of libraries.
    int RebuildRailsetPopup(int scale, int contentType, LPopupButton* popup);
    // At start-up and after a change of orientation: the library of that name, or when it
    // is missing or empty the popup's current one.
    void RestoreRailset(const std::string& name);
    // The user changed the scale or the content type popup.
    void FilterChanged();
    // A library file from anywhere, chosen by the user.
    void OpenRailsetFile();
    // Brings the element's library into the palette; false after an alert when that fails.
    bool LoadLibraryOfElement(CDDItem* item);
    // LoadLibraryOfElement, then the element's button turned on.
    void ShowElementInPalette(CDDItem* item);

    // --- Selection
    void ToggleOnRSControl(PaneIDT paneID, int index);
    // Tab (next) and shift-Tab: the neighbouring button, wrapping at either end.
    void SelectAdjacentElement(bool next);
    // The application hears a button's value message (its pane id): when it is one of the
    // palette's buttons and on, its element becomes the current palette element. False when
    // the message is no button's.
    bool HandleControlMessage(MessageT message);
    void AdjustRSPaletteActionMenu();

    // --- Layout, by orientation
    virtual void ClearPalette();
    virtual void ArrangePalette() = 0;
    // Null flushes a pending element.
    virtual void AddElementToPalette(std::unique_ptr<CDDItem> item) = 0;
    virtual void ScrollToControl(int index) = 0;
    virtual void AddNoAppropriateLibrariesPane();

    // --- State
    virtual bool IsHorizontal() const = 0;
    LWindow* GetWindow() const { return mWindow.get(); }
    LView* GetScrolledView() const { return mScrolledView; }
    CRailSet* GetRailset() const { return mRailset.get(); }
    int GetScale() const { return mScale; }
    int GetContentType() const { return mContentType; }
    int GetPlacedCount() const { return mPlaced; }
    CRSPaletteControl* GetControl(int index) const;
    const LMenu& GetActionMenu() const { return *mActionMenu; }
    CLargeStringPane* GetNoLibrariesPane() const { return mNoLibrariesPane; }
    // The side of a button: floor(extent x percent / 100) of the editing state's pair.
    static std::int32_t ButtonSide();

    void ListenToMessage(MessageT message, void* ioParam) override;

protected:
    CRSPalette(int scale, std::int32_t layoutID, LListener* listener, LCommander* commander);

    // A new button at the place for the element, shown in the scrolled view, in the radio
    // group and reporting to the listener.
    CRSPaletteControl* MakeControl(std::unique_ptr<CDDItem> item, std::int32_t left, std::int32_t top);
    void RemoveNoLibrariesPane();
    LPopupButton* Popup(PaneIDT paneID) const;

    std::unique_ptr<CRailSet> mRailset;
    int mPlaced = 0;
    int mScale = 0;
    int mContentType = 1;
    std::unique_ptr<LWindow> mWindow;
    LView* mScrolledView = nullptr;
    LPane* mInfoPane = nullptr;
    std::unique_ptr<LRadioGroup> mRadioGroup;
    // The element buttons, lent to the scrolled view: a view hands its own subpanes back one
    // by one, which took longer than loading a library of a thousand pieces.
    std::vector<std::unique_ptr<CRSPaletteControl>> mControls;
    LListener* mListener = nullptr;
    // Shown in the scrolled view (which owns it) while the filter matches no library.
    CLargeStringPane* mNoLibrariesPane = nullptr;
    std::unique_ptr<LMenu> mActionMenu;
    CDrawImage mNoStockIcon;

private:
    void PopUpActionMenu();
    // Scale and content type popups and fields (quietly), popup rebuilt, name selected.
    void TakeFilterOf(int scale, int contentType);
};
