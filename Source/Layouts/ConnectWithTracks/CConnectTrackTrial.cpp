#include "Source/Layouts/ConnectWithTracks/CConnectTrackTrial.h"

#include "Source/Layouts/CDDItem.h"

CConnectTrackTrial::CConnectTrackTrial(CJoint* start) : mEndJoint(start)
{
}

CConnectTrackTrial::CConnectTrackTrial(const CConnectTrackTrial& other) : mEndJoint(other.mEndJoint)
{
    mItems.reserve(other.mItems.size() + 1);
    for (const auto& pane : other.mItems) {
        mItems.push_back(std::make_unique<CDDItem>(pane.get()));
    }
}

// A pane whose joints are not registered disconnects them as it goes.
CConnectTrackTrial::~CConnectTrackTrial() = default;

void CConnectTrackTrial::AddItem(std::unique_ptr<CDDItem> pane, CJoint* end)
{
    mItems.push_back(std::move(pane));
    mEndJoint = end;
}

void CConnectTrackTrial::DisconnectItemJoints()
{
    for (auto& pane : mItems) {
        pane->DisconnectJoints();
    }
}
