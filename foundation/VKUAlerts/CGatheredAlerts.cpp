#include "foundation/VKUAlerts/CGatheredAlerts.h"

#include "platform/system/MacRoman.h"

CGatheredAlerts::CGatheredAlerts() : mPrevious(&AlertService::Get())
{
    AlertService::Install(this);
}

CGatheredAlerts::~CGatheredAlerts()
{
    IAlertService* headless = &AlertService::DefaultInstance();
    AlertService::Install(mPrevious == headless ? nullptr : mPrevious);
}

void CGatheredAlerts::ShowAlert(EAlertLevel, const std::string& title, const std::string& message)
{
    if (!mAny) {
        mFirst = message.empty() ? title : message;
    }
    mAny = true;
}

bool CGatheredAlerts::AskOKCancel(const std::string& title, const std::string& question)
{
    return mPrevious->AskOKCancel(title, question);
}

bool CGatheredAlerts::AskWithButtons(const std::string& title, const std::string& question, const std::string& button1,
                                     const std::string& button2)
{
    return mPrevious->AskWithButtons(title, question, button1, button2);
}

std::string CGatheredAlerts::First() const
{
    return MacRoman::FromUtf8(mFirst);
}
