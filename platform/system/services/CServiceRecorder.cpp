#include "platform/system/services/CServiceRecorder.h"

#include "platform/framework/TNeverDestroyed.h"

CServiceRecorder& CServiceRecorder::Instance()
{
    // Never destroyed: the headless services record what is reported while the program ends.
    static TNeverDestroyed<CServiceRecorder> recorder;
    return *recorder;
}

void CServiceRecorder::Record(Entry entry)
{
    std::lock_guard lock(mMutex);
    mEntries.push_back(std::move(entry));
}

std::vector<CServiceRecorder::Entry> CServiceRecorder::Entries() const
{
    std::lock_guard lock(mMutex);
    return mEntries;
}

std::vector<CServiceRecorder::Entry> CServiceRecorder::EntriesOf(const std::string& service) const
{
    std::lock_guard lock(mMutex);
    std::vector<Entry> found;
    for (const Entry& e : mEntries) {
        if (e.service == service) {
            found.push_back(e);
        }
    }
    return found;
}

void CServiceRecorder::Clear()
{
    std::lock_guard lock(mMutex);
    mEntries.clear();
    mAnswers.clear();
    mChosenFiles.clear();
}

void CServiceRecorder::QueueAnswer(bool answer)
{
    std::lock_guard lock(mMutex);
    mAnswers.push_back(answer);
}

bool CServiceRecorder::TakeAnswer()
{
    std::lock_guard lock(mMutex);
    if (mAnswers.empty()) {
        return false;
    }
    bool answer = mAnswers.front();
    mAnswers.pop_front();
    return answer;
}

void CServiceRecorder::QueueChosenFile(const std::filesystem::path& file, int formatIndex)
{
    std::lock_guard lock(mMutex);
    mChosenFiles.emplace_back(file, formatIndex);
}

std::optional<std::pair<std::filesystem::path, int>> CServiceRecorder::TakeChosenFile()
{
    std::lock_guard lock(mMutex);
    if (mChosenFiles.empty() || mChosenFiles.front().first.empty()) {
        if (!mChosenFiles.empty()) {
            mChosenFiles.pop_front();
        }
        return std::nullopt;
    }
    auto chosen = mChosenFiles.front();
    mChosenFiles.pop_front();
    return chosen;
}
