#include "ui/toolkit/drawing/CPictCreator.h"

#include "foundation/CErr/CErr.h"

CPictCreator::CPictCreator(const SRect32& frame, double resolution) : mFrame(frame), mResolution(resolution)
{
}

CPictCreator::~CPictCreator()
{
    if (mRecording) {
        UDrawPort::SetCurrent(mSavedPort);
    }
}

void CPictCreator::BeginPICT()
{
    mSavedPort = UDrawPort::Current();
    if (mSavedPort != nullptr) {
        mSavedClip = mSavedPort->GetClipRect();
    }
    mPicture = std::make_unique<CRecordingDrawPort>(mFrame);
    CErr::CheckNull(mPicture.get(), __PRETTY_FUNCTION__, "OpenCPicture() failed");
    mPicture->SetClipRect(mFrame);
    UDrawPort::SetCurrent(mPicture.get());
    mRecording = true;
}

void CPictCreator::FinishPICT()
{
    CErr::CheckNull(mRecording ? mPicture.get() : nullptr, __PRETTY_FUNCTION__, "PicHandle not yet opened");
    if (!mRecording) {
        return;
    }
    mRecording = false;
    UDrawPort::SetCurrent(mSavedPort);
    if (mSavedPort != nullptr) {
        mSavedPort->SetClipRect(mSavedClip);
    }
}
