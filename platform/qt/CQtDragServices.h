#pragma once

#include <memory>

class CQtClipboard;
class CQtDragFeedback;
class CQtDragReceiver;

// Installs for its lifetime the Qt side of drags, drops and the clipboard: the drag image
// and Escape watcher of our own drags, the receiver of files dropped by other programs, the
// data browser's widget and, outside tests (which install it themselves), the clipboard on
// the window system's. Made once the QApplication and the control factory exist.
class CQtDragServices
{
public:
    explicit CQtDragServices(bool testMode);
    ~CQtDragServices();
    CQtDragServices(const CQtDragServices&) = delete;
    CQtDragServices& operator=(const CQtDragServices&) = delete;

private:
    std::unique_ptr<CQtDragFeedback> mFeedback;
    std::unique_ptr<CQtDragReceiver> mReceiver;
    std::unique_ptr<CQtClipboard> mClipboard;
};
