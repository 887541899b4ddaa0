#pragma once

#include <pthread.h>
#include <string>

// A named lock over a POSIX mutex with default attributes. The name is kept for whoever
// looks at the object; it plays no part in locking.
class CMutexLock
{
public:
    explicit CMutexLock(std::string name);
    ~CMutexLock();
    CMutexLock(const CMutexLock&) = delete;
    CMutexLock& operator=(const CMutexLock&) = delete;

    void Lock();
    void Unlock();
    // True when the lock was free and is now held; false, without waiting, when it is held
    // already, by this thread too.
    bool TryLock();

    const std::string& GetName() const { return mName; }

private:
    pthread_mutex_t mMutex;
    std::string mName;
};
