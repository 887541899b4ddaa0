#pragma once

#include "platform/framework/IDragFeedback.h"

#include <memory>

class QWidget;

// A drag of our own on the window system: the drag's image, translucent, in a frameless
// window of its own that follows the drag's mouse (after the drag's input hook, so the
// image sits where a snapped drop will put it) and never takes the mouse or the keyboard;
// while the drag runs, Escape anywhere in the program breaks it off. Needs a QApplication.
class CQtDragFeedback : public IDragFeedback
{
public:
    CQtDragFeedback();
    ~CQtDragFeedback() override;

    void DragStarted(LDragTask& drag) override;
    void DragMoved(LDragTask& drag) override;
    void DragEnded(LDragTask& drag) override;

    // The window of the image (tests look at it); hidden while no drag shows one.
    QWidget* GetImageWindow() const;

    // How opaque the image is drawn.
    static constexpr double kOpacity = 0.65;

private:
    class CImageWindow;
    class CEscapeWatcher;
    std::unique_ptr<CImageWindow> mWindow;
    std::unique_ptr<CEscapeWatcher> mWatcher;
};
