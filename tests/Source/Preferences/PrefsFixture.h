#pragma once

// A test of the layout planner's preferences: an empty preferences store, no older
// preferences file, the English texts and a clean alert record; the store is emptied again
// afterwards, so no test leaves preferences to the next.
#include "Source/Preferences/CQVLegacyPrefsImporter.h"
#include "Source/Preferences/CQVPrefs.h"
#include "platform/system/CPreferencesStore.h"
#include "platform/system/Program.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/CEnglishTexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

class PrefsFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        Clean();
        mTexts.emplace();
        ASSERT_TRUE(mTexts->Loaded());
        CServiceRecorder::Instance().Clear();
    }
    void TearDown() override
    {
        mTexts.reset();
        Clean();
    }

    static const std::string& Domain() { return Program::Identity().identifier; }

    static void Clean()
    {
        CPreferencesStore::DiscardPendingWrites();
        std::error_code error;
        std::filesystem::remove(CPreferencesStore::DomainFile(Domain(), false), error);
        std::filesystem::remove(CQVLegacyPrefsImporter::File(), error);
    }

    static std::string StoreText()
    {
        std::ifstream in(CPreferencesStore::DomainFile(Domain(), false), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::vector<CServiceRecorder::Entry> Alerts() { return CServiceRecorder::Instance().EntriesOf("alert"); }

    std::optional<CEnglishTexts> mTexts;
};
