#include "editor/app/App_QVE.h"

#include "editor/app/UKBECommandTable.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/windows/CKBEMainWindow.h"
#include "editor/windows/KitbenchWindowIds.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LWindow.h"

// The keys no pane took.

namespace
{
// The key the old keyboards had for a function the program does not offer: swallowed.
constexpr std::uint32_t kSwallowedKeyCode = 111;

// The digits give the keyboard to the element's fields.
struct SFieldKey
{
    char character;
    std::int32_t pane;
};
constexpr SFieldKey kFieldKeys[] = {
    {'1', pane_ElementName},
    {'2', pane_ElementDescription},
    {'3', pane_ElementPriceUnits},
    {'4', pane_ElementManufacturer},
};
} // namespace

bool App_QVE::HandleKeyPress(const EventRecord& keyEvent)
{
    const std::uint32_t keyCode = (keyEvent.message >> 8) & 0xFF;
    if (keyCode == kSwallowedKeyCode) {
        return true;
    }
    const char character = char(keyEvent.message & 0xFF);
    const std::uint16_t modifiers = keyEvent.modifiers;
    // Desktops keep Control (the toolkit's Command) with the arrows for themselves often
    // enough: Alt with an arrow does the same.
    const bool command = (modifiers & (cmdKey | optionKey)) != 0;
    const bool open = CGlobalEdData::gdRailSet != nullptr;
    // The command table's keys work on an open library; without one they do nothing.
    CommandT tableCommand = 0;
    if (UKBECommandTable::FindKey(character, modifiers, &tableCommand) != nullptr) {
        if (open) {
            ObeyCommand(tableCommand, nullptr);
        }
        return false;
    }
    switch (character) {
    case char_Help:
        if ((modifiers & optionKey) == 0) {
            OpenQVManual();
        } else {
            const double listZoom = CGlobalEdData::gdListZoom != 0 ? 1.0 / CGlobalEdData::gdListZoom : 0.0;
            VKUAlerts::ShowAlert("Kitbench\nDumping 'CGlobalEdData' contents",
                                 "- gdItVwZoom: %.1f\n- gdListZoom: %d (%.3f)\n- gdOptUseLMF: %d\n",
                                 CGlobalEdData::gdItVwZoom, int(CGlobalEdData::gdListZoom), listZoom,
                                 int(CGlobalEdData::gdOptUseLMF));
        }
        return false;
    case char_Tab:
        // In the element's and the component's fields Tab goes on through them, Shift-Tab
        // back; anywhere else it gives the keyboard to the element view.
        if (mPanes != nullptr && mPanes->TabToNextField((modifiers & shiftKey) != 0)) {
            return false;
        }
        if (open) {
            FocusPane(pane_ItemView);
        }
        return false;
    case char_PageUp:
        SelectPolyPoint(-1);
        return false;
    case char_PageDown:
        SelectPolyPoint(1);
        return false;
    case char_LeftArrow:
    case char_RightArrow:
        if (command) {
            SelectPolyPoint(character == char_LeftArrow ? -1 : 1);
            return false;
        }
        break;
    case char_Space:
        RedrawViews();
        if (mMainWindow != nullptr) {
            mMainWindow->UpdatePort();
        }
        return false;
    case '+':
    case '=':
        ZoomIn();
        return false;
    case '-':
        ZoomOut();
        return false;
    case '1':
    case '2':
    case '3':
    case '4':
        for (const SFieldKey& field : kFieldKeys) {
            if (field.character == character) {
                FocusPane(field.pane);
            }
        }
        return false;
    default:
        break;
    }
    return LApplication::HandleKeyPress(keyEvent);
}
