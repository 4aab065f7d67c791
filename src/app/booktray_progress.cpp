// Main window: the load progress display driven by the bookmark component's two signals.
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>

#include "app/booktray.h"
#include "app/progress_rule.h"
#include "bookmarks/ProgressTally.h"
#include "framework/ComCtrls.h"
#include "framework/Controls.h"
#include "framework/ExtCtrls.h"

std::string LastStatus;

namespace {
// Each source's count, in the order of kProgressKeys.
constexpr int TForm1::*kMarks[] = {&TForm1::NavigatorMarks, &TForm1::CommunicatorMarks, &TForm1::ExplorerMarks,
                                   &TForm1::OperaMarks,     &TForm1::ChromiumMarks,     &TForm1::FirefoxMarks,
                                   &TForm1::ExportedMarks};
static_assert(std::size(kMarks) == std::size(kProgressKeys));

constexpr std::size_t IndexOf(TProgressKey key) { return static_cast<std::size_t>(key); }
static_assert(IndexOf(kProgressKeys[0]) == 0 && IndexOf(kProgressKeys[6]) == 6);
}  // namespace

int& TForm1::Marks(TProgressKey source) { return this->*kMarks[IndexOf(source)]; }

void TForm1::ShowStatus(const TProgressStatus& status) {
    FStatus = status;
    bmLabel->SetCaption(status.text);
}

void TForm1::SourceBegins(TProgressKey source, const std::string& status) {
    ShowStatus({source, status});
    bmLabel->Update();
}

void TForm1::EntryRead(std::string_view caption) {
    Edit1->SetText(caption);  // notifies Edit1Change only when the text really changes
    Edit1->Update();
}

void TForm1::Edit1Change(TObject*) {
    const int labelWidth = bmLabel->Width();
    ProgressBar1->SetBounds(Image1->Left() + labelWidth + 9, ProgressBar1->Top(),
                            Image1->Width() - labelWidth - 18, ProgressBar1->Height());
    // The maximum standing before this change decides.
    ProgressBar1->SetVisible(ProgressBar1->Max() != 0);
    Update();

    const TProgressChange change =
        ProgressChange(FStatus, LastStatus, FStatus.source ? &Marks(*FStatus.source) : nullptr);
    if (change.restart) {
        ProgressBar1->SetPosition(0);
        if (change.maximum) ProgressBar1->SetMax(*change.maximum);
    } else {
        ProgressBar1->StepIt();
        if (change.store) SettingsFile->WriteInteger(kSectionBookmarks, SettingsKeyOf(*FStatus.source), *change.store);
    }
    LastStatus = FStatus.text;
}

void TForm1::TakeLiveCounts(const TProgressTally& tally) {
    // The rule of Edit1Change as at start-up, where the status before the first change is
    // empty, over copies of the counts; each key is stored once at the end.
    int counts[std::size(kProgressKeys)];
    std::optional<int> stored[std::size(kProgressKeys)];
    for (TProgressKey key : kProgressKeys) counts[IndexOf(key)] = Marks(key);
    std::string last;
    for (const auto& [status, changes] : tally.Runs) {
        int* count = status.source ? &counts[IndexOf(*status.source)] : nullptr;
        for (int i = 0; i < changes; ++i) {
            const TProgressChange change = ProgressChange(status, last, count);
            if (change.store) stored[IndexOf(*status.source)] = *change.store;
            last = status.text;
        }
    }
    int before[std::size(kProgressKeys)];
    for (TProgressKey key : kProgressKeys) before[IndexOf(key)] = Marks(key);
    try {
        for (TProgressKey key : kProgressKeys) {
            const std::size_t i = IndexOf(key);
            Marks(key) = counts[i];
            if (stored[i] && SettingsFile->ReadInteger(kSectionBookmarks, SettingsKeyOf(key), 0) != *stored[i])
                SettingsFile->WriteInteger(kSectionBookmarks, SettingsKeyOf(key), *stored[i]);
        }
    } catch (...) {
        for (TProgressKey key : kProgressKeys) Marks(key) = before[IndexOf(key)];
        throw;
    }
    if (!tally.Runs.empty()) LastStatus = tally.Runs.back().first.text;
}
