#pragma once

#include "platform/framework/LCommander.h"
#include "platform/framework/LView.h"

// A view that is also a member of the chain of command, for window layouts (class id
// 'CmVw' once layouts are read from resources). Its commander part joins the chain below
// the default commander; it adds no behaviour of its own.
class CCommanderView : public LView, public LCommander
{
public:
    CCommanderView() = default;
    CCommanderView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
};
