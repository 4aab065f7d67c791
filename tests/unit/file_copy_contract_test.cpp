// The block copy of a store on both backends: what the between-blocks call sees and what its
// answer does.
#include <gtest/gtest.h>

#include "TestEnv.h"
#include "platform/files.h"

namespace {
TEST(FileCopyContract, RunsBetweenBlocksAndStopsWhenTold) {
    const std::string dir = testenv::TempDir();
    const std::string from = testenv::Join(dir, "places.sqlite"), to = testenv::Join(dir, "copy");
    std::string data(4 << 20, 'x');  // large enough never to be one block
    data[0] = 'a';
    data.back() = 'z';
    testenv::WriteFile(from, data);

    int calls = 0;
    EXPECT_TRUE(platform::CopyFileShared(from, to, [&] { return ++calls > 0; }));
    EXPECT_GE(calls, 2);
    EXPECT_TRUE(testenv::ReadFile(to) == data);

    calls = 0;
    EXPECT_FALSE(platform::CopyFileShared(from, to, [&] { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);  // nothing copied after the answer
    const std::size_t copied = testenv::ReadFile(to).size();
    EXPECT_GT(copied, 0u);
    EXPECT_LT(copied, data.size());

    EXPECT_TRUE(platform::CopyFileShared(from, to));  // no call given
    EXPECT_TRUE(testenv::ReadFile(to) == data);
}
}  // namespace
