// A browser's file held open here while the browser, another process, replaces it by a rename,
// replaces it with ReplaceFile or deletes it: each succeeds, and the read that holds the file
// still ends well with the contents it opened.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "TestEnv.h"
#include "bystander.h"
#include "platform/files.h"

namespace {
std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// What the browser does to the file held ('held'), its new version written beside it ('fresh').
struct Rival {
    const char* name;
    std::string (*arguments)(const std::string& held, const std::string& fresh);
    bool leavesFresh;  // true: 'held' then has the new contents; false: it is gone
    // Besides success, the one refusal that is the system's rule and no sharing of ours can
    // lift; 0 for none.
    int systemRefusal;
};
const Rival kRivals[] = {
    // Write-then-rename with the old version kept aside ("Bookmarks.bak").
    {"RenameAsideThenOver",
     [](const std::string& h, const std::string& f) {
         return "move " + Quoted(h) + " " + Quoted(h + ".bak") + " move " + Quoted(f) + " " + Quoted(h);
     },
     true, 0},
    // Straight over it: Wine, like Windows without POSIX rename semantics, refuses to replace a
    // file anyone holds open, whatever its sharing.
    {"RenameOver", [](const std::string& h, const std::string& f) { return "move " + Quoted(f) + " " + Quoted(h); },
     true, ERROR_ACCESS_DENIED},
    {"ReplaceFile", [](const std::string& h, const std::string& f) { return "replace " + Quoted(h) + " " + Quoted(f); },
     true, 0},
    // SQLite's -wal at the end of a transaction, or a profile going.
    {"Delete", [](const std::string& h, const std::string&) { return "delete " + Quoted(h); }, false, 0},
};

// How Quorvel holds the file while the rival acts; returns what it read (or copied).
struct Holder {
    const char* name;
    std::string (*readWhile)(const std::string& held, const std::function<void()>& act);
};
const Holder kHolders[] = {
    // The plain read of the readers; ReadWholeFile opens the file the same way.
    {"InputFile",
     [](const std::string& held, const std::function<void()>& act) {
         platform::InputFile in;
         in.Open(held);
         std::string data(4096, '\0');
         data.resize(in.Read(data.data(), data.size()));
         act();
         char block[65536];
         while (std::size_t got = in.Read(block, sizeof block)) data.append(block, got);
         return data;
     }},
    // The copy of a store, in blocks: the rival acts after the first one.
    {"CopyFileShared",
     [](const std::string& held, const std::function<void()>& act) {
         const std::string copy = held + ".copy";
         bool first = true;
         const bool copied = platform::CopyFileShared(held, copy, [&] {
             if (first) act();
             first = false;
             return true;
         });
         EXPECT_TRUE(copied);
         EXPECT_FALSE(first) << "the copy took one block only";
         return testenv::ReadFile(copy);
     }},
};

class HeldFile : public ::testing::TestWithParam<std::tuple<Holder, Rival>> {};

TEST_P(HeldFile, TheOtherProcessSucceedsAndTheReadEndsWithWhatItOpened) {
    const auto& [holder, rival] = GetParam();
    const std::string dir = testenv::TempDir();
    const std::string held = testenv::Join(dir, "Bookmarks"), fresh = testenv::Join(dir, "Bookmarks.new");
    std::string original(1 << 20, '\0');  // several copy blocks
    for (std::size_t i = 0; i < original.size(); ++i) original[i] = static_cast<char>('a' + i % 23);
    testenv::WriteFile(held, original);
    testenv::WriteFile(fresh, "{\"version\": 2}");

    int code = -2;
    const std::string read = holder.readWhile(held, [&] { code = bystander::Run(rival.arguments(held, fresh)); });
    EXPECT_TRUE(read == original) << "read " << read.size() << " bytes of " << original.size();
    if (rival.systemRefusal != 0 && code == rival.systemRefusal) return;
    ASSERT_EQ(code, 0) << "the other process's " << rival.name << " failed while the file was held";
    if (rival.leavesFresh)
        EXPECT_EQ(testenv::ReadFile(held).substr(0, 20), "{\"version\": 2}");
    else
        EXPECT_FALSE(platform::FileExists(held));
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldFile, ::testing::Combine(::testing::ValuesIn(kHolders), ::testing::ValuesIn(kRivals)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });
}  // namespace
