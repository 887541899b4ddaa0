#include "platform/framework/LApplication.h"

#include "platform/framework/IEventLoop.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/LPeriodical.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UInternalErrorLine.h"

namespace
{
// Main thread only.
LApplication* gApplication = nullptr;

LApplication::TMenuKeyHandler& MenuKeyHandler()
{
    static LApplication::TMenuKeyHandler handler;
    return handler;
}

LApplication::TReporter& FallbackReporter()
{
    static LApplication::TReporter reporter;
    return reporter;
}
} // namespace

// Idles only while an update of the command status is due.
class LApplication::CStatusUpdater : public LPeriodical
{
public:
    explicit CStatusUpdater(LApplication& application) : mApplication(application) {}

    void Due()
    {
        if (!mUpdating) {
            StartIdling();
        }
    }

    void SpendTime(const EventRecord&) override
    {
        StopIdling();
        if (!LCommander::GetUpdateCommandStatus()) {
            return;
        }
        // A status query that asks for another update would otherwise keep this idling.
        mUpdating = true;
        mApplication.UpdateMenus();
        mUpdating = false;
        LCommander::SetUpdateCommandStatus(false);
    }

private:
    LApplication& mApplication;
    bool mUpdating = false;
};

LApplication::LApplication() : LCommander(nullptr), mStatusUpdater(std::make_unique<CStatusUpdater>(*this))
{
    gApplication = this;
    if (LCommander::GetDefaultCommander() == nullptr) {
        LCommander::SetDefaultCommander(this);
    }
    if (LCommander::GetTarget() == nullptr) {
        LCommander::SwitchTarget(this);
    }
}

LApplication::~LApplication()
{
    // The windows belong to the program: they go before it does.
    UDesktop::DeleteAdoptedWindows();
    if (gApplication == this) {
        gApplication = nullptr;
    }
}

LApplication* LApplication::GetApplication()
{
    return gApplication;
}

void LApplication::Run()
{
    HandleAppleEvent(ae_OpenApp, SAppleEvent{});
    if (mState == EProgramState::Starting) {
        mState = EProgramState::Running;
    }
    EventLoop::Get().Run();
    mState = EProgramState::Quitting;
}

void LApplication::StartUpOnce()
{
    if (mStartedUp) {
        return;
    }
    mStartedUp = true;
    StartUp();
}

bool LApplication::DoQuit(std::int32_t saveOption)
{
    if (!AttemptQuitSelf(saveOption)) {
        return false;
    }
    mState = EProgramState::Quitting;
    EventLoop::Get().Quit();
    return true;
}

bool LApplication::ObeyCommand(CommandT command, void* ioParam)
{
    switch (command) {
    case cmd_Quit:
        DoQuit();
        return true;
    case cmd_About:
        ShowAboutBox();
        return true;
    default:
        return LCommander::ObeyCommand(command, ioParam);
    }
}

void LApplication::FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                                     std::string& outName)
{
    if (command == cmd_Quit || command == cmd_About) {
        outEnabled = true;
        return;
    }
    LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

void LApplication::CommandStatusChanged()
{
    mStatusUpdater->Due();
}

void LApplication::UpdateMenus()
{
    if (LMenuBar* menuBar = LMenuBar::GetCurrentMenuBar()) {
        menuBar->UpdateAllMenus();
    }
}

bool LApplication::HandleAppleEvent(std::int32_t eventNumber, const SAppleEvent& event)
{
    switch (eventNumber) {
    case ae_OpenApp:
        StartUpOnce();
        return true;
    case ae_ReopenApp:
        return true;
    case ae_Quit:
        DoQuit();
        return true;
    default:
        return false;
    }
}

bool LApplication::DispatchKeyDown(const EventRecord& event)
{
    const TMenuKeyHandler& menuKeys = MenuKeyHandler();
    // The menu bar decides which of these modifiers make a key equivalent.
    if ((event.modifiers & (cmdKey | optionKey | controlKey)) != 0 && menuKeys && menuKeys(event)) {
        return true;
    }
    LCommander* target = LCommander::GetTarget();
    return (target != nullptr ? target : this)->ProcessKeyPress(event);
}

void LApplication::SetMenuKeyHandler(TMenuKeyHandler handler)
{
    MenuKeyHandler() = std::move(handler);
}

void LApplication::ReportException(const LException& exception)
{
    ReportText("LException caught:\r\r  " + std::to_string(exception.GetErrorCode()) + "\r  \"" +
               exception.GetErrorString() + "\"\r");
}

void LApplication::ReportExceptionCode(std::int32_t errorCode)
{
    ReportText("ExceptionCode caught:\r\r  " + std::to_string(errorCode) + "\r");
}

void LApplication::SetFallbackReporter(TReporter reporter)
{
    FallbackReporter() = std::move(reporter);
}

void LApplication::ReportText(const std::string& text)
{
    UInternalErrorLine::Write(text);
    if (const TReporter& reporter = FallbackReporter()) {
        reporter(text);
    }
}
