// The main window in the running program: the element and component commands of the menus
// act on the open library through the window's panes.
#include "kitbench/KitbenchProgramFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/windows/CItemList.h"
#include "editor/windows/CKBEMainWindow.h"
#include "platform/system/services/CServiceRecorder.h"

#include <filesystem>
#include <unistd.h>

namespace
{
class App_QVEMainWindowTest : public CKitbenchProgramFixture
{
protected:
    void SetUp() override
    {
        CKitbenchProgramFixture::SetUp();
        mCopy = std::filesystem::temp_directory_path() / ("kb-windows-" + std::to_string(getpid()) + ".rset");
        std::filesystem::copy_file(Program::BundleDir() / "Railsets" / "H0 Sectional Track.rset", mCopy,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    void TearDown() override
    {
        CKitbenchProgramFixture::TearDown();
        std::filesystem::remove(mCopy);
    }

    std::filesystem::path mCopy;
};

TEST_F(App_QVEMainWindowTest, ElementAndComponentCommandsEditTheOpenLibraryThroughTheWindow)
{
    StartProgram(&mCopy);
    ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
    CKBEMainWindow* panes = mApp->Panes();
    ASSERT_NE(panes, nullptr);
    const int before = CGlobalEdData::gdRailSet->GetNumberOfElements();
    ASSERT_GT(before, 0);
    EXPECT_GT(panes->GetItemList()->GetImageSize().height, before * 100) << "a tile per element";
    EXPECT_FALSE(CGlobalEdData::gdModified);

    ASSERT_TRUE(Choose(cmd_NewStraight));
    EXPECT_EQ(CGlobalEdData::gdRailSet->GetNumberOfElements(), before + 1);
    CCompositeItemGeometry* made = CGlobalEdData::gdActiveCIG;
    ASSERT_EQ(made, CGlobalEdData::gdRailSet->GetElements().back().get());
    EXPECT_EQ(made->GetName(), "Straight");
    EXPECT_EQ(panes->GetItemList()->GetSelectedRow(), before);
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, made->GetBIGAtIndex(0));
    EXPECT_TRUE(CGlobalEdData::gdModified);

    ASSERT_TRUE(Choose(cmd_AppendCurve));
    EXPECT_EQ(made->GetNumberOfBIGs(), 2);
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, made->GetBIGAtIndex(1));
    ASSERT_TRUE(Choose(cmd_TurnComponent90));
    ASSERT_TRUE(Choose(cmd_TurnComponent90));
    EXPECT_DOUBLE_EQ(made->GetBIGAtIndex(1)->GetAngle(), 180.0);
    ASSERT_TRUE(Choose(cmd_TurnComponent270));
    EXPECT_DOUBLE_EQ(made->GetBIGAtIndex(1)->GetAngle(), 90.0);

    CServiceRecorder::Instance().QueueAnswer(true);
    ASSERT_TRUE(Choose(cmd_DeleteComponent));
    EXPECT_EQ(made->GetNumberOfBIGs(), 1);
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, made->GetBIGAtIndex(0));

    ASSERT_TRUE(Choose(cmd_DuplicateElement));
    EXPECT_EQ(CGlobalEdData::gdRailSet->GetNumberOfElements(), before + 2);
    EXPECT_EQ(CGlobalEdData::gdActiveCIG->GetName(), "Copy Of Straight");

    ASSERT_TRUE(Choose(cmd_DeselectComponent));
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, nullptr);
    EXPECT_FALSE(ShownItem(cmd_DeleteComponent)->isEnabled());
}
} // namespace
