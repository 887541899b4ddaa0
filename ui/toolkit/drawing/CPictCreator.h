#pragma once

#include "platform/framework/CRecordingDrawPort.h"
#include "platform/framework/FrameworkTypes.h"

#include <memory>

// Records what is drawn between BeginPICT and FinishPICT into a picture of our own (the
// drawing calls, replayed into any port later, e.g. scaled for a printer of the given
// resolution), clipped to the frame.
class CPictCreator
{
public:
    // resolution in dots per inch (72: one point a pixel).
    CPictCreator(const SRect32& frame, double resolution);
    ~CPictCreator();
    CPictCreator(const CPictCreator&) = delete;
    CPictCreator& operator=(const CPictCreator&) = delete;

    // The recording becomes the current port, clipped to the frame.
    void BeginPICT();
    // Ends the recording and brings the port before back; without a recording under way the
    // program ends ("PicHandle not yet opened").
    void FinishPICT();

    // The picture: null until a recording started.
    const CRecordingDrawPort* GetPicture() const { return mPicture.get(); }
    const SRect32& GetFrame() const { return mFrame; }
    double GetResolution() const { return mResolution; }

private:
    SRect32 mFrame;
    double mResolution;
    std::unique_ptr<CRecordingDrawPort> mPicture;
    bool mRecording = false;
    IDrawPort* mSavedPort = nullptr;
    SRect32 mSavedClip{};
};
