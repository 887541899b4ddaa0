#pragma once

#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LMenu.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What a commander of a test answers for a command it knows.
struct SCommandAnswer
{
    bool enabled = true;
    bool usesMark = false;
    std::uint16_t mark = kMenuNoMark;
    std::string name;
};

// A commander of the chain (Base: LCommander, LWindow, LApplication, ...) that obeys and
// answers the commands of its table and takes one key, writing what it did into the test's
// log: "<who> obeys <command>", "<who> status <command>" (when asked to log them), "<who> key
// <character>". Everything else goes on up the chain as the base class would have it.
template <class Base> class TTableCommander : public Base
{
public:
    template <class... Args>
    TTableCommander(std::string who, std::vector<std::string>& log, Args&&... args)
        : Base(std::forward<Args>(args)...), mWho(std::move(who)), mLog(log)
    {
    }

    std::map<CommandT, SCommandAnswer> answers;
    std::function<void(CommandT)> onObey;
    char key = 0;             // the key it takes; 0: none
    bool takesAnyKey = false; // at the top of the chain: every key that comes up
    bool logsStatus = false;

    bool ObeyCommand(CommandT command, void* ioParam) override
    {
        if (answers.count(command) == 0) {
            return Base::ObeyCommand(command, ioParam);
        }
        mLog.push_back(mWho + " obeys " + std::to_string(command));
        if (onObey) {
            onObey(command);
        }
        return true;
    }

    void FindCommandStatus(CommandT command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           std::string& name) override
    {
        auto found = answers.find(command);
        if (found == answers.end()) {
            Base::FindCommandStatus(command, enabled, usesMark, mark, name);
            return;
        }
        if (logsStatus) {
            mLog.push_back(mWho + " status " + std::to_string(command));
        }
        enabled = found->second.enabled;
        usesMark = found->second.usesMark;
        mark = found->second.mark;
        if (!found->second.name.empty()) {
            name = found->second.name;
        }
    }

    bool HandleKeyPress(const EventRecord& event) override
    {
        char character = char(CharCodeOf(event));
        if (!takesAnyKey && (key == 0 || character != key)) {
            return Base::HandleKeyPress(event);
        }
        mLog.push_back(mWho + " key " + std::string(1, character));
        return true;
    }

private:
    std::string mWho;
    std::vector<std::string>& mLog;
};

// A menu item with a command and, when given, a key equivalent.
inline SMenuCommandItem MenuItem(const std::string& macRomanText, CommandT command, std::uint8_t keyChar = 0,
                                 std::uint16_t modifiers = cmdKey)
{
    SMenuCommandItem item;
    item.text = macRomanText;
    item.command = command;
    item.keyChar = keyChar;
    item.keyModifiers = modifiers;
    return item;
}

// A layout file holding one menu of commands and their texts (a separator: "-" without one).
inline std::shared_ptr<SResourceFile> FileWithMenu(ResIDT menuID, const std::string& macRomanTitle,
                                                   const std::vector<std::pair<std::string, CommandT>>& items)
{
    auto file = std::make_shared<SResourceFile>();
    SMenuResource& menu = file->menus[menuID];
    menu.menuID = menuID;
    menu.title.text = macRomanTitle;
    for (const auto& [text, command] : items) {
        SMenuItemResource item;
        item.separator = text == "-";
        item.text.text = text;
        item.command = command;
        menu.items.push_back(item);
    }
    return file;
}
