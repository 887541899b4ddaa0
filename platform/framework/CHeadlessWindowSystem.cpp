#include "platform/framework/CHeadlessWindowSystem.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/URect32.h"

#include <algorithm>

namespace
{
constexpr SRect32 kTitleBar{22, 0, 0, 0};

SRect32 Union(const SRect32& a, const SRect32& b)
{
    if (a.IsEmpty()) {
        return b;
    }
    if (b.IsEmpty()) {
        return a;
    }
    return SRect32{std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
                   std::max(a.right, b.right)};
}
} // namespace

CHeadlessWindowHost::CHeadlessWindowHost(LWindow& window, const SRect32& globalBounds, const SRect32& frameWidths)
    : mWindow(window), mBounds(globalBounds), mFrameWidths(frameWidths)
{
}

void CHeadlessWindowHost::Select()
{
    ++mSelectCalls;
}

void CHeadlessWindowHost::SetGlobalBounds(const SRect32& globalContent)
{
    mBounds = globalContent;
}

void CHeadlessWindowHost::InvalPortRect(const SRect32& portRect)
{
    ++mInvalCalls;
    mInvalid = Union(mInvalid, portRect);
}

void CHeadlessWindowHost::UpdatePort()
{
    SRect32 invalid = mInvalid;
    mInvalid = SRect32{};
    if (!invalid.IsEmpty() && UDrawPort::Current() != nullptr) {
        mWindow.HandleUpdate(invalid);
    }
}

CHeadlessWindowSystem::CHeadlessWindowSystem()
{
    Reset();
}

std::unique_ptr<IWindowHost> CHeadlessWindowSystem::MakeHost(LWindow& window, const SWindowInfo& info)
{
    auto host = std::make_unique<CHeadlessWindowHost>(window, info.bounds, mFrameWidths);
    host->SetTitle(info.title);
    return host;
}

void CHeadlessWindowSystem::SetMouse(const SPoint32& globalPoint, bool buttonDown)
{
    mMouse = globalPoint;
    mButtonDown = buttonDown;
}

void CHeadlessWindowSystem::Reset()
{
    mScreens = {SScreenInfo{SRect32{0, 0, 1024, 1280}, SRect32{22, 0, 1024, 1280}}};
    mMouse = SPoint32{};
    mButtonDown = false;
    mModifiers = 0;
    mFrameWidths = kTitleBar;
    mBeeps = 0;
}
