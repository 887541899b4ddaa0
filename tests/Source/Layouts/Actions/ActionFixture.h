#pragma once

// A small layout for the undoable actions, on a canvas at zoom 1: six elements on three
// layers and two nested groups, and an application commander with the undo attachment.
//
//   0 straight 100 mm (100, 100)   layer 1
//   1 flex track      (300, 100)   layer 1
//   2 circle r 10     (500, 500)   layer 2   inner group, in the outer group
//   3 rectangle 40x20 (600, 500)   layer 2   inner group
//   4 text "A"        (700, 700)   layer 3
//   5 triangle        (800, 800)   layer 2   outer group
#include "support/LayoutBytes.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/CIVA_InsertItemVec.h"
#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "platform/framework/LCommander.h"
#include "support/ElementBuilders.h"
#include "support/WorksheetFixture.h"

#include <string>

class ActionFixture : public CanvasWorksheetFixture
{
public:
    void SetUp() override
    {
        CanvasWorksheetFixture::SetUp();
        Build();
    }
    void TearDown() override
    {
        CQVUndoAttachment::DeleteInstance();
        CanvasWorksheetFixture::TearDown();
    }

    // A fresh worksheet with the layout, nothing held for undo, nothing modified.
    void Build()
    {
        using namespace ElementBuilders;
        CQVUndoAttachment::DeleteInstance();
        CWSJointsManager::ResetForTesting();
        EData.edWorksheet = std::make_unique<CWorksheet>();
        EData.edModified = false;
        Worksheet().SetZoomFactor(1.0);
        CLayerList* layers = Worksheet().GetLayerList();
        mLayers = {layers->GetLayerAtIndex(0), layers->AddLayer("Layer 2"), layers->AddLayer("Layer 3")};
        layers->SetActiveLayer(0);
        mE = {Add(*StraightElement(100.0), 100.0, 100.0),
              Add(*Flex({{0, 0, 0}, {60, 20, 0}, {120, 0, 0}}), 300.0, 100.0),
              Add(*Circle(10.0), 500.0, 500.0),
              Add(*Rectangle(40.0, 20.0), 600.0, 500.0),
              Add(*Text("A"), 700.0, 700.0),
              Add(*Polygon({{0, 0, 0}, {40, 0, 0}, {20, 30, 0}}), 800.0, 800.0)};
        const int layerOf[] = {0, 0, 1, 1, 2, 1};
        for (std::size_t i = 0; i < mE.size(); ++i) {
            mE[i]->GetElement()->SetLayer(mLayers[static_cast<std::size_t>(layerOf[i])]);
            mE[i]->Deselect(1);
        }
        // Named and described as the program names a generic flex track.
        auto* flex = dynamic_cast<CFlexTrackBIG*>(mE[1]->GetElement()->GetBIGAtIndex(0));
        mE[1]->ReplaceFlexPoints(flex->GetPoints(), flex->GetMaxLength());
        auto inner = std::make_unique<CGroup>();
        inner->AddMember(mE[2]);
        inner->AddMember(mE[3]);
        auto outer = std::make_unique<CGroup>();
        outer->AddMember(inner.get());
        outer->AddMember(mE[5]);
        mInner = Worksheet().AddGroup(std::move(inner));
        mOuter = Worksheet().AddGroup(std::move(outer));
        mApp = std::make_unique<LCommander>(nullptr);
        mApp->AddAttachment(CQVUndoAttachment::Instance());
    }

    void Post(std::unique_ptr<LAction> action) { mApp->PostAction(std::move(action)); }
    void Undo() { mApp->ProcessCommand(cmd_Undo); }

    // The layout file written from the live worksheet.
    static std::vector<std::uint8_t> Bytes() { return WorksheetLayoutBytes(Worksheet()); }

    // Empty when equal, else where the two first differ.
    static std::string Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
    {
        if (a == b) {
            return {};
        }
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) {
            ++at;
        }
        std::string near;
        for (std::size_t i = at > 24 ? at - 24 : 0; i < at + 24 && i < a.size() && i < b.size(); ++i) {
            near += std::to_string(a[i]) + "/" + std::to_string(b[i]) + " ";
        }
        return near + "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
               ", first difference at " + std::to_string(at);
    }

    // Two new circles in a group of their own, to be inserted.
    static std::unique_ptr<CIVA_InsertItemVec> InsertTwoGroupedCircles(bool snap)
    {
        using namespace ElementBuilders;
        std::vector<std::unique_ptr<CDDItem>> items;
        items.push_back(std::make_unique<CDDItem>(nullptr, 900.0, 300.0, Circle(15.0).get()));
        items.push_back(std::make_unique<CDDItem>(nullptr, 950.0, 300.0, Circle(5.0).get()));
        std::vector<std::unique_ptr<CGroup>> groups;
        groups.push_back(std::make_unique<CGroup>());
        groups.back()->AddMember(items[0].get());
        groups.back()->AddMember(items[1].get());
        return std::make_unique<CIVA_InsertItemVec>(&Worksheet(), std::move(items), std::move(groups), snap, 30);
    }

    static CPoint PositionOf(const CDDItem* item) { return item->GetElement()->GetPosition(); }

    std::vector<CDDItem*> mE;
    std::vector<CLayer*> mLayers;
    CGroup* mInner = nullptr;
    CGroup* mOuter = nullptr;
    std::unique_ptr<LCommander> mApp;
};
