// How one profile's store was read: the answer both browser readers and their caches give.
#pragma once

enum class TStoreRead {
    Absent,    // the profile has no store: nothing to show, and nothing went wrong
    Fresh,     // read as it stands (or as a copy read moments ago, which counts the same)
    Previous,  // there but unreadable now: the last content read without error stands in for it
    Failed,    // there but unreadable, and no earlier read stands in for it
};
