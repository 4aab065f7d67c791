// Main window: the load progress display driven by the bookmark component's two signals.
#include <algorithm>

#include "app/booktray.h"
#include "app/mthutils.h"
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
