#pragma once

#include <string>

// At start-up: when an error log is left from an earlier run, offers to mail it to the
// support address, and removes it.
class CErrorLogManager
{
public:
    // Notes whether the error log exists and can be read.
    CErrorLogManager();
    virtual ~CErrorLogManager() = default;

    // When the log exists, asks the question (UTF-8 title and text); on OK opens a mail of
    // the log to the address and deletes the log.
    void OfferToSendErrorLog(const std::string& address, const std::string& title, const std::string& question);
    // Deletes the log when it exists; failures are silent.
    void DeleteErrorLog();

    // Opens a new message to the address with the log as its body.
    void MailErrorLog(const std::string& address);
    // The mailto: URL of that message. Address, subject and body are percent-encoded in
    // full, so nothing in the log can add recipients or fields.
    static std::string BuildMailURL(const std::string& address);
    // The mail's text: a header naming the program and the log, then the log's first lines
    // (until the text passes 3999 characters, never past 4095), every "&" made "^". Empty
    // when the log cannot be read or is empty.
    static std::string BuildReportBody();
    // The bundle's name and version ("Quorvel 3.0.0"), or its identifier alone when it has
    // no version; UTF-8.
    static std::string GetAppNameAndVersion();

private:
    bool mErrorLogExists = false;
};
