// The progress changes a load would have made in the main window, recorded without a host.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "bookmarks/ProgressSink.h"

// Counted as the window's hidden edit counts them: a caption equal to the one before is no change.
class TProgressTally : public TProgressSink {
public:
    // 'editText': the edit's text before the load's first entry.
    explicit TProgressTally(std::string editText = std::string()) : FLastCaption(std::move(editText)) {}
    void SourceBegins(TProgressKey source, const std::string& status) override { FStatus = {source, status}; }
    void EntryRead(std::string_view caption) override {
        if (caption == FLastCaption) return;
        FLastCaption.assign(caption);
        if (Runs.empty() || Runs.back().first != FStatus) Runs.emplace_back(FStatus, 0);
        ++Runs.back().second;
    }
    // The status of each run of changes, with its number of changes, in order.
    std::vector<std::pair<TProgressStatus, int>> Runs;

private:
    TProgressStatus FStatus;
    std::string FLastCaption;
};
