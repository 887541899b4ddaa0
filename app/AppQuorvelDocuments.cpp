#include "app/AppQuorvel.h"

// Documents: new, open, save, revert, close; recent files; help-menu actions.

bool AppQuorvel::CloseWorksheetAsking(bool /*quitting*/)
{
    return false;
}

bool AppQuorvel::AskSaveChanges(bool /*quitting*/)
{
    return false;
}

void AppQuorvel::CloseWorksheet()
{
}

void AppQuorvel::NewWorksheet()
{
}

void AppQuorvel::OpenWorksheet(const std::filesystem::path* /*file*/)
{
}

void AppQuorvel::OpenLastWorksheet()
{
}

bool AppQuorvel::SaveWorksheet(const std::filesystem::path* /*file*/)
{
    return false;
}

bool AppQuorvel::SaveWorksheetAs()
{
    return false;
}

bool AppQuorvel::SaveOrSaveAs()
{
    return false;
}

void AppQuorvel::RevertWorksheet()
{
}

void AppQuorvel::SaveWorksheetPreview()
{
}

void AppQuorvel::UpdateWindowTitle()
{
}

void AppQuorvel::UpdateRecentMenu(bool /*addCurrentFile*/)
{
}

void AppQuorvel::DumpRailSetToSampleWorkseet(const std::filesystem::path* /*libraryFile*/)
{
}

void AppQuorvel::HandleHelpMenu_OpenManual()
{
}

void AppQuorvel::OpenURL(const char* /*url*/)
{
}

void AppQuorvel::SendMail()
{
}
