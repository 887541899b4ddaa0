#pragma once

#include "platform/framework/LBroadcaster.h"

#include <cstdint>
#include <vector>

class CJoint;

// The joints the user clicks for a joint operation, in click order, and the operation:
// 1 join with a flex track, 2 join with tracks found by the search, 3 connect by moving,
// 5 build a helix (0 none). After each click it broadcasts the joint.
class CJointSelector : public LBroadcaster
{
public:
    static constexpr MessageT msg_JointSelected = 100013;

    enum : std::int32_t
    {
        kNoSelection = 0,
        kJoinWithFlexTrack = 1,
        kJoinWithTracks = 2,
        kConnectByMoving = 3,
        kBuildHelix = 5
    };

    static CJointSelector& Instance();

    void StartSelection(std::int32_t mode, CJoint* firstJoint);
    // A joint is appended and broadcast; null cancels the selection with a beep.
    void SelectJoint(CJoint* joint);
    // Cancels the selection without a word: the joints picked and the operation are forgotten,
    // the tool from before comes back and the application is unlocked.
    void Cancel();
    // Forgets the joints and the operation and unlocks the application.
    void Clear();

    std::int32_t GetMode() const { return mMode; }
    std::size_t GetNumberOfJoints() const { return mJoints.size(); }
    // Null outside the joints picked.
    CJoint* GetJoint(std::size_t index) const;

private:
    CJointSelector() = default;
    template <class T> friend class TNeverDestroyed;

    std::vector<CJoint*> mJoints;
    std::int32_t mMode = kNoSelection;
};
