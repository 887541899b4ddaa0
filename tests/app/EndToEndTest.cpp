// The program end to end, in-process: started as main starts it with a layout on its command
// line, edited through its menus, saved under a new name and quit; the file it wrote must be
// the file the same edits make when done directly on the model.
#include "app/ProgramMenusFixture.h"

#include "support/FileBytes.h"
#include "support/TestHome.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layers/CQVLayerNameResolver.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Groups/UGroups.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "app/AppQuorvel.h"
#include "app/QuorvelCommands.h"
#include "foundation/VKUByteOrdering/VKUByteOrdering.h"
#include "platform/framework/LView.h"
#include "platform/system/services/CServiceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using Bytes = std::vector<std::uint8_t>;

// The save time's record: the fourth of the settings, after the eight bytes of the header.
constexpr std::size_t kLayoutHeaderSize = 8;
constexpr std::uint16_t kSaveDateTag = 403;
constexpr std::size_t kRecordHeaderSize = 4;

// The bytes of a layout file with the payload of its save-time record zeroed, the one field
// two saves of the same layout differ in. Empty when the record is not among the settings.
Bytes WithoutSaveTime(Bytes bytes)
{
    std::size_t at = kLayoutHeaderSize;
    while (at + kRecordHeaderSize <= bytes.size()) {
        const std::uint16_t id = VKUByteOrdering::GetBig16(&bytes[at]);
        const std::size_t length = VKUByteOrdering::GetBig16(&bytes[at + 2]);
        if (at + kRecordHeaderSize + length > bytes.size() || id < 400 || id > kSaveDateTag) {
            break;
        }
        if (id == kSaveDateTag) {
            std::fill_n(bytes.begin() + std::ptrdiff_t(at + kRecordHeaderSize), length, std::uint8_t(0));
            return bytes;
        }
        at += kRecordHeaderSize + length;
    }
    return {};
}

std::size_t FirstDifference(const Bytes& a, const Bytes& b)
{
    return std::size_t(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}
} // namespace

class EndToEndTest : public CProgramMenusFixture
{
protected:
    void SetUp() override
    {
        CProgramMenusFixture::SetUp();
        fs::copy_file(TestDataPath("layouts/golden_v5.wkst"), mFixture);
    }

    // Loads the layout as the model's open worksheet, makes the edits of the menu commands
    // above directly on it, and saves it to the file.
    void EditOnTheModel(const fs::path& layout, const fs::path& file)
    {
        // The model's operations work on its open worksheet, whose element panes lie in a
        // canvas.
        mCanvas.ResizeFrameTo(4000, 4000, false);
        mCanvas.ResizeImageTo(4000, 4000, false);
        CLayer::ConfigureLayerNameResolver(&mLayerNames);
        CWSJointsManager::ResetForTesting();
        EData.edCanvas = &mCanvas;
        EData.edWorksheet = std::make_unique<CWorksheet>();
        CWorksheet& worksheet = *EData.edWorksheet;
        ASSERT_EQ(worksheet.Load(layout), CWorksheet::ELoadResult::kLoaded);

        const std::vector<CDDItem*> elements = worksheet.GetElements();
        CPoint centre;
        UItemVecOperations::GetElementVectorCenter(elements, centre);
        UItemVecOperations::RotateItemVectorBy(elements, centre, 90.0);
        worksheet.RemoveGroupVec(worksheet.GetGroups());
        CLayerList& layers = *worksheet.GetLayerList();
        layers.SetLayerCounter(layers.GetLayerCounter() + 1);
        CLayer* layer = layers.AddLayer("Layer 4");
        for (CDDItem* item : elements) {
            item->GetElement()->SetLayer(layer);
        }
        ASSERT_NE(UGroups::CreateGroupFromItemVec(&worksheet, elements), nullptr);
        worksheet.Settings().gridSpacing = 50;
        worksheet.Settings().displayFlags |= CWorksheet::kTrackNamesOnly;
        ASSERT_TRUE(worksheet.Save(&file));
    }

