#pragma once

#include "platform/framework/LApplication.h"
#include "platform/framework/LListener.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CDDItem;
class CJoint;
class CLayer;
class CLayerList;
class CWorksheet;

// The layout planner's application object: the layer commands, the joint operations and
// selection commands, the contextual-menu commands and the tool keys. The shell completes it.
class AppQuorvel : public LApplication, public LListener
{
public:
    // Commands of the application's menus.
    enum : CommandT
    {
        cmd_JoinWithTracks = 2401,
        cmd_JoinWithFlexTrack = 2402,
        cmd_ConnectByMoving = 2403,
        cmd_GradedSection = 2404,
        cmd_GradeHeight2 = 2405,
        cmd_GradeHeight1 = 2406,
        cmd_LevelSelection = 2407,
        cmd_BuildHelix = 2408,
        cmd_AddLayer = 2800,
        cmd_AddLayerWithSelection = 2801,
        cmd_RenameLayer = 2802,
        cmd_DeleteLayer = 2803,
        cmd_LockUnlockLayer = 2805,
        cmd_HideShowLayer = 2806,
        cmd_ShowAllLayers = 2807,
        cmd_HideAllButActiveLayer = 2808,
        cmd_AssignSelectionToLayer = 2809
    };
    // Messages the application hears.
    enum : MessageT
    {
        msg_FirstToolButton = 3017,
        msg_LastToolButton = 3028
    };

    // The track dialogs the joint operations and selection commands open. Until the shell
    // installs one, its operation does nothing.
    struct STrackDialogs
    {
        // 1 when the user accepted a chain of pieces (returned in chain), else the result code.
        std::function<int(LCommander*, CWorksheet*, CJoint*, CJoint*, std::vector<std::unique_ptr<CDDItem>>& chain)>
            connectWithTracks;
        // The elements of the helix built at the joint (none when cancelled).
        std::function<void(LCommander*, CJoint*, std::vector<std::unique_ptr<CDDItem>>& elements)> createHelix;
        std::function<void(LCommander*, CDDItem*, int mode)> gradeHeight;
        std::function<void(LCommander*, const std::vector<CDDItem*>&)> gradedSection;
    };

    AppQuorvel();
    ~AppQuorvel() override;

    void SetTrackDialogs(STrackDialogs dialogs) { mTrackDialogs = std::move(dialogs); }

    bool ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                           std::string& outName) override;
    bool HandleKeyPress(const EventRecord& keyEvent) override;
    void ListenToMessage(MessageT message, void* ioParam) override;

    // --- Layers
    void ShowAllLayers();
    void HideAllButActiveLayer();
    void LockUnlockLayer();
    void HideShowLayer();
    void AssignSelectionToLayer();
    void AddLayer();
    void AddLayerWithSelection();
    void DeleteLayer();
    void RenameLayer();

    // --- Joint operations
    void BeginJointSelection(std::int32_t mode, CJoint* firstJoint);
    void HandleJointSelection();
    void JoinWithFlexTrack(CJoint* first, CJoint* second);
    void JoinWithTracks(CJoint* first, CJoint* second);
    void ConnectJointsByMoving(CJoint* first, CJoint* second);
    void BuildHelixAtJoint(CJoint* joint);

    // --- Selection commands
    void Command_GradeHeightDialog1();
    void Command_GradeHeightDialog2();
    void Command_GradedSectionDialog();
    void Command_LevelSelection();

    // The contextual-menu commands, on the pane the menu recorded. True when handled.
    bool ObeyContextCommand(CommandT command);

private:
    static CWorksheet* Worksheet();
    static CLayerList& Layers();
    static CLayer& ActiveLayer();
    // The worksheet's active layer is unlocked and visible.
    static bool ActiveLayerIsUsable();
    static std::vector<CDDItem*> Selection();
    // The layer list's next number formatted and made unique.
    static std::string NewLayerName();
    void ShowJoinFailure(int result);
    void GradeHeightDialog(int mode);

    STrackDialogs mTrackDialogs;
};
