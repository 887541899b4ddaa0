#pragma once

// The log of the importer's build of the model: inconsistencies and load problems go to
// Warn, progress to Info, diagnostic lines to Debug. A metadata importer has no one to tell,
// so the log writes nothing; callers rely on no effect.
class ULog
{
public:
    static void Warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
