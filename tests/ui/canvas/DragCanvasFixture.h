#pragma once

// A worksheet window with its canvas (pane 1001) at zoom 1, its top-left at the global
// origin so that port, local, image and global points coincide; the element panes' canvas
// services installed; an application commander that keeps the posted action for undo.
#include "support/LayoutBytes.h"
#include "support/CEnglishTexts.h"
#include "support/DragParts.h"
#include "support/ElementBuilders.h"
#include "support/WindowFixture.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CQVLayerNameResolver.h"
#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "platform/framework/CEventScript.h"
#include "platform/framework/IDragFeedback.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LListener.h"
#include "platform/system/services/CServiceRecorder.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Drag/CElementPaneCanvas.h"
#include "ui/canvas/Painters/COverlayPane.h"
#include "ui/canvas/Tools/CToolMode.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DragCanvasFixture : public CWindowFixture
{
protected:
    static constexpr std::int32_t kWidth = 3200;
    static constexpr std::int32_t kHeight = 2200;

    void SetUp() override
    {
        CWindowFixture::SetUp();
        mTexts.emplace();
        CLayer::ConfigureLayerNameResolver(&mResolver);
        CWSJointsManager::ResetForTesting();
        EData.ResetForTesting();
        EData.edWorksheet = std::make_unique<CWorksheet>();
        EData.edWorksheet->SetZoomFactor(1.0);
        CServiceRecorder::Instance().Clear();
        DragFeedback::DefaultInstance().Reset();
        // The canvas and the element panes both act by the one current tool.
        CToolMode::Instance().Reset();

        CQVUndoAttachment::DeleteInstance();
        mApp = std::make_unique<LCommander>(nullptr);
        mApp->AddAttachment(CQVUndoAttachment::Instance());
        mWindow =
            std::make_unique<LWindow>(Window(EWindowKind::Document, 1000, SRect32{0, 0, kHeight, kWidth}), mApp.get());
        mCanvas =
            new CBackgroundView(Pane(CBackgroundView::kPaneID, 0, 0, kWidth, kHeight), SViewInfo{{kWidth, kHeight}});
        mWindow->AdoptSubPane(std::unique_ptr<LPane>(mCanvas));
        // As in the worksheet window, the overlay is the canvas's last subpane, so that
        // subpane i is the pane of element i - 1.
        mCanvas->AdoptSubPane(std::make_unique<COverlayPane>(Pane(1011, 0, 0, kWidth, kHeight)));
        mWindow->Show();
        mWindow->Select();
        LCommander::SwitchTarget(mApp.get());
        EData.edCanvas = mCanvas;
        mPaneCanvas = std::make_unique<CElementPaneCanvas>(mCanvas);
        mPaneCanvas->Install();
        mCanvas->AddListener(&mHeard);
    }

    void TearDown() override
    {
        mPaneCanvas.reset();
        CQVUndoAttachment::DeleteInstance();
        CDDItem::DeleteDetachedItems();
        EData.ResetForTesting();
        EData.edCanvas = nullptr;
        mWindow.reset();
        mApp.reset();
        CWSJointsManager::ResetForTesting();
        CToolMode::Instance().Reset();
        CLayer::ConfigureLayerNameResolver(nullptr);
        mTexts.reset();
        CWindowFixture::TearDown();
    }

    static CWorksheet& Worksheet() { return *EData.edWorksheet; }
    static std::vector<CDDItem*> Elements() { return EData.edWorksheet->GetElements(); }

    // A straight of the length at (x, y), unselected.
    static CDDItem* AddStraight(double x, double y, double length = 100.0)
    {
        const auto straight = ElementBuilders::StraightElement(length);
        CDDItem* pane = CDDItem::AddToWorksheet(std::make_unique<CDDItem>(nullptr, x, y, straight.get()),
                                                CDDItem::kKeepOnTop, true, 1);
        pane->Deselect(1);
        return pane;
    }

    static SPoint32 CentreOf(const CDDItem* pane)
    {
        CPoint centre;
        pane->GetCenter(centre, false);
        return SPoint32{static_cast<std::int32_t>(centre.x), static_cast<std::int32_t>(centre.y)};
    }

    // The pane's joints: the straight's start (pointing left) and its end (pointing right).
    static CJoint* JointOf(CDDItem* pane, std::size_t index)
    {
        std::vector<CJoint*> joints;
        pane->GetJoints(joints, true);
        return index < joints.size() ? joints[index] : nullptr;
    }

    static SPoint32 Offset(const SPoint32& p, std::int32_t dh, std::int32_t dv) { return SPoint32{p.h + dh, p.v + dv}; }

    // Presses at the point, moves along the path and lets go at its last point; at is called
    // (when given) after the move of that index.
    void Drag(const SPoint32& from, const std::vector<SPoint32>& path, std::uint16_t modifiers = 0,
              std::function<void(std::size_t)> at = {})
    {
        CEventScript script;
        script.MouseDown(*mWindow, from, modifiers);
        for (std::size_t i = 0; i < path.size(); ++i) {
            script.MouseMove(*mWindow, path[i], modifiers);
            if (at) {
                script.Then([at, i] { at(i); });
            }
        }
        script.MouseUp(*mWindow, path.back(), modifiers);
        PlayWholeScript(script);
    }

    void Undo() { mApp->ProcessCommand(cmd_Undo); }

    static std::vector<std::uint8_t> Bytes() { return WorksheetLayoutBytes(Worksheet()); }

    static std::vector<std::string> Recorded(const std::string& service)
    {
        std::vector<std::string> out;
        for (const auto& entry : CServiceRecorder::Instance().EntriesOf(service)) {
            out.push_back(entry.kind + (entry.text.empty() ? "" : " " + entry.text));
        }
        return out;
    }

    static CPoint PositionOf(const CDDItem* pane)
    {
        CPoint p;
        pane->GetPosition(p);
        return p;
    }

    struct CHeard : LListener
    {
        std::vector<std::pair<MessageT, std::string>> messages;
        void ListenToMessage(MessageT message, void* param) override
        {
            messages.emplace_back(message, param ? *static_cast<std::string*>(param) : std::string());
        }
    };

    std::unique_ptr<LCommander> mApp;
    std::unique_ptr<LWindow> mWindow;
    CBackgroundView* mCanvas = nullptr;
    std::unique_ptr<CElementPaneCanvas> mPaneCanvas;
    CHeard mHeard;

private:
    std::optional<CEnglishTexts> mTexts;
    CQVLayerNameResolver mResolver;
};
