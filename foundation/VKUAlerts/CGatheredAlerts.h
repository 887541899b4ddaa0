#pragma once

#include "platform/system/services/IAlertService.h"

#include <string>

// While it lives, the alerts of the readers below it are gathered instead of shown (only the
// first is kept), so that the caller can tell the user once; questions still reach the user.
// It installs itself as the alert service and puts back the one before when it goes.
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

    // The text of the first alert (its title when it had none), Mac Roman; empty for none.
    std::string First() const;
    bool Any() const { return mAny; }

private:
    IAlertService* mPrevious;
    std::string mFirst;
    bool mAny = false;
};
