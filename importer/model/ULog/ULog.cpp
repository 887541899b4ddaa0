/*
 * Discards every message: the bodies are empty, so nothing gets formatted.
 */
#include "importer/model/ULog/ULog.h"

void ULog::Warn(const char*, ...)
{
}

void ULog::Info(const char*, ...)
{
}

void ULog::Debug(const char*, ...)
{
}
