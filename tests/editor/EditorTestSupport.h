#pragma once

#include "editor/model/CGlobalEdData.h"
#include "editor/model/KBEProgram.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/Program.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The editor's tests run as the editor: its identity, its test texts, a clean shared state
// and an empty service recorder.
class EditorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mSavedIdentity = Program::Identity();
        Program::SetIdentity(KBEProgram::Identity());
        ASSERT_TRUE(VKUStr::LoadLanguageResources(TestDataPath("language/kitbench.kbe")));
        CGlobalEdData::Reset();
        CServiceRecorder::Instance().Clear();
    }
    void TearDown() override
    {
        CGlobalEdData::Reset();
        Program::SetIdentity(mSavedIdentity);
    }

    // Title and text of every alert shown so far, "title|text".
    static std::vector<std::string> Alerts()
    {
        std::vector<std::string> out;
        for (const auto& e : CServiceRecorder::Instance().EntriesOf("alert")) {
            out.push_back(e.title + "|" + e.text);
        }
        return out;
    }

private:
    ProgramIdentity mSavedIdentity;
};
