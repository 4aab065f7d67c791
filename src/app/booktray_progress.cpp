// Main window: the load progress display driven by the bookmark component's two signals.
#include <algorithm>
#include <vector>

#include "app/booktray.h"
#include "app/mthutils.h"
#include "bookmarks/ReadSpots.h"
#include "framework/ComCtrls.h"
#include "framework/ExtCtrls.h"

std::string LastStatus;

namespace {
// Which count a status text belongs to: the first row whose text it contains.
struct SourceRow {
    const char* text;
    int TForm1::*count;
    const char* key;
};
constexpr SourceRow kSources[] = {
    {"Navigator", &TForm1::NavigatorMarks, "Navigator"},
    {"Communicator", &TForm1::CommunicatorMarks, "Communicator"},
    {"Favorite", &TForm1::ExplorerMarks, "Explorer"},
    {"HotList", &TForm1::OperaMarks, "Opera"},
    {"Chromium", &TForm1::ChromiumMarks, "Chromium"},
    {"Firefox", &TForm1::FirefoxMarks, "Firefox"},
};

const SourceRow* SourceOf(const std::string& status) {
    for (const SourceRow& row : kSources)
        if (status.find(row.text) != std::string::npos) return &row;
    return nullptr;
}
}  // namespace

void TForm1::Edit1Change(TObject*) {
    const int labelWidth = bmLabel->Width();
    ProgressBar1->SetBounds(Image1->Left() + labelWidth + 9, ProgressBar1->Top(),
                            Image1->Width() - labelWidth - 18, ProgressBar1->Height());
    // The maximum standing before this change decides.
    ProgressBar1->SetVisible(ProgressBar1->Max() != 0);
    Update();

    const std::string status = bmLabel->Caption();
    const SourceRow* row = SourceOf(status);
    if (status != LastStatus) {
        ProgressBar1->SetPosition(0);
        if (row) {
            // A count below the bar's minimum is no valid maximum; it shows as an empty bar.
            ProgressBar1->SetMax(std::max(this->*row->count, 0));
            this->*row->count = 0;
        }
    } else {
        ProgressBar1->StepIt();
        if (row) SettingsFile->WriteInteger(kSectionBookmarks, row->key, PreInc(this->*row->count));
    }
    LastStatus = status;
}

void TForm1::TakeLiveCounts(const TProgressTally& tally) {
    // Edit1Change's counting as at start-up, where the status before the first change is empty.
    struct Row { int count; int key; bool written; };
    std::vector<Row> rows;
    for (const SourceRow& row : kSources) rows.push_back({this->*row.count, 0, false});
    std::string last;
    for (const auto& [status, changes] : tally.Runs) {
        if (const SourceRow* row = SourceOf(status)) {
            Row& r = rows[static_cast<size_t>(row - kSources)];
            if (status != last) r.count = -1;  // reset at the run's first change, counted below
            r.count += changes;
            if (r.count > 0) {
                r.key = r.count;
                r.written = true;
            } else {
                r.count = 0;
            }
        }
        last = status;
    }
    std::vector<int> before;
    for (const SourceRow& row : kSources) before.push_back(this->*row.count);
    try {
        for (size_t i = 0; i < rows.size(); ++i) {
            const SourceRow& row = kSources[i];
            this->*row.count = rows[i].count;
            if (rows[i].written && SettingsFile->ReadInteger(kSectionBookmarks, row.key, 0) != rows[i].key)
                SettingsFile->WriteInteger(kSectionBookmarks, row.key, rows[i].key);
        }
    } catch (...) {
        for (size_t i = 0; i < rows.size(); ++i) this->*kSources[i].count = before[i];
        throw;
    }
    if (!tally.Runs.empty()) LastStatus = tally.Runs.back().first;
}
