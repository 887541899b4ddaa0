#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class LDragTask;
class QDropEvent;
class QWidget;

// Files dropped on our windows by other programs: the window system's drag events at a
// window's widget become a drag of files (LDragTask::MakeFileDrag, each file typed by its
// magic bytes) that moves over the window's drop targets and is dropped on them as our own
// drags are. Only local files come through; any other data is refused. Installed on the
// application (it watches every window's widget), which must accept drops.
class CQtDragReceiver : public QObject
{
public:
    CQtDragReceiver();
    ~CQtDragReceiver() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Enter(QWidget& widget, QDropEvent& event);
    void Move(QWidget& widget, QDropEvent& event);
    void Drop(QWidget& widget, QDropEvent& event);
    void Leave();

    std::unique_ptr<LDragTask> mDrag;
    QPointer<QWidget> mWidget;
};