    CTempFolder mFolder;
    const fs::path mFixture = mFolder / "station.wkst";
    LView mCanvas;
    CQVLayerNameResolver mLayerNames;
};

TEST_F(EndToEndTest, EditsThroughTheMenusSaveTheLayoutTheModelMakesOfTheSameEdits)
{
    constexpr CommandT kRotate90 = cmd_FirstFixedRotation + 8;
    constexpr CommandT kGrid50 = cmd_FirstGridSpacing + 7;
    const fs::path savedByProgram = mFolder / "edited by menu.wkst";

    ASSERT_NO_FATAL_FAILURE(StartProgramWith(mFixture));
    ASSERT_EQ(OpenWorksheet().GetFSSpec() != nullptr ? *OpenWorksheet().GetFSSpec() : fs::path(), mFixture);
    ASSERT_EQ(OpenWorksheet().GetElements().size(), 2u);
    ASSERT_EQ(OpenWorksheet().GetNumberOfGroups(), 1);

    EXPECT_TRUE(Choose(cmd_SelectAll));
    EXPECT_TRUE(Choose(kRotate90));
    // The fixture's elements form one group on two layers: it is dissolved, and the elements
    // are brought onto one new layer before they are grouped again.
    EXPECT_TRUE(Choose(cmd_UngroupAll));
    EXPECT_TRUE(Choose(AppQuorvel::cmd_AddLayer));
    EXPECT_TRUE(Choose(AppQuorvel::cmd_AssignSelectionToLayer));
    EXPECT_TRUE(Choose(cmd_Group));
    EXPECT_TRUE(Choose(kGrid50));
    EXPECT_TRUE(Choose(cmd_TrackNamesOnly));
    ASSERT_TRUE(OpenWorksheet().HasElementLabelFlag(CWorksheet::kTrackNamesOnly));
    EXPECT_TRUE(Choose(cmd_Undo));
    EXPECT_FALSE(OpenWorksheet().HasElementLabelFlag(CWorksheet::kTrackNamesOnly));
    // The held action toggles: the same item now redoes it.
    EXPECT_TRUE(Choose(cmd_Undo));
    EXPECT_TRUE(OpenWorksheet().HasElementLabelFlag(CWorksheet::kTrackNamesOnly));
    EXPECT_TRUE(EData.edModified);

    CServiceRecorder::Instance().QueueChosenFile(savedByProgram, 0);
    EXPECT_TRUE(Choose(cmd_SaveAs));
    EXPECT_FALSE(EData.edModified);
    ASSERT_NE(OpenWorksheet().GetFSSpec(), nullptr);
    EXPECT_EQ(*OpenWorksheet().GetFSSpec(), savedByProgram);
    EXPECT_TRUE(Choose(cmd_Quit));
    EXPECT_EQ(EData.edWorksheet, nullptr) << "quitting closed the layout";
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("alert").empty());
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("ask").empty()) << "saved: quitting asks nothing";
    mApp.reset();
    ForgetProgramState();
    ASSERT_TRUE(fs::exists(savedByProgram));

    // The same edits on a fresh load of the fixture, directly on the model.
    const fs::path savedByModel = mFolder / "edited on the model.wkst";
    ASSERT_NO_FATAL_FAILURE(EditOnTheModel(mFixture, savedByModel));

    const Bytes byProgram = WithoutSaveTime(ReadFileBytes(savedByProgram));
    const Bytes byModel = WithoutSaveTime(ReadFileBytes(savedByModel));
    ASSERT_FALSE(byProgram.empty()) << "no save time among the settings";
    ASSERT_FALSE(byModel.empty());
    EXPECT_TRUE(byProgram == byModel) << "the files differ first at byte " << FirstDifference(byProgram, byModel);
    EXPECT_NE(byProgram, WithoutSaveTime(ReadFileBytes(mFixture))) << "the edits reached the file";
}
