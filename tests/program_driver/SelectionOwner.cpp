#include "program_driver/SelectionOwner.h"

#include "support/TestDeadlines.h"

#include <QBuffer>
#include <QImage>

// gtest before Xlib: Xlib's macros (None, Bool, Status) would break gtest's own names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

struct CSelectionOwner::SX
{
    Display* display = nullptr;
    Window window = 0;
    Atom clipboard = 0;
    Atom targets = 0;
    Atom timestamp = 0;
    Atom stamp = 0;
    // When the selections were last taken or given up (the server's time).
    Time taken = CurrentTime;
};

CSelectionOwner::Offer CSelectionOwner::Text(const std::string& utf8)
{
    return {{"UTF8_STRING", utf8}, {"text/plain;charset=utf-8", utf8}, {"text/plain", utf8}};
}

CSelectionOwner::Offer CSelectionOwner::Picture()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {{"image/png", bytes.toStdString()}};
}

CSelectionOwner::Offer CSelectionOwner::UnknownType()
{
    return {{"application/x-unknown-to-this-program", std::string("\x00\x01\x02\x03", 4)}};
}

CSelectionOwner::CSelectionOwner() : mX(std::make_unique<SX>())
{
    mX->display = XOpenDisplay(nullptr);
    if (mX->display == nullptr) {
        ADD_FAILURE() << "no X display for the selections";
        return;
    }
    Display* display = mX->display;
    mX->window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // Its property changes tell the server's time.
    XSelectInput(display, mX->window, PropertyChangeMask);
    mX->clipboard = XInternAtom(display, "CLIPBOARD", False);
    mX->targets = XInternAtom(display, "TARGETS", False);
    mX->timestamp = XInternAtom(display, "TIMESTAMP", False);
    mX->stamp = XInternAtom(display, "QV_SELECTION_OWNER_STAMP", False);
    XSync(display, False);
    mThread = std::thread([this] { Run(); });
}

CSelectionOwner::~CSelectionOwner()
{
    if (mThread.joinable()) {
        Hold(std::nullopt);
        {
            std::lock_guard lock(mMutex);
            mStop = true;
        }
        mThread.join();
    }
    if (mX->display != nullptr) {
        XDestroyWindow(mX->display, mX->window);
        XCloseDisplay(mX->display);
    }
}

bool CSelectionOwner::Hold(const std::optional<Offer>& offer)
{
    if (!mThread.joinable()) {
        return false;
    }
    std::unique_lock lock(mMutex);
    mHeld.reset();
    mWanted = offer;
    mChanged.wait_for(lock, Scaled(kTestPatience), [this] { return mHeld.has_value(); });
    return mHeld.value_or(false);
}

void CSelectionOwner::Run()
{
    Display* display = mX->display;
    const Window window = mX->window;
    const Atom selections[] = {mX->clipboard, XA_PRIMARY};
    std::optional<Offer> offer;
    std::vector<std::pair<Atom, const std::string*>> types;
    for (;;) {
        std::optional<std::optional<Offer>> wanted;
        {
            std::lock_guard lock(mMutex);
            if (mStop) {
                return;
            }
            wanted = std::exchange(mWanted, std::nullopt);
        }
        if (wanted) {
            offer = std::move(*wanted);
            types.clear();
            if (offer) {
                for (const auto& [name, bytes] : *offer) {
                    types.emplace_back(XInternAtom(display, name.c_str(), False), &bytes);
                }
            }
            // Taken at the server's time now (ICCCM: never at CurrentTime): an empty append
            // to a property of our own reports it.
            XChangeProperty(display, window, mX->stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
            XEvent changed;
            XWindowEvent(display, window, PropertyChangeMask, &changed);
            mX->taken = changed.xproperty.time;
            const Window owner = offer ? window : None;
            bool held = true;
            for (Atom selection : selections) {
                XSetSelectionOwner(display, selection, owner, mX->taken);
                held = held && XGetSelectionOwner(display, selection) == owner;
            }
            std::lock_guard lock(mMutex);
            mHeld = held;
            mChanged.notify_all();
        }
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != SelectionRequest) {
                continue;
            }
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.display = display;
            reply.xselection.requestor = request.requestor;
            reply.xselection.selection = request.selection;
            reply.xselection.target = request.target;
            reply.xselection.time = request.time;
            reply.xselection.property = None;
            // An old client names no property: the target's name is the property then.
            const Atom property = request.property != None ? request.property : request.target;
            if (offer && request.owner == window) {
                if (request.target == mX->targets) {
                    std::vector<Atom> atoms{mX->targets, mX->timestamp};
                    for (const auto& type : types) {
                        atoms.push_back(type.first);
                    }
                    XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(atoms.data()), int(atoms.size()));
                    reply.xselection.property = property;
                } else if (request.target == mX->timestamp) {
                    const long time = long(mX->taken);
                    XChangeProperty(display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(&time), 1);
                    reply.xselection.property = property;
                } else {
                    for (const auto& [type, bytes] : types) {
                        if (type == request.target) {
                            XChangeProperty(display, request.requestor, property, type, 8, PropModeReplace,
                                            reinterpret_cast<const unsigned char*>(bytes->data()), int(bytes->size()));
                            reply.xselection.property = property;
                        }
                    }
                }
            }
            XSendEvent(display, request.requestor, False, NoEventMask, &reply);
            XFlush(display);
        }
        // Wakes for the server's next event, or for the next request of the test.
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 10);
    }
}
