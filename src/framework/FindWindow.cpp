// The find window's logic, shared by the window on screen and the tests.
#include "framework/FindWindow.h"

#include <algorithm>

#include "platform/dpi.h"
#include "platform/windows_constants.h"

// Runs a search whose results are entry numbers in FRows, with FSelected as an index into them. A
// new query or a moved selection ends in Changed, which records the selected link's identity and
// tells the peer. Around a rebuild, SourceChanging drops the numbers first, then SourceChanged
// repeats the query and looks for that identity.
void TFindWindow::Open() {
    if (FOpen) return;
    FOpen = true;
    FQuery.clear();
    FRows.clear();
    FSelected = -1;
    FKept.clear();
    if (Source) Source->Find(FQuery, FRows);
    FSelected = FRows.empty() ? -1 : 0;
    // Rows exist only if Source filled them, so Source is not null here.
    if (FSelected >= 0) FKept = Source->Identity(FRows[0]);
    if (FPeer) FPeer->Shown(*this);
}

void TFindWindow::Close() {
    if (!FOpen) return;
    FOpen = false;
    if (FPeer) FPeer->Hidden(*this);
    // The rows name entries of a source that may be rebuilt before the next opening.
    FQuery.clear();
    FRows.clear();
    FSelected = -1;
    FKept.clear();
}

void TFindWindow::SetQuery(std::string query) {
    FQuery = std::move(query);
    FRows.clear();
    if (Source) Source->Find(FQuery, FRows);
    FSelected = FRows.empty() ? -1 : 0;
    Changed();
}

TFindRow TFindWindow::Row(int row) const {
    if (!Source || row < 0 || row >= RowCount()) return {};
    return Source->Row(FRows[static_cast<std::size_t>(row)]);
}

void TFindWindow::Select(int row) {
    // The empty case is split off because std::clamp needs its upper bound not below the lower.
    // With 8 rows, Page Down by 10 from row 3 asks for 13 and gets 7.
    const int selected = FRows.empty() ? -1 : std::clamp(row, 0, RowCount() - 1);
    if (selected == FSelected) return;
    FSelected = selected;
    Changed();
}

std::string TFindWindow::EmptyText() const {
    const std::string among = "Type to find among " + std::to_string(Source ? Source->Size() : 0) + " bookmarks";
    return FRows.empty() ? among : "Your most used links. " + among;
}

bool TFindWindow::KeyDown(int virtualKey, bool ctrl) {
    const int page = std::max(1, PageRows);
    switch (virtualKey) {
    case platform::VkUp: Select(FSelected - 1); return true;
    case platform::VkDown: Select(FSelected + 1); return true;
    case platform::VkPrior: Select(FSelected - page); return true;
    case platform::VkNext: Select(FSelected + page); return true;
    case platform::VkReturn: OpenSelected(); return true;
    case platform::VkEscape: Close(); return true;
    // Without Ctrl, Home and End move the caret in the query.
    case platform::VkHome: if (!ctrl) return false; Select(0); return true;
    case platform::VkEnd: if (!ctrl) return false; Select(RowCount() - 1); return true;
    default: return false;
    }
}

void TFindWindow::Choose(int row) {
    // Select would clamp a row outside the list and open the wrong link, so such a row is dropped
    // first.
    if (row < 0 || row >= RowCount()) return;
    Select(row);
    OpenSelected();
}

void TFindWindow::OpenSelected() {
    if (FSelected < 0) return;
    // Close clears the rows and the query, so both are copied before it.
    const std::uint32_t entry = FRows[static_cast<std::size_t>(FSelected)];
    std::string query = FQuery;
    Close();
    FChosenQuery = std::move(query);
    if (OnOpen) OnOpen(this, entry);
}

void TFindWindow::SourceChanging() {
    // The peer is told directly: Changed() would empty FKept, as nothing is selected.
    FRows.clear();
    FSelected = -1;
    // FKept stays: it names the link to select again.
    if (FOpen && FPeer) FPeer->Changed(*this);
}

void TFindWindow::SourceChanged() {
    if (!FOpen) return;
    // Entry numbers change with a rebuild; the link is known again by its identity.
    const std::string kept = FKept;
    // Selects the first row and overwrites FKept, hence the copy above.
    SetQuery(FQuery);
    if (kept.empty()) return;
    for (int row = 0; row < RowCount(); ++row)
        if (Source->Identity(FRows[static_cast<std::size_t>(row)]) == kept) {
            Select(row);
            return;
        }
}

void TFindWindow::Changed() {
    FKept = (Source && FSelected >= 0) ? Source->Identity(FRows[static_cast<std::size_t>(FSelected)]) : "";
    if (FPeer) FPeer->Changed(*this);
}

TFindBounds FindWindowBounds(int dpi, const TFindBounds& workArea) {
    const int scale = dpi > 0 ? dpi : platform::kBaseDpi;
    const int width = std::min(platform::ScaleForDpi(600, scale), workArea.width);
    const int height = std::min(platform::ScaleForDpi(420, scale), workArea.height);
    // At 96 DPI, a 1920 x 1040 work area at (0, 0) puts the window at left 660, top 310.
    return {workArea.left + (workArea.width - width) / 2, workArea.top + (workArea.height - height) / 2, width,
            height};
}
