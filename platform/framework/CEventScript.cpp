#include "platform/framework/CEventScript.h"

#include "platform/framework/LException.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UEntryGuard.h"
#include "platform/framework/UTickCount.h"

CEventScript& CEventScript::Then(TStep step)
{
    mSteps.push_back(std::move(step));
    return *this;
}

CEventScript& CEventScript::AdvanceTicks(std::uint32_t ticks)
{
    return Then([ticks] { UTickCount::AdvanceTestTicks(ticks); });
}

EventRecord CEventScript::MakeMouseEvent(LWindow& window, std::uint16_t what, const SPoint32& portPoint,
                                         std::uint16_t modifiers)
{
    SRect32 bounds = window.GetGlobalBounds();
    EventRecord event;
    event.what = what;
    event.when = TickCount();
    event.where = SPoint32{bounds.left + portPoint.h, bounds.top + portPoint.v};
    event.modifiers = modifiers;
    return event;
}

CEventScript& CEventScript::MouseDown(LWindow& window, const SPoint32& portPoint, std::uint16_t modifiers)
{
    return Then([&window, portPoint, modifiers] {
        window.HandleClick(MakeMouseEvent(window, mouseDown, portPoint, modifiers), portPoint);
    });
}

CEventScript& CEventScript::MouseMove(LWindow& window, const SPoint32& portPoint, std::uint16_t modifiers)
{
    return Then([&window, portPoint, modifiers] {
        window.HandleMouseMoved(MakeMouseEvent(window, nullEvent, portPoint, modifiers), portPoint);
    });
}

CEventScript& CEventScript::MouseUp(LWindow& window, const SPoint32& portPoint, std::uint16_t modifiers)
{
    return Then([&window, portPoint, modifiers] {
        window.HandleMouseUp(MakeMouseEvent(window, mouseUp, portPoint, modifiers), portPoint);
    });
}

CEventScript& CEventScript::Click(LWindow& window, const SPoint32& portPoint, std::uint16_t modifiers)
{
    MouseDown(window, portPoint, modifiers);
    return MouseUp(window, portPoint, modifiers);
}

CEventScript& CEventScript::ClickPane(LWindow& window, PaneIDT paneID, std::uint16_t modifiers)
{
    Then([&window, paneID, modifiers] {
        SPoint32 point = PanePoint(window, paneID);
        window.HandleClick(MakeMouseEvent(window, mouseDown, point, modifiers), point);
    });
    return Then([&window, paneID, modifiers] {
        SPoint32 point = PanePoint(window, paneID);
        window.HandleMouseUp(MakeMouseEvent(window, mouseUp, point, modifiers), point);
    });
}

CEventScript& CEventScript::Key(LWindow& window, std::uint8_t keyCode, std::uint8_t charCode, std::uint16_t modifiers)
{
    return Then([&window, keyCode, charCode, modifiers] {
        window.HandleKeyDown(MakeKeyEvent(keyCode, charCode, modifiers, TickCount()));
    });
}

CEventScript& CEventScript::Type(LWindow& window, const std::string& macRomanText)
{
    for (char character : macRomanText) {
        auto code = std::uint8_t(character);
        std::uint8_t key = code == char_Return      ? vkey_Return
                           : code == char_Tab       ? vkey_Tab
                           : code == char_Enter     ? vkey_Enter
                           : code == char_Escape    ? vkey_Escape
                           : code == char_Backspace ? vkey_Backspace
                                                    : vkey_A;
        Key(window, key, code, 0);
    }
    return *this;
}

CEventScript& CEventScript::Wheel(LWindow& window, const SPoint32& portPoint, std::int32_t dh, std::int32_t dv)
{
    return Then([&window, portPoint, dh, dv] {
        window.HandleWheel(MakeMouseEvent(window, nullEvent, portPoint, 0), portPoint, dh, dv);
    });
}

bool CEventScript::PlayNext()
{
    if (mSteps.empty()) {
        return false;
    }
    TStep step = std::move(mSteps.front());
    mSteps.pop_front();
    UEntryGuard::Run(step);
    return true;
}

SPoint32 CEventScript::PanePoint(LWindow& window, PaneIDT paneID)
{
    LPane* pane = window.FindPaneByID(paneID);
    if (pane == nullptr || !pane->IsVisible()) {
        throw LException(err_NilPointer, "No visible pane with id " + std::to_string(paneID));
    }
    SRect32 revealed = pane->GetRevealedRect();
    if (revealed.IsEmpty()) {
        throw LException(err_NilPointer, "Pane " + std::to_string(paneID) + " is not revealed");
    }
    return SPoint32{(revealed.left + revealed.right) / 2, (revealed.top + revealed.bottom) / 2};
}
