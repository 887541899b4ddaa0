/*
 * Stands in for the alert service that was installed before it, storing alerts in a vector while
 * questions go straight on to that service. The constructor and destructor swap the two, so nested
 * objects must be destroyed in the reverse order of their making. Alerts that Release has not
 * passed on are dropped with the object.
 */
#include "foundation/VKUAlerts/CGatheredAlerts.h"

#include "platform/system/MacRoman.h"

// Get runs before Install; the other way round mPrevious could be this object, and each question
// would call itself without end.
CGatheredAlerts::CGatheredAlerts() : mPrevious(&AlertService::Get())
{
    AlertService::Install(this);
}

CGatheredAlerts::~CGatheredAlerts()
{
    IAlertService* headless = &AlertService::DefaultInstance();
    AlertService::Install(mPrevious == headless ? nullptr : mPrevious);
}

void CGatheredAlerts::ShowAlert(EAlertLevel level, const std::string& title, const std::string& message)
{
    mAlerts.push_back({level, title, message});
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
    return mAlerts.empty() ? std::string() : TextOf(mAlerts.front());
}

std::string CGatheredAlerts::Last() const
{
    return mAlerts.empty() ? std::string() : TextOf(mAlerts.back());
}

void CGatheredAlerts::Release()
{
    // Calls mPrevious directly, since going through the installed service could add to the vector
    // being walked.
    for (const SAlert& alert : mAlerts) {
        mPrevious->ShowAlert(alert.level, alert.title, alert.message);
    }
    mAlerts.clear();
}

std::string CGatheredAlerts::TextOf(const SAlert& alert)
{
    return MacRoman::FromUtf8(alert.message.empty() ? alert.title : alert.message);
}
