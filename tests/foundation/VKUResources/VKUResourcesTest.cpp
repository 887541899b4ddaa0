/*
 * Follows layout files from loading to building a window and checks how failures reach the user as
 * alerts. The tests write a small layout text to a temporary folder, load it through VKUResources
 * and then ask LWindow for layout 5. One failure is found while loading and discards the
 * resources; the other appears only when the window is built. The fixture clears the shared
 * recorder around each test so that alerts can be counted.
 */
#include "foundation/VKUResources/VKUResources.h"

#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/FileBytes.h"
#include "support/LayoutResourcesFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The program's way in: the fixture texts are the current language, the standard classes
// registered, nothing recorded yet.
class VKUResourcesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CLanguageResources::SetCurrent(std::make_shared<CLanguageResources>(mLayouts.Texts()));
        CServiceRecorder::Instance().Clear();
    }
    void TearDown() override
    {
        // Windows go first, while the language they were created under is still current.
        UDesktop::DeleteAdoptedWindows();
        CLanguageResources::SetCurrent(nullptr);
        CServiceRecorder::Instance().Clear();
    }

    std::filesystem::path Write(const std::string& name, const std::string& text)
    {
        WriteFileText(mFolder / name, text);
        return mFolder / name;
    }

    CLayoutResourcesFixture mLayouts;
    CTempFolder mFolder;
};

const std::string kGood = "<qvlayouts>\n<layout id=\"5\">\n<window class=\"wind\" frame=\"0 0 100 100\">\n"
                          "<pane class=\"push\" id=\"1\" frame=\"0 0 9 9\" title=\"1000/2\"/>\n</window>\n</layout>\n"
                          "</qvlayouts>\n";
} // namespace

TEST_F(VKUResourcesTest, DamagedFileIsReportedOnceWithFileLineAndLayoutAndOpensNothing)
{
    // Loading a good file first proves that layout 5 can be built, and gives the failing load
    // something to displace.
    ASSERT_TRUE(VKUResources::LoadLayoutResources(Write("good.qv", kGood)));
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("alert").empty());
    EXPECT_NE(LWindow::CreateWindow(5, nullptr), nullptr);

    // The same file with one unknown class among good ones: nothing of it is used.
    std::string damaged = kGood;
    damaged.insert(damaged.find("</window>"), "<pane class=\"zzzz\" frame=\"0 0 9 9\"/>\n");
    const std::filesystem::path file = Write("damaged.qv", damaged);
    EXPECT_FALSE(VKUResources::LoadLayoutResources(file));
    auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u);
    for (const std::string& part :
         {file.string(), std::string("line 5"), std::string("layout 5"), std::string("unknown class id 'zzzz'")}) {
        EXPECT_NE(alerts[0].text.find(part), std::string::npos) << part << " in " << alerts[0].text;
    }
    // The good file's resources are gone too: a failed load leaves none at all and does not fall
    // back to the earlier set.
    EXPECT_EQ(UReanimator::GetResources(), nullptr);
    // Without resources the window is simply not made, and no second alert follows for a cause
    // already reported.
    EXPECT_EQ(LWindow::CreateWindow(5, nullptr), nullptr);
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("alert").size(), 1u) << "reported once";
}

TEST_F(VKUResourcesTest, AWindowThatCannotBeBuiltLaterIsReportedAsAMinorError)
{
    // The class is registered, so loading accepts it, but its creator returns null. The failure
    // can therefore only come up when the window is built.
    URegistrar::RegisterPaneClass(MakeFourCharCode("Tnul"), {},
                                  [](const SResourceObject&, const SCreateContext&) { return nullptr; });
    std::string text = kGood;
    text.insert(text.find("</window>"), "<pane class=\"Tnul\" frame=\"0 0 9 9\"/>\n");
    ASSERT_TRUE(VKUResources::LoadLayoutResources(Write("layouts.qv", text)));
    // One pane that cannot be made is enough for the whole window to be refused.
    EXPECT_EQ(LWindow::CreateWindow(5, nullptr), nullptr);
    auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u);
    // The line and layout are still known after loading, so an error this late can name its place
    // in the file.
    EXPECT_NE(alerts[0].text.find("line 5, layout 5: class 'Tnul' made no pane"), std::string::npos) << alerts[0].text;
}
