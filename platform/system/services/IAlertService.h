#pragma once

#include "platform/framework/TService.h"

#include <string>

enum class EAlertLevel
{
    Note,
    Caution,
    Stop
};

// The level's name as the recorder keeps it: "note", "caution", "stop".
const char* AlertLevelName(EAlertLevel level);

// Alerts and yes/no questions for the user. Texts are UTF-8.
class IAlertService
{
public:
    virtual ~IAlertService() = default;
    virtual void ShowAlert(EAlertLevel level, const std::string& title, const std::string& message) = 0;
    // True for OK (yes), false for Cancel (no).
    virtual bool AskOKCancel(const std::string& title, const std::string& question) = 0;
    // True for button 1 (the default), false for button 2.
    virtual bool AskWithButtons(const std::string& title, const std::string& question, const std::string& button1,
                                const std::string& button2) = 0;
    // 1, 2 or 3 for the button pressed: button 1 is the default, button 3 the one Escape
    // presses. Services without a box of three ask button 1 or 2, then button 2 or 3.
    virtual int AskWithThreeButtons(const std::string& title, const std::string& question,
                                    const std::string& button1, const std::string& button2,
                                    const std::string& button3)
    {
        if (AskWithButtons(title, question, button1, button2)) {
            return 1;
        }
        return AskWithButtons(title, question, button2, button3) ? 2 : 3;
    }
};

// Headless: writes to standard error and the recorder; questions take the recorder's
// queued answers (no when none is queued), so nothing ever blocks. A question of three
// buttons takes two: yes is button 1; no, then yes is button 2; otherwise button 3.
class CHeadlessAlertService : public IAlertService
{
public:
    void ShowAlert(EAlertLevel level, const std::string& title, const std::string& message) override;
    bool AskOKCancel(const std::string& title, const std::string& question) override;
    bool AskWithButtons(const std::string& title, const std::string& question, const std::string& button1,
                        const std::string& button2) override;
    int AskWithThreeButtons(const std::string& title, const std::string& question, const std::string& button1,
                            const std::string& button2, const std::string& button3) override;
};

using AlertService = TService<IAlertService, CHeadlessAlertService>;
