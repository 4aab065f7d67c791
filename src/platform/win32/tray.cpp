// Notification-area service on Win32: Shell_NotifyIconA with the first-form record.
#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <cstring>

#include "platform/tray.h"
#include "platform/win32/window_ref.h"

namespace platform {
static_assert(sizeof(void*) != 4 || offsetof(NOTIFYICONDATAA, szTip) + 64 == kNotifyIconDataV1Size,
              "the first form of NOTIFYICONDATAA ends with a 64-byte tip");

bool NotifyIcon(unsigned message, const NotifyIconData& data) {
    NOTIFYICONDATAA nid;
    std::memset(&nid, 0, sizeof nid);
    nid.cbSize = data.cbSize;
    nid.hWnd = win32::AsHwnd(data.hWnd);
    nid.uID = data.uID;
    nid.uFlags = data.uFlags;
    nid.uCallbackMessage = data.uCallbackMessage;
    nid.hIcon = reinterpret_cast<HICON>(data.hIcon);
    std::memcpy(nid.szTip, data.szTip, sizeof data.szTip);
    return Shell_NotifyIconA(message, &nid) != FALSE;
}
}  // namespace platform
