#pragma once

#include "support/ProgramLayouts.h"
#include "ui/canvas/ToolsFixture.h"

#include "Source/Layers/CLayerList.h"
#include "app/AppQuorvel.h"
#include "app/Dialogs/CSnapRegionPane.h"
#include "output/Print/CPixelSizePane.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/LUndoer.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/Program.h"
#include "platform/system/services/IAlertService.h"

#include <memory>

// The tools fixture with the application object as the application, an undoer on it, the
// program's layouts at hand and the worksheet's canvas in a worksheet window 1000.
class CAppFixture : public TToolsFixture<AppQuorvel>
{
protected:
    void SetUp() override
    {
        TToolsFixture<AppQuorvel>::SetUp();
        ASSERT_TRUE(UseProgramLayouts());
        // The preferences' own preview and the dialogs' size picture in place of their stand-ins.
        CSnapRegionPane::RegisterClass();
        CPixelSizePane::RegisterClass();
        mApplication->AddAttachment(&mUndoer);
        // Questions are answered from the recorder's queue.
        mQtAlerts = &AlertService::Get();
        AlertService::Install(&AlertService::DefaultInstance());
        LCommander::SwitchTarget(mApplication.get());
        // The fixture stands in for the start-up: commands and their status answer.
        mApplication->SetStarted();
    }

    void TearDown() override
    {
        AlertService::Install(mQtAlerts);
        mApplication->RemoveAttachment(&mUndoer);
        UReanimator::SetResources(nullptr);
        URegistrar::Reset();
        TToolsFixture<AppQuorvel>::TearDown();
    }

    AppQuorvel& App() { return *mApplication; }
    CLayerList& Layers() { return *Worksheet().GetLayerList(); }

    std::vector<std::string> LayerNames()
    {
        std::vector<std::string> names;
        for (const auto& layer : Layers().GetLayers()) {
            names.push_back(layer->GetName());
        }
        return names;
    }

    bool Enabled(CommandT command)
    {
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        std::string name;
        App().FindCommandStatus(command, enabled, usesMark, mark, name);
        return enabled;
    }

    static std::vector<CServiceRecorder::Entry> Questions() { return CServiceRecorder::Instance().EntriesOf("ask"); }

    LUndoer mUndoer;
    IAlertService* mQtAlerts = nullptr;
};
