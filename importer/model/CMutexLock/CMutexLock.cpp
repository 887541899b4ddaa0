/*
 * Holds one POSIX mutex for the object's lifetime; it must be unlocked when the destructor runs,
 * and its holder must not call Lock again.
 */
#include "importer/model/CMutexLock/CMutexLock.h"

#include <utility>

CMutexLock::CMutexLock(std::string name) : mName(std::move(name))
{
    pthread_mutex_init(&mMutex, nullptr);
}

CMutexLock::~CMutexLock()
{
    pthread_mutex_destroy(&mMutex);
}

void CMutexLock::Lock()
{
    pthread_mutex_lock(&mMutex);
}

void CMutexLock::Unlock()
{
    pthread_mutex_unlock(&mMutex);
}

bool CMutexLock::TryLock()
{
    return pthread_mutex_trylock(&mMutex) == 0;
}
