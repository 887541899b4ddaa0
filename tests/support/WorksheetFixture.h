#pragma once

// A test with an open worksheet in the editing state, the English texts, the layout
// planner's layer-name resolver and an empty joint registry; alerts are read from the
// service recorder.
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CQVLayerNameResolver.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/IElementPaneCanvas.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "platform/framework/CSafeFileWriter.h"
#include "platform/framework/LView.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/CEnglishTexts.h"
#include "support/ElementBuilders.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class WorksheetFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        mTexts.emplace();
        ASSERT_TRUE(mTexts->Loaded());
        CLayer::ConfigureLayerNameResolver(&mResolver);
        CWSJointsManager::ResetForTesting();
        EData.ResetForTesting();
        EData.edWorksheet = std::make_unique<CWorksheet>();
        CServiceRecorder::Instance().Clear();
    }

    void TearDown() override
    {
        EData.ResetForTesting();
        CWSJointsManager::ResetForTesting();
        CLayer::ConfigureLayerNameResolver(nullptr);
        mTexts.reset();
        CSafeFileWriter::RedirectWritesForTesting({});
        ElementPaneCanvas::Install(nullptr);
    }

    static CWorksheet& Worksheet() { return *EData.edWorksheet; }

    // A pane of a copy of the element at (x, y), added to the open worksheet on top.
    static CDDItem* Add(const CCompositeItemGeometry& element, double x, double y)
    {
        return CDDItem::AddToWorksheet(std::make_unique<CDDItem>(nullptr, x, y, &element), CDDItem::kKeepOnTop, false,
                                       1);
    }

    // n circles of radius 10 on the open worksheet, 100 mm apart in a row from (100, 100),
    // none selected.
    static std::vector<CDDItem*> AddCircles(int n)
    {
        const auto circle = ElementBuilders::Circle(10.0);
        std::vector<CDDItem*> panes;
        for (int i = 0; i < n; ++i) {
            panes.push_back(Add(*circle, 100.0 + 100.0 * i, 100.0));
        }
        for (CDDItem* pane : panes) {
            pane->Deselect(1);
        }
        return panes;
    }

    // The selected flags of the panes, in order.
    static std::vector<bool> SelectionOf(const std::vector<CDDItem*>& panes)
    {
        std::vector<bool> selected;
        for (const CDDItem* pane : panes) {
            selected.push_back(pane->IsSelected());
        }
        return selected;
    }

    // All joints of the pane's element, owned by the pane.
    static std::vector<CJoint*> JointsOf(CDDItem* pane)
    {
        std::vector<CJoint*> joints;
        pane->GetJoints(joints, true);
        return joints;
    }

    static std::vector<CServiceRecorder::Entry> Alerts() { return CServiceRecorder::Instance().EntriesOf("alert"); }

    static std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file) { return ReadFileBytes(file); }

    static void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
    {
        WriteFileBytes(file, bytes);
    }

private:
    // Loaded in SetUp, after derived fixtures have set up what they need first.
    std::optional<CEnglishTexts> mTexts;
    CQVLayerNameResolver mResolver;
};

// The same with a canvas of 4000 by 4000 pixels in the editing state, at zoom 1: element
// panes are shown in it.
class CanvasWorksheetFixture : public WorksheetFixture
{
protected:
    void SetUp() override
    {
        WorksheetFixture::SetUp();
        mCanvas.ResizeFrameTo(4000, 4000, false);
        mCanvas.ResizeImageTo(4000, 4000, false);
        EData.edCanvas = &mCanvas;
        Worksheet().SetZoomFactor(1.0);
    }
    void TearDown() override
    {
        WorksheetFixture::TearDown();
        EData.edCanvas = nullptr;
    }

    LView mCanvas;
};
