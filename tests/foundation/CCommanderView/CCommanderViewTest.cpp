/*
 * Checks that a CCommanderView takes its super commander at construction, and that one attachment
 * added to it records both a click and a command, in that order.
 */
#include "foundation/CCommanderView/CCommanderView.h"

#include "platform/framework/LAttachment.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class CRecordingAttachment : public LAttachment
{
public:
    std::vector<MessageT> seen;

protected:
    void ExecuteSelf(MessageT message, void*) override { seen.push_back(message); }
};
} // namespace

TEST(CCommanderView, IsOneViewAndCommanderUnderTheDefaultCommanderWithOneSetOfAttachments)
{
    LCommander window(nullptr);
    LCommander::SetDefaultCommander(&window);
    SPaneInfo info;
    info.width = 100;
    info.height = 50;
    CCommanderView view(info, SViewInfo{{100, 50}, {0, 0}});
    // The default commander is a process-wide setting and window is a local, so it is reset before
    // window goes away; the view keeps the super commander it took when built.
    LCommander::SetDefaultCommander(nullptr);
    EXPECT_EQ(view.GetSuperCommander(), &window);

    // Clicks reach it as a pane, commands as a commander: one attachable sees both.
    CRecordingAttachment attachment;
    view.AddAttachment(&attachment);
    SMouseDownEvent click;
    click.wherePort = {10, 10};
    view.Click(click);
    EXPECT_FALSE(view.ProcessCommand(42)); // nobody above handles it
    EXPECT_EQ(attachment.seen, (std::vector<MessageT>{msg_Click, 42}));
}
