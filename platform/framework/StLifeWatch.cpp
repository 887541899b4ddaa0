#include "platform/framework/StLifeWatch.h"

LLifeWatched::~LLifeWatched()
{
    for (StLifeWatch* watch = mWatches; watch != nullptr; watch = watch->mNext) {
        watch->mObject = nullptr;
    }
}

StLifeWatch::StLifeWatch(const LLifeWatched& object) : mObject(&object), mNext(object.mWatches)
{
    object.mWatches = this;
}

StLifeWatch::~StLifeWatch()
{
    if (mObject == nullptr) {
        return;
    }
    for (StLifeWatch** link = &mObject->mWatches; *link != nullptr; link = &(*link)->mNext) {
        if (*link == this) {
            *link = mNext;
            return;
        }
    }
}
