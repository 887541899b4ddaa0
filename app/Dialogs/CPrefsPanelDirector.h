#pragma once

#include "app/QuorvelCommands.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LListener.h"
#include "platform/framework/LPane.h"

#include <cstdint>
#include <memory>

class CQVPrefs;
class CStockPanelDirector;
class CWorksheet;
class LView;

// What a panel of the preferences dialog needs beyond its bindings. A director hears every
// control of its panel view.
class CPrefsPanelDirector : public LListener
{
public:
    CPrefsPanelDirector(LView* panel, CQVPrefs* prefs);
    ~CPrefsPanelDirector() override;

    void ListenToMessage(MessageT message, void* ioParam) override {}
    // SetupPanel, then UpdatePanel.
    virtual void Initialize();
    virtual void SetupPanel() {}
    virtual void UpdatePanel() {}

protected:
    LView* mPanel;
    CQVPrefs* mPrefs;
};

// The worksheet defaults: copies them into the open worksheet (its size asking before
// elements are lost) and takes them from it.
class CWSDefaultsPanelDirector : public CPrefsPanelDirector
{
public:
    static constexpr PaneIDT kCopyToWorksheet = 30201;
    static constexpr PaneIDT kCopyFromWorksheet = 30202;

    // width and height: the dialog's default size in the unit.
    CWSDefaultsPanelDirector(LView* panel, CQVPrefs* prefs, CWorksheet* worksheet, std::int32_t unit, int* width,
                             int* height);

    void ListenToMessage(MessageT message, void* ioParam) override;
    void CopyPrefs2CurrentWS();
    void CopyCurrentWS2Prefs();

private:
    CWorksheet* mWorksheet;
    std::int32_t mUnit;
    int* mWidth;
    int* mHeight;
};

// The railset palette: the default library's name, and taking the palette's library as it.
class CRSPalettePanelDirector : public CPrefsPanelDirector
{
public:
    static constexpr PaneIDT kDefaultRSName = 30601;
    static constexpr PaneIDT kTakePaletteRS = 30602;
    static constexpr PaneIDT kPaletteRSName = kPrefsPaletteLibraryName;

    using CPrefsPanelDirector::CPrefsPanelDirector;
    void ListenToMessage(MessageT message, void* ioParam) override;
    void UpdatePanel() override;
};

// Language and unit: the note that another language needs a restart.
class CLangUnitPanelDirector : public CPrefsPanelDirector
{
public:
    static constexpr PaneIDT kLanguage = 30701;
    static constexpr PaneIDT kRestartNote = 30702;

    // language: the one the program runs in.
    CLangUnitPanelDirector(LView* panel, CQVPrefs* prefs, int language);
    void ListenToMessage(MessageT message, void* ioParam) override;
    void UpdatePanel() override;

private:
    int mLanguage;
};

// The stock file: the model's stock panel, with its file name shown in the panel.
class CStockPrefsPanelDirector : public CPrefsPanelDirector
{
public:
    CStockPrefsPanelDirector(LView* panel, CQVPrefs* prefs);
    ~CStockPrefsPanelDirector() override;
    void ListenToMessage(MessageT message, void* ioParam) override;
    void SetupPanel() override;
    void UpdatePanel() override;

private:
    std::unique_ptr<CStockPanelDirector> mStock;
};
