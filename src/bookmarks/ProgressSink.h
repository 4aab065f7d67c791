// Where a load reports its progress: each source as its read begins, and each entry it reads.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "bookmarks/ProgressKey.h"

// The status a load shows at a progress change: its text, and the source a reader named with
// it. A text that the window shows by itself names none.
struct TProgressStatus {
    std::optional<TProgressKey> source;
    std::string text;
    bool operator==(const TProgressStatus&) const = default;
};

class TProgressSink {
public:
    // A source's read begins; 'status' is the text that tells so.
    virtual void SourceBegins(TProgressKey source, const std::string& status) = 0;
    // An entry was read: a link added, or one left out that is reported all the same.
    virtual void EntryRead(std::string_view caption) = 0;

protected:
    ~TProgressSink() = default;
};
