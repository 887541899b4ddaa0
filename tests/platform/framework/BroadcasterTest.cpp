/*
 * Checks that broadcasters and listeners keep their links to each other consistent through
 * removal, destruction and muting. A recording listener stores each message it hears and can then
 * run a callback, which lets a test change the links in the middle of a broadcast. What was heard,
 * together with the HasListener and HasBroadcaster queries, shows the outcome.
 */
#include "platform/framework/LBroadcaster.h"
#include "platform/framework/LListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
class CRecordingListener : public LListener
{
public:
    void ListenToMessage(MessageT message, void* ioParam) override
    {
        // Recorded before the callback runs, so a message still counts when the callback tears
        // down its sender.
        heard.push_back(message);
        if (onMessage) {
            onMessage(message);
        }
    }
    std::vector<MessageT> heard;
    std::function<void(MessageT)> onMessage;
};
} // namespace

TEST(Broadcaster, EitherSideMayBeDestroyedFirst)
{
    for (bool listenerFirst : {true, false}) {
        auto broadcaster = std::make_unique<LBroadcaster>();
        auto listener = std::make_unique<CRecordingListener>();
        broadcaster->AddListener(listener.get());
        broadcaster->AddListener(listener.get()); // once only
        broadcaster->BroadcastMessage(100004);
        EXPECT_EQ(listener->heard, std::vector<MessageT>{100004});

        if (listenerFirst) {
            // Kept only to ask about the old address once the object is gone; it must not be
            // dereferenced.
            LListener* gone = listener.get();
            listener.reset();
            EXPECT_FALSE(broadcaster->HasListener(gone));
            broadcaster->BroadcastMessage(100006); // must not reach the dead listener
        } else {
            LBroadcaster* gone = broadcaster.get();
            broadcaster.reset();
            EXPECT_FALSE(listener->HasBroadcaster(gone));
        }
        // Whatever survives is destroyed now without touching the other (ASan watches).
    }
}

TEST(Broadcaster, ListenersMayLeaveOrDestroyTheBroadcasterWhileItSends)
{
    auto broadcaster = std::make_unique<LBroadcaster>();
    LBroadcaster* sender = broadcaster.get();
    CRecordingListener leaver;
    CRecordingListener second;
    // Held on the heap so that second can destroy it during message 1, before its own turn comes.
    auto dropped = std::make_unique<CRecordingListener>();
    CRecordingListener destroyer;
    CRecordingListener last;
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    // Adding order matters: dropped follows second, and last follows destroyer.
    for (LListener* listener :
         {static_cast<LListener*>(&leaver), static_cast<LListener*>(&second), static_cast<LListener*>(dropped.get()),
          static_cast<LListener*>(&destroyer), static_cast<LListener*>(&last)}) {
        broadcaster->AddListener(listener);
    }
    leaver.onMessage = [&](MessageT) { broadcaster->RemoveListener(&leaver); };
    second.onMessage = [&](MessageT) { dropped.reset(); };
    destroyer.onMessage = [&](MessageT message) {
        if (message == 2) {
            broadcaster.reset();
        }
    };

    // One listener leaves and another dies during this send, yet those after them must still hear
    // it exactly once.
    broadcaster->BroadcastMessage(1);
    EXPECT_EQ(leaver.heard.size(), 1u);
    EXPECT_EQ(second.heard.size(), 1u);
    EXPECT_EQ(destroyer.heard.size(), 1u);
    EXPECT_EQ(last.heard.size(), 1u);

    broadcaster->BroadcastMessage(2); // destroyer ends the broadcaster: last hears nothing
    EXPECT_EQ(leaver.heard.size(), 1u);
    EXPECT_EQ(destroyer.heard.size(), 2u);
    EXPECT_EQ(last.heard.size(), 1u);
    // sender now holds a dead address, used here just to show that both listeners forgot it.
    EXPECT_FALSE(last.HasBroadcaster(sender));
    EXPECT_FALSE(destroyer.HasBroadcaster(sender));
}

TEST(Broadcaster, QuietBroadcasterAndDeafListenerPassNothing)
{
    LBroadcaster broadcaster;
    CRecordingListener listener;
    broadcaster.AddListener(&listener);

    broadcaster.StopBroadcasting();
    broadcaster.BroadcastMessage(1);
    broadcaster.StartBroadcasting();
    listener.StopListening();
    broadcaster.BroadcastMessage(2);
    listener.StartListening();
    int value = 7;
    broadcaster.BroadcastMessage(3, &value);

    // Message 1 is stopped at the sender and 2 at the listener. Neither is delivered later, so
    // only 3 is recorded.
    EXPECT_EQ(listener.heard, std::vector<MessageT>{3});
    broadcaster.RemoveListener(&listener);
    EXPECT_FALSE(listener.HasBroadcaster(&broadcaster));
}
