// The screen cursor as the window system shows it, following TScreen::Cursor.
#pragma once

enum class TCursor;

namespace framework {

void SetScreenCursor(TCursor cursor);

}  // namespace framework
