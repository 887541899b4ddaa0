#pragma once

#include "platform/system/services/IAlertService.h"

// Alerts as QMessageBoxes, run in a modal loop of the event loop service (so a test's
// script answers them, and a script that runs out answers Cancel or the last button). Every
// alert is also recorded like the headless one's.
class CQtAlertService : public IAlertService
{
public:
    void ShowAlert(EAlertLevel level, const std::string& title, const std::string& message) override;
    bool AskOKCancel(const std::string& title, const std::string& question) override;
    bool AskWithButtons(const std::string& title, const std::string& question, const std::string& button1,
                        const std::string& button2) override;
    int AskWithThreeButtons(const std::string& title, const std::string& question, const std::string& button1,
                            const std::string& button2, const std::string& button3) override;
};
