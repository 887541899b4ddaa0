#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LCMAttachment.h"

#include <cstdint>
#include <memory>
#include <string>

class CDDItem;
class CJoint;

// The contextual menu of each of the program's windows; its host is the window, whose id
// decides the menu: the worksheet window (1000), the railset palette (2000, 2500), the
// toolbar (3000), and the colour palette, layer palette and information window (4000, 5000,
// 20000) with the default entries. What was clicked is kept class-wide from the click until
// the menu closes, for the application's handling of the chosen command.
class CQVCMAttachment : public LCMAttachment
{
public:
    static constexpr ClassIDT class_ID = MakeFourCharCode("QvCM");

    explicit CQVCMAttachment(ResIDT commandListID = 0);
    explicit CQVCMAttachment(std::unique_ptr<LMenu> commandList);
    ~CQVCMAttachment() override;

    // Registers the class id for window layouts (attribute "commands": the command list's menu).
    static void RegisterClass();

    // --- What was clicked (cleared when the menu closes)
    static LPane* GetClickedPane();
    // The clicked pane as an element pane, or null.
    static CDDItem* GetClickedElement();
    // Port coordinates of the host.
    static SPoint32 GetClickPoint();
    static PaneIDT GetHostPaneID();
    // The free joint found under the click by the element menu (null when none).
    static CJoint* GetLastFoundJoint();
    static void SetLastFoundJoint(CJoint* joint);
    // The polygon point the element menu was opened on; -1 for none.
    static std::int32_t GetActivePolyPoint();
    // A negative index leaves it unchanged.
    static void SetActivePolyPoint(std::int32_t index);
    // Forgets what was clicked (tests start afresh with it).
    static void ResetClickState();

    void PreCMSelect(const EventRecord& event) override;
    void AddCommands(LMenu& menu) override;
    void PostCMSelect() override;
    virtual void AddWorksheetCommands(LMenu& menu);
    virtual void AddRailsetPaletteCommands(LMenu& menu);
    virtual void AddToolbarCommands(LMenu& menu);

    // A yes-or-no preference of the program (the fallback when it was never stored).
    static bool ReadPreference(const char* key, bool fallback);

    // The item with the text of string list 300 at the end of the menu.
    static void AppendTextCommand(LMenu& menu, CommandT command, STextKey text);
    static void AppendCheckedCommand(LMenu& menu, CommandT command, const std::string& macRomanText, bool mark);
    using LCMAttachment::AppendCommand;
    using LCMAttachment::AppendSeparator;
};
