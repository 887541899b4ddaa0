#pragma once

// The library dialogs' tests: real windows made from the editor's layout file with the texts
// of en.kbe, a scripted user, the headless recorders for alerts, file choosers and the
// clipboard, the editor's shared state with a library of its own, and a library host that
// counts what the commands asked of the main window.
#include "kitbench/KitbenchClasses.h"
#include "support/DialogScripting.h"
#include "support/ElementBuilders.h"
#include "support/TestHome.h"
#include "support/WindowFixture.h"

#include "Source/TrackLibraries/CRailSet.h"
#include "editor/dialogs/Comparison/CCompDBC.h"
#include "editor/dialogs/Comparison/CRailsetComparison.h"
#include "editor/dialogs/Library/IKBELibraryHost.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/CKBEPrefs.h"
#include "editor/model/UKBEClipboard.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LApplication.h"
#include "platform/framework/UReanimator.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/services/CServiceRecorder.h"
#include "platform/system/services/IAlertService.h"
#include "platform/system/services/IClipboard.h"

#include <memory>
#include <string>
#include <vector>

// Counts the main window's work the commands asked for.
class CCountingLibraryHost : public IKBELibraryHost
{
public:
    void UpdateAllDisplays() override { ++updates; }
    void ComputeListZoom() override { ++listZooms; }
    void SelectElement(CCompositeItemGeometry* element) override
    {
        ++selections;
        IKBELibraryHost::SelectElement(element);
    }
    bool ComponentHasTarget() const override { return componentTarget; }

    int updates = 0;
    int listZooms = 0;
    int selections = 0;
    bool componentTarget = false;
};

class CLibraryDialogFixture : public TKitbenchClasses<TDialogScripting<CWindowFixture>>
{
protected:
    void SetUp() override
    {
        TKitbenchClasses::SetUp();
        auto texts = std::make_shared<CLanguageResources>();
        ASSERT_TRUE(texts->Load(Program::BundleDir() / "Language Support" / LanguageFile()));
        CLanguageResources::SetCurrent(texts);
        CLayoutResources::SError error;
        auto layouts =
            CLayoutResources::ReadFile(Program::BundleDir() / "Language Support" / "layouts.kbe", *texts, &error);
        ASSERT_TRUE(layouts) << CLayoutResources::Describe("layouts.kbe", error);
        UReanimator::SetResources(layouts);

        mQtAlerts = &AlertService::Get();
        AlertService::Install(&AlertService::DefaultInstance());
        mQtClipboard = &Clipboard::Get();
        Clipboard::Install(&mClipboard);
        CServiceRecorder::Instance().Clear();

        CGlobalEdData::Reset();
        mPrefs = std::make_unique<CKBEPrefs>();
        CGlobalEdData::gdPrefs = mPrefs.get();
        CRailsetComparison::Instance().Reset();
        KBELibraryHost::Install(&mHost);
        mApplication = std::make_unique<LApplication>();
        LCommander::SwitchTarget(mApplication.get());
        StartScript();
    }

    void TearDown() override
    {
        EndScript();
        mApplication.reset();
        KBELibraryHost::Install(nullptr);
        CGlobalEdData::Reset();
        mLibrary.reset();
        mPrefs.reset();
        Clipboard::Install(mQtClipboard);
        AlertService::Install(mQtAlerts);
        TKitbenchClasses::TearDown();
    }

    // The texts the windows show.
    virtual const char* LanguageFile() const { return "en.kbe"; }

    // An open library of the given file (not yet written) with the elements.
    CRailSet& OpenLibrary(const std::string& fileName,
                          std::vector<std::unique_ptr<CCompositeItemGeometry>> elements = {})
    {
        mLibrary = std::make_unique<CRailSet>(mFolder / fileName);
        for (auto& element : elements) {
            mLibrary->GetElements().push_back(std::move(element));
        }
        CGlobalEdData::gdRailSet = mLibrary.get();
        return *mLibrary;
    }

    // The open library written to its file.
    void SaveLibrary() { ASSERT_TRUE(mLibrary->Save()); }
    // The open library written and read back, as a library opened from its file.
    void SaveAndReopenLibrary()
    {
        SaveLibrary();
        const std::filesystem::path file = mLibrary->GetFile();
        CGlobalEdData::gdRailSet = nullptr;
        mLibrary = std::make_unique<CRailSet>(file);
        ASSERT_EQ(mLibrary->Load(), CRailSet::kLoadOK);
        CGlobalEdData::gdRailSet = mLibrary.get();
    }

    // Title and text of every alert so far, "title|text" (UTF-8).
    static std::vector<std::string> Alerts()
    {
        std::vector<std::string> out;
        for (const auto& e : CServiceRecorder::Instance().EntriesOf("alert")) {
            out.push_back(e.title + "|" + e.text);
        }
        return out;
    }
    // An item of the loaded texts as the user sees it; with values, formatted.
    template <class... Values> static std::string Text(int list, int item, Values... values)
    {
        return MacRoman::ToUtf8(VKUStr::FormatIndString(list, item, values...));
    }
    static std::string Alert(int title, int text) { return Text(300, title) + "|" + Text(300, text); }
    // Every element's clipboard record, one after the other: equal bytes, equal library.
    static std::vector<std::uint8_t> LibraryBytes(const CRailSet& library)
    {
        std::vector<std::uint8_t> bytes;
        for (const auto& e : library.GetElements()) {
            const auto record = UKBEClipboard::ElementRecord(*e);
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        return bytes;
    }
    static void ChooseFile(const std::filesystem::path& file) { CServiceRecorder::Instance().QueueChosenFile(file); }

    CTempFolder mFolder;
    CCountingLibraryHost mHost;
    std::unique_ptr<CKBEPrefs> mPrefs;
    std::unique_ptr<CRailSet> mLibrary;
    std::unique_ptr<LApplication> mApplication;
    CHeadlessClipboard mClipboard;

private:
    IAlertService* mQtAlerts = nullptr;
    IClipboard* mQtClipboard = nullptr;
};
