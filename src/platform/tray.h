// Notification-area icon service of the platform boundary: the icon requests to the shell.
// win32/tray.cpp is the real service; portable/tray.cpp is a simulated shell that records every
// request for tests (portable/tray_substitute.h).
#pragma once
#include <cstdint>

#include "platform/handles.h"
#include "platform/windows_constants.h"

namespace platform {

// The notification record in its first form (NOTIFYICONDATAA up to szTip[64], 88 bytes on
// 32-bit Windows), member by member.
struct NotifyIconData {
    std::uint32_t cbSize = 0;
    WindowRef hWnd = 0;
    std::uint32_t uID = 0;
    std::uint32_t uFlags = 0;
    std::uint32_t uCallbackMessage = 0;
    IconRef hIcon = 0;
    char szTip[64] = {};
};
inline constexpr std::uint32_t kNotifyIconDataV1Size = 88;
// Shell_NotifyIconA (requests Nim..., record parts Nif...): the shell's Boolean answer. Raises
// only when the request cannot be made.
bool NotifyIcon(unsigned message, const NotifyIconData& data);

}  // namespace platform
