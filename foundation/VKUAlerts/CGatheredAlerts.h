#pragma once

#include "platform/system/services/IAlertService.h"

#include <string>
#include <vector>

// While it lives, the alerts of the readers below it are gathered instead of shown, so that
// the caller can tell the user once; questions still reach the user. It installs itself as
// the alert service and puts back the one before when it goes.
class CGatheredAlerts : public IAlertService
{
public:
    CGatheredAlerts();
    ~CGatheredAlerts() override;
    CGatheredAlerts(const CGatheredAlerts&) = delete;
    CGatheredAlerts& operator=(const CGatheredAlerts&) = delete;

    void ShowAlert(EAlertLevel level, const std::string& title, const std::string& message) override;
    bool AskOKCancel(const std::string& title, const std::string& question) override;
    bool AskWithButtons(const std::string& title, const std::string& question, const std::string& button1,
                        const std::string& button2) override;

    // The text of the first (last) alert, its title when it had none, Mac Roman; empty for
    // none. A reader that stops at damage alerts last about that damage.
    std::string First() const;
    std::string Last() const;
    bool Any() const { return !mAlerts.empty(); }
    // Shows what was gathered after all, in order, through the service installed before
    // (for a read that turned out whole), and forgets it.
    void Release();

private:
    struct SAlert
    {
        EAlertLevel level;
        std::string title;
        std::string message;
    };
    static std::string TextOf(const SAlert& alert);

    IAlertService* mPrevious;
    std::vector<SAlert> mAlerts;
};
