#pragma once

#include "platform/framework/IWindowHost.h"

#include <memory>

class LWindow;
class QObject;
class QWidget;
struct SWindowInfo;

// The toolkit window of one LWindow: a top-level QWidget whose flags follow the window's
// kind (a tool window for a floater, an application-modal dialog, a sheet modal to its
// parent, a frameless pop-up). Its paint event wraps the QPainter in a CQtDrawPort and
// has the window draw its pane tree for the update rectangle; its mouse, key, wheel,
// activation and close events become event records handed to the window, each under
// UEntryGuard. Controls' widgets are its children.
class CQtWindowHost : public IWindowHost
{
public:
    CQtWindowHost(LWindow& window, const SWindowInfo& info);
    ~CQtWindowHost() override;

    void Show() override;
    void Hide() override;
    bool IsShown() const override;
    void Select() override;
    void SelectFromBackground() override;
    void SetTitle(const std::string& macRomanTitle) override;
    void SetModifiedMark(bool modified) override;
    SRect32 GetGlobalBounds() const override;
    void SetGlobalBounds(const SRect32& globalContent) override;
    SRect32 GetFrameWidths() const override;
    void InvalPortRect(const SRect32& portRect) override;
    void UpdatePort() override;
    void CaptureMouse(bool capture) override;
    void* GetNativeHandle() const override;

    QWidget* GetWidget() const;
    // Puts a menu bar (a QMenuBar) on top of the window's content, which keeps its global
    // place and size; the window owns the bar from then on. Null takes the bar off again.
    void SetMenuBar(QWidget* menuBar);
    // Paint events handled so far (tests count them).
    std::int32_t GetPaintCount() const;

    // The host of a widget (a window's widget or any of its children), or null.
    static CQtWindowHost* FromWidget(const QWidget* widget);
    // When no window of ours has the window system's focus, the window the program holds
    // active asks for it. A window that had it and went may leave it nowhere (on X without
    // a window manager it falls to the screen, and keys reach no window until a click).
    static void RestoreFocus();
    // Watches, while it lives, for dialogs that go (a dialog window of ours, an alert, a file
    // or colour chooser, a print dialog), however they close: then the modal dialog still
    // shown, else the window the program holds active, asks for the focus, even when Qt
    // names a window of ours as having it. The click that closed the dialog gave it the
    // focus first, which Qt may learn of only once the dialog is gone: the focus then fell to
    // the screen, and Qt, seeing no window of ours take it, reported the program inactive
    // (its palettes hid, its toolbar greyed) until the next click.
    static std::unique_ptr<QObject> WatchDialogs();
    // The frontmost modal dialog shown, Qt's (an alert, a chooser) or ours; null when there is
    // none.
    static QWidget* ModalDialog();
    // The window that takes the keys once a dialog has gone: the modal dialog still shown,
    // else the window the program holds active; null when there is none.
    static QWidget* WindowForKeysAfterDialog();

private:
    class CWidget;
    std::unique_ptr<CWidget> mWidget;
};
