#pragma once

#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the headless services were asked to do, in order, so tests can read it;
// also the answers tests queue for questions a headless run cannot ask a user.
class CServiceRecorder
{
public:
    struct Entry
    {
        std::string service; // "alert", "ask", "url", ...
        std::string kind;    // e.g. the alert level
        std::string title;
        std::string text;
    };

    static CServiceRecorder& Instance();

    void Record(Entry entry);
    std::vector<Entry> Entries() const;
    std::vector<Entry> EntriesOf(const std::string& service) const;
    void Clear();

    // Answers for yes/no questions, taken front first; without one the answer is no.
    void QueueAnswer(bool answer);
    bool TakeAnswer();

    // Answers for file dialogs, taken front first: a file (with the chosen format's index
    // for a save dialog), or an empty path for Cancel. Without one the dialog is cancelled.
    void QueueChosenFile(const std::filesystem::path& file, int formatIndex = -1);
    std::optional<std::pair<std::filesystem::path, int>> TakeChosenFile();

private:
    mutable std::mutex mMutex;
    std::vector<Entry> mEntries;
    std::deque<bool> mAnswers;
    std::deque<std::pair<std::filesystem::path, int>> mChosenFiles;
};
