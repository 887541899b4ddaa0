#pragma once

#include "platform/framework/CEventScript.h"

#include <Qt>

#include <string>

class QPoint;
class QWidget;

// A test's user on real widgets: each step sends Qt's own events to the widget under the
// point (a control's widget, or the window's widget for drawn panes), as the window system
// would; the widget pressed gets the moves and the release. Keys go to the window's focus
// widget. Positions are the window's port coordinates or a pane's centre. Steps run on the
// test clock: AdvanceTicks moves it, and each event is stamped with it.
class CQtEventScript : public CEventScript
{
public:
    CQtEventScript& QtClick(LWindow& window, const SPoint32& portPoint,
                            Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    CQtEventScript& QtClickPane(LWindow& window, PaneIDT paneID, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    CQtEventScript& QtDoubleClickPane(LWindow& window, PaneIDT paneID);
    CQtEventScript& QtMousePress(LWindow& window, const SPoint32& portPoint,
                                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    CQtEventScript& QtMouseMove(LWindow& window, const SPoint32& portPoint);
    CQtEventScript& QtMouseRelease(LWindow& window, const SPoint32& portPoint,
                                   Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A key to the widget with the keyboard focus in the window (or the host widget).
    CQtEventScript& QtKey(LWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // UTF-8 text typed into the focused widget, one key event per character.
    CQtEventScript& QtType(LWindow& window, const std::string& utf8Text);
    CQtEventScript& QtWheel(LWindow& window, const SPoint32& portPoint, int angleDeltaY, int angleDeltaX = 0);
    // Presses the button of the open message box (alert) with the index, from 1 (the
    // default button); nothing when no box is open.
    CQtEventScript& AnswerAlert(int buttonIndex);

    // The widget a port point of the window falls on (a child widget or the host).
    static QWidget* WidgetAt(LWindow& window, const SPoint32& portPoint, QPoint& outLocal);
};
