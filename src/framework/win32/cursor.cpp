// The screen cursor on Win32: the hourglass while the program is busy, else the arrow.
#include <windows.h>

#include "framework/Controls.h"
#include "framework/cursor.h"

namespace framework {
void SetScreenCursor(TCursor cursor) {
    LPCSTR id = cursor == TCursor::crHourGlass ? IDC_WAIT : IDC_ARROW;
    ::SetCursor(LoadCursorA(nullptr, id));
}
}  // namespace framework
