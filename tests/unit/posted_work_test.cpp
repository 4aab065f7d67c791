// Work posted from another thread runs on the thread that runs the message loop, in order.
#include <gtest/gtest.h>

#include <thread>

#include "TestEnv.h"
#include "platform/gui.h"

namespace {
TEST(PostedWork, FromAnotherThreadRunsOnTheLoopsThreadInOrder) {
    const std::thread::id loopThread = std::this_thread::get_id();
    std::vector<int> order;
    bool elsewhere = false;
    std::thread poster([&] {
        for (int i = 0; i < 50; ++i)
            platform::Post([&, i] {
                order.push_back(i);
                elsewhere = elsewhere || std::this_thread::get_id() != loopThread;
            });
    });
    const bool done = testenv::RunMessageLoopUntil([&] { return order.size() == 50; }, 5000);
    poster.join();
    ASSERT_TRUE(done) << order.size() << " of 50 posted pieces of work ran";
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_FALSE(elsewhere);
}
}  // namespace
