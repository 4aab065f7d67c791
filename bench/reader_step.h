// One reader step as a load runs it, for the benchmarks that time a reader on its own.
#pragma once
#include <functional>
#include <utility>

#include "bookmarks/SourceReader.h"
#include "controls/Bookmarks.h"
#include "netscape_test_support.h"

// Runs 'step' over the component's options and inputs into 'builder', its progress to the
// component's sink, else to its host controls; gives what it read besides the tree.
// EReadStopped passes on.
inline TReadOutcome BenchStep(TBookmarks& bookmarks, TTreeBuilder& builder,
                              const std::function<void(TSourceReader&)>& step) {
    readertest::THostSignals host(bookmarks);
    const TReadOptions options = bookmarks.Options();
    TSourceReader reader(options, bookmarks.InputsOrSystem(), builder, bookmarks.Progress ? *bookmarks.Progress : host);
    step(reader);
    return std::move(reader.Outcome);
}
