#pragma once

#include "platform/framework/IControlImp.h"

#include <QPointer>
#include <QWidget>

class CQtControlWidgets;
class LControlPane;

// The base of the Qt control implementations: keeps one widget as a child of the pane's
// window host, placed at the pane's port frame and masked to the revealed part of it
// (hidden when nothing is revealed), shown, enabled and activated with the pane. Mouse
// presses on the widget go to the window first (LWindow::HandleClick), so attachments and
// the click count see them; the widget gets the press only when the pane lets it track.
// Subclasses make the widget (MakeWidget) and keep it in step with the pane. A window that
// has not been shown or polished yet has no widgets: each is made when the window is first
// polished or shown, or when the control needs it (anything but a frame or state change),
// stacked where it would have been had it been made with its pane.
class CQtControlImp : public IControlImp
{
public:
    explicit CQtControlImp(LControlPane& pane);
    ~CQtControlImp() override;

    void WindowChanged(LWindow* window) override;
    void FrameChanged() override;
    void StatesChanged() override;
    bool TracksClicksItself() const override { return true; }
    void ClickReached() override;

    LControlPane& GetPane() const { return mPane; }
    // The widget, made now if the window has not needed it yet.
    QWidget* GetWidget() const;

    // The pane of a control widget (or of a widget inside one), or null.
    static LControlPane* PaneOfWidget(const QWidget* widget);

protected:
    // Makes the widget for the pane's current state; parent is the host widget.
    virtual QWidget* MakeWidget(QWidget* parent) = 0;
    // The widget was made: copy the pane's state into it.
    virtual void SyncFromPane() {}
    // The widget if it has been made: what keeps it in step when its making would do so anyway.
    QWidget* GetMadeWidget() const { return mWidget; }
    // Whether the widget may wait until the window or the control needs it.
    virtual bool MakesWidgetWhenNeeded() const { return true; }

private:
    friend class CQtControlWidgets;

    void MakeWidgetNow();
    void LeaveHost();

    LControlPane& mPane;
    QPointer<QWidget> mHost;
    QPointer<QWidget> mWidget;
    QPointer<QObject> mRouter;
    QPointer<CQtControlWidgets> mSiblings;
};
