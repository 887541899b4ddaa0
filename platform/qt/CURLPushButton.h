#pragma once

#include "platform/framework/LPushButton.h"

#include <QPointer>

#include <memory>
#include <string>

class QMimeData;
class QWidget;

// A push button that keeps a web address (at most 255 characters) and opens it when clicked,
// through the URL opener service. Only web addresses (http, https) are opened: the address may
// come from a file, and another scheme could start a program or read a local file.
//
// The address can also be dragged out of the button, to a browser, the desktop or a text: a
// press that moves past the window system's drag distance starts a drag carrying it as a URL
// and as text, and the release after it opens nothing.
class CURLPushButton : public LPushButton
{
public:
    static constexpr std::size_t kMaxURLLength = 255;

    CURLPushButton(const SPaneInfo& paneInfo, const SPushButtonInfo& info, const std::string& url = std::string());
    ~CURLPushButton() override;

    // Keeps the first 255 characters.
    void SetURL(const std::string& url);
    const std::string& GetURL() const { return mURL; }

    // Opens the kept address; false when it is no web address or the opener failed.
    bool OpenURL() const;

    // An http or https address (any case) with a host and no spaces or control characters.
    static bool IsWebAddress(const std::string& url);

    // What a drag of the button carries: the address as a URL and as text; null when the
    // kept address is no web address (nothing is offered then).
    std::unique_ptr<QMimeData> MakeDragData() const;

protected:
    void HotSpotResult(std::int16_t hotSpot) override;
    void ClickSelf(const SMouseDownEvent& mouseDown) override;
    void SuperViewChanged() override;

    // Lets the user carry the data from the button's widget; returns when the drag is over.
    virtual void DoURLDrag(QWidget& source, std::unique_ptr<QMimeData> data);

private:
    class CDragWatcher;

    // Watches the moves of the button's widget (made now when the window has not needed it
    // yet), once per widget.
    void WatchWidget();

    std::string mURL;
    // The press the widget is tracking (port coordinates), which may still become a drag.
    SPoint32 mPressPort{};
    bool mMayDrag = false;
    QPointer<CDragWatcher> mWatcher;
};
