#pragma once

#include "app/ProgramFixture.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "app/AppQuorvel.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/LWindow.h"
#include "platform/qt/CQtWindowHost.h"
#include "support/MenuChoice.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

// The program started as main starts it with a layout on its command line, used through the
// menus of its menu bar as a click on an item uses them.
class CProgramMenusFixture : public CProgramFixture
{
protected:
    void TearDown() override
    {
        CProgramFixture::TearDown();
        CWSJointsManager::ResetForTesting();
        CLayer::ConfigureLayerNameResolver(nullptr);
    }

    // As main does it with a file argument: construct, the program's steps, then the file's
    // open-documents event, which starts the program first.
    void StartProgramWith(const std::filesystem::path& file)
    {
        mApp = std::make_unique<AppQuorvel>();
        mApp->ConstructProgram();
        mApp->HandleAppleEvent(ae_OpenDoc, SAppleEvent{{file}});
        LWindow* window = CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow);
        ASSERT_NE(window, nullptr);
        auto* host = dynamic_cast<CQtWindowHost*>(&window->GetHost());
        ASSERT_NE(host, nullptr);
        mQMenuBar = host->GetWidget()->window()->findChild<QMenuBar*>();
        ASSERT_NE(mQMenuBar, nullptr) << "the worksheet window carries the menu bar";
    }

    // A click on the menu item that sends the command: the first item with it, in the menus
    // of the bar from left to right, then in the submenus. False when it is not there or
    // disabled.
    testing::AssertionResult Choose(CommandT command)
    {
        if (LMenuBar::GetCurrentMenuBar() == nullptr || mQMenuBar == nullptr) {
            return testing::AssertionFailure() << "no menu bar";
        }
        QAction* item = MenuChoice::ShownItem(*mQMenuBar, command);
        if (item == nullptr) {
            return testing::AssertionFailure() << "no menu item sends command " << command << ", or it is not shown";
        }
        if (!item->isEnabled()) {
            return testing::AssertionFailure() << "command " << command << " is disabled";
        }
        item->trigger();
        return testing::AssertionSuccess();
    }

    static CWorksheet& OpenWorksheet()
    {
        EXPECT_NE(EData.edWorksheet, nullptr);
        return *EData.edWorksheet;
    }

    // The worksheet window's port point of a point of the layout (mm).
    static SPoint32 SheetPoint(double x, double y)
    {
        const double zoom = OpenWorksheet().GetZoomFactor();
        SPoint32 point;
        EData.edCanvas->ImageToLocalPoint(
            SPoint32{std::int32_t(std::lround(x * zoom)), std::int32_t(std::lround(y * zoom))}, point);
        EData.edCanvas->LocalToPortPoint(point);
        return point;
    }
    static SPoint32 SheetPoint(const CPoint& at) { return SheetPoint(at.x, at.y); }

    static CJoint* JointOf(CDDItem* pane, std::size_t index)
    {
        std::vector<CJoint*> joints;
        pane->GetJoints(joints, true);
        return index < joints.size() ? joints[index] : nullptr;
    }

    // The middle of a track: the mean of its joints (mm).
    static CPoint Centre(CDDItem* pane)
    {
        std::vector<CJoint*> joints;
        pane->GetJoints(joints, true);
        CPoint sum(0.0, 0.0, 0.0);
        for (const CJoint* joint : joints) {
            sum.x += joint->GetAbsolutePos().x / double(joints.size());
            sum.y += joint->GetAbsolutePos().y / double(joints.size());
        }
        return sum;
    }

    // A point on the end of the track, the distance (mm) inside it: the pane takes only clicks
    // on the track it draws.
    static CPoint InsideJoint(CDDItem* pane, std::size_t index, double inside)
    {
        const CJoint* joint = JointOf(pane, index);
        EXPECT_NE(joint, nullptr);
        if (joint == nullptr) {
            return Centre(pane);
        }
        const CPoint& end = joint->GetAbsolutePos();
        const CPoint centre = Centre(pane);
        const double length = std::hypot(centre.x - end.x, centre.y - end.y);
        return CPoint(end.x + inside * (centre.x - end.x) / length, end.y + inside * (centre.y - end.y) / length, 0.0);
    }

    QMenuBar* mQMenuBar = nullptr;
};
