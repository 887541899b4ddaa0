#pragma once

#include "platform/framework/LCommander.h"
#include "platform/framework/LException.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class EProgramState
{
    Starting,
    Running,
    Quitting
};

// Events the window system hands to the application by number (the old platform's Apple
// events): open application, open, print and reopen, quit, show preferences.
inline constexpr std::int32_t ae_OpenApp = 1001;
inline constexpr std::int32_t ae_OpenDoc = 1002;
inline constexpr std::int32_t ae_PrintDoc = 1003;
inline constexpr std::int32_t ae_Quit = 1004;
inline constexpr std::int32_t ae_ReopenApp = 1005;
inline constexpr std::int32_t ae_Preferences = 1006;

// What such an event carries: the files of an open or print event.
struct SAppleEvent
{
    std::vector<std::filesystem::path> files;
};

// The program: top of the chain of command (it has no super-commander), the default
// commander while nothing else is, and the owner of the event loop's run. One at a time.
//
// Keys: the window system's key events come here (DispatchKeyDown): a key with Command,
// Option or Control goes to the menu-key handler first (the menu bar, when one is
// installed, decides whether it is a key equivalent), then every key goes to the commander
// target and up its chain.
class LApplication : public LCommander
{
public:
    LApplication();
    ~LApplication() override;

    // The application in existence, or null.
    static LApplication* GetApplication();

    // Runs the program: StartUp (through the open-application event), then the event loop
    // until quit; the state is Quitting afterwards.
    void Run();
    EProgramState GetState() const { return mState; }
    // The sleep of the event loop while idle, ticks (a hint for the window system).
    void SetSleepTime(std::uint32_t ticks) { mSleepTime = ticks; }
    std::uint32_t GetSleepTime() const { return mSleepTime; }

    // Quitting: asks AttemptQuitSelf, then stops the event loop. False when refused.
    bool DoQuit(std::int32_t saveOption = 0);

    // The chain: quit and about; their status.
    bool ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                           std::string& outName) override;

    // Events by number (ae_...): open-application runs StartUp once; quit quits; others are
    // the program's. Answers whether the event was handled.
    virtual bool HandleAppleEvent(std::int32_t eventNumber, const SAppleEvent& event);

    // A key event from the window system (see above). Answers whether it was handled.
    bool DispatchKeyDown(const EventRecord& event);
    // The menu bar's key handling (a command key becomes its item's command); empty: none.
    using TMenuKeyHandler = std::function<bool(const EventRecord&)>;
    static void SetMenuKeyHandler(TMenuKeyHandler handler);

    // Reports of exceptions that reached the event loop (the loop goes on): an exception of
    // the class library, or a bare error code. By default written to standard error as an
    // internal-error line and given to the fallback reporter.
    virtual void ReportException(const LException& exception);
    virtual void ReportExceptionCode(std::int32_t errorCode);
    // Where reports go when no application exists, or the application's own reporting
    // keeps the default (the Qt side shows an alert); empty: standard error only.
    using TReporter = std::function<void(const std::string& text)>;
    static void SetFallbackReporter(TReporter reporter);
    static void ReportText(const std::string& text);

    // The command status may have changed (LCommander::SetUpdateCommandStatus): UpdateMenus
    // runs at the next idle moment, once however often this was called meanwhile.
    void CommandStatusChanged();
    // Asks the target's chain for the status of every item of the current menu bar, so that
    // what follows the status (the toolbar's buttons) is up to date before a menu is opened.
    virtual void UpdateMenus();

protected:
    // Runs once, on the open-application event (or the first open-documents event).
    virtual void StartUp() {}
    // The quit hook: false keeps the program running.
    virtual bool AttemptQuitSelf(std::int32_t saveOption) { return true; }
    virtual void ShowAboutBox() {}
    bool HasStartedUp() const { return mStartedUp; }

private:
    class CStatusUpdater;

    void StartUpOnce();

    std::unique_ptr<CStatusUpdater> mStatusUpdater;
    EProgramState mState = EProgramState::Starting;
    std::uint32_t mSleepTime = 6;
    bool mStartedUp = false;
};
