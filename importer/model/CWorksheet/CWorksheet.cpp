/*
 * Loads one layout through the model's own reader and turns the group numbers it leaves behind
 * into linked group objects. Load swaps the process-wide alert service and error log for quiet
 * ones, opens the file, passes it to the reader with the wrapped document, and maps the reader's
 * report to a result code. Groups are rebuilt only after a complete read, because their records
 * refer to elements by index. The accessors simply forward to the wrapped document.
 */
#include "importer/model/CWorksheet/CWorksheet.h"

#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CLayoutFile.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"
#include "importer/model/LocalizationStub/LocalizationStub.h"
#include "importer/model/ULog/ULog.h"
#include "platform/framework/URegularFile.h"
#include "platform/system/services/IAlertService.h"

#include <cstdio>

namespace
{
// A reader of layouts has no user: alerts go to the log, and error reports to a log of the
// importer's own, never to the planner's, which the planner offers to mail (a damaged file
// the user never opened does not belong there).
class StQuietReports : public IAlertService
{
public:
    // The initializers save the current service and log settings before the body replaces them.
    StQuietReports() : mPreviousAlerts(&AlertService::Get()), mPreviousLog(CErr::GetLogConfiguration())
    {
        AlertService::Install(this);
        CErr::SetLogConfiguration({"QVLayoutSpotlightPlugin", ""});
    }
    ~StQuietReports() override
    {
        CErr::SetLogConfiguration(mPreviousLog);
        IAlertService* headless = &AlertService::DefaultInstance();
        // A previous service that is the default instance is put back as null, any other by its
        // own address.
        AlertService::Install(mPreviousAlerts == headless ? nullptr : mPreviousAlerts);
    }
    StQuietReports(const StQuietReports&) = delete;
    StQuietReports& operator=(const StQuietReports&) = delete;

    void ShowAlert(EAlertLevel, const std::string& title, const std::string& message) override
    {
        ULog::Warn("%s: %s", title.c_str(), message.c_str());
    }
    // With nobody to answer, every question counts as declined.
    bool AskOKCancel(const std::string&, const std::string&) override { return false; }
    bool AskWithButtons(const std::string&, const std::string&, const std::string&, const std::string&) override
    {
        return false;
    }

private:
    IAlertService* mPreviousAlerts;
    CErr::tLogConfiguration mPreviousLog;
};
} // namespace

namespace Importer
{
CWorksheet::CWorksheet() : mDocument(std::make_unique<::CWorksheet>())
{
    // The importer has no language file: its first layer is named by the text's key.
    if (CLayer* first = mDocument->GetLayerList()->GetLayerAtIndex(0)) {
        first->SetName(LocalizationStub::ResStrSprintf("LocalizedLayerName").c_str());
    }
}

// Defined here because deleting the document needs the complete type, which the header only
// declares.
CWorksheet::~CWorksheet() = default;

tLoadResult CWorksheet::Load(const std::filesystem::path& path)
{
    // Declared first, so the quiet services cover the whole read and are undone on every return
    // path.
    StQuietReports quiet;
    URegularFile::EOpened opened = URegularFile::EOpened::kOpened;
    std::error_code error;
    std::FILE* file = URegularFile::OpenForReading(path, opened, error);
    if (!file) {
        ULog::Info("%s: cannot open '%s'", __PRETTY_FUNCTION__, path.c_str());
        return kLoadCannotOpen;
    }
    CLayoutFile::SReadReport report;
    // The untagged formats carry nothing worth indexing: they are not imported.
    CLayoutFile::Read(file, *mDocument, report, nullptr, CLayoutFile::kFirstTaggedVersion);
    // Closed before the outcome is examined, so none of the returns below leaves the file open.
    std::fclose(file);

    switch (report.outcome) {
    case CLayoutFile::EOutcome::kNotALayout:
        return kLoadNotALayout;
    case CLayoutFile::EOutcome::kRefused:
        return kLoadOldFormat;
    case CLayoutFile::EOutcome::kDamaged:
        ULog::Warn("%s: '%s' is damaged after %d of %d elements: %s", __PRETTY_FUNCTION__, path.c_str(), report.read,
                   report.announced, report.detail.c_str());
        // Damage after the settings were read counts against the elements, earlier damage against
        // the settings.
        return report.settingsRead ? kLoadBadElements : kLoadBadSettings;
    case CLayoutFile::EOutcome::kRead:
        break;
    }
    RebuildGroups();
    return kLoadOK;
}

// The vector starts with the number of groups; each group then gives its parent, a count and
// element indices, a count and group indices. So {2, -1, 1, 0, 1, 1, 0, 1, 3, 0} is group 0
// without a parent, holding element 0 and group 1, then group 1 with parent 0, holding element 3.
void CWorksheet::RebuildGroups()
{
    // The reader has checked the vector against the elements: every index lies in range.
    std::vector<int> ints;
    mDocument->SerializeGroups(ints);
    const std::vector<CDDItem*>& elements = mDocument->GetElements();
    const int count = ints.empty() ? 0 : ints[0];
    for (int g = 0; g < count; ++g) {
        // All groups must exist before any is filled, since a record may name a group that comes
        // later.
        mGroups.push_back(mGroupsManager.CreateGroup());
    }
    std::size_t p = 1;
    for (int g = 0; g < count; ++g) {
        TGroup& group = *mGroups[static_cast<std::size_t>(g)];
        const int parent = ints[p++];
        for (int n = ints[p++]; n > 0; --n) {
            group.AddMember(elements[static_cast<std::size_t>(ints[p++])]->GetElement());
        }
        for (int n = ints[p++]; n > 0; --n) {
            group.AddMember(mGroups[static_cast<std::size_t>(ints[p++])].get());
        }
        // A negative parent marks a group at the top level.
        if (parent >= 0) {
            group.SetParentGroup(mGroups[static_cast<std::size_t>(parent)].get());
        }
    }
}

const std::string& CWorksheet::GetAuthor() const
{
    return mDocument->GetAuthor();
}

const std::string& CWorksheet::GetDesc() const
{
    return mDocument->GetDesc();
}

const std::string& CWorksheet::GetRevision() const
{
    return mDocument->GetRevision();
}

CLayerList* CWorksheet::GetLayerList() const
{
    return mDocument->GetLayerList();
}

const std::vector<CDDItem*>& CWorksheet::GetElements() const
{
    return mDocument->GetElements();
}
} // namespace Importer
