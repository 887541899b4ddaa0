/*
 * Installs the shared text measurer, string lists, tool tips and icon factory on construction.
 */
#include "ui/toolkit/resources/StProgramServices.h"

#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/UIndString.h"
#include "platform/system/services/IToolTip.h"
#include "ui/toolkit/help/VKToolTip.h"
#include "ui/toolkit/resources/CQVIconFactory.h"

StProgramServices::StProgramServices() : mQt(false)
{
    TextMeasurer::Install(&mMeasurer);
    UIndString::Install([](std::int16_t list, std::int16_t item) { return VKUStr::GetCStrFromIndString(list, item); });
    ToolTip::Install(&VKToolTip::Instance().GetToolTipService());
    CQVIconFactory::Install();
}

// This body runs before the members are destroyed, so the measurer is withdrawn while mMeasurer
// still exists.
StProgramServices::~StProgramServices()
{
    ToolTip::Install(nullptr);
    UIndString::Install({});
    TextMeasurer::Install(nullptr);
}
