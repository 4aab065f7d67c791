// Holds the platform's copies of the Windows numbers to the system headers' own.
#include <windows.h>
#include <shellapi.h>

#include "platform/files.h"
#include "platform/windows_constants.h"

namespace platform {
static_assert(MbOk == MB_OK && MbOkCancel == MB_OKCANCEL && MbIconError == MB_ICONERROR &&
              MbIconInformation == MB_ICONINFORMATION && MbTaskModal == MB_TASKMODAL);
static_assert(IdOk == IDOK && IdCancel == IDCANCEL);
static_assert(HelpFinder == HELP_FINDER);
static_assert(SwHide == SW_HIDE && SwShowNormal == SW_SHOWNORMAL && SwShowMinimized == SW_SHOWMINIMIZED &&
              SwShowMaximized == SW_SHOWMAXIMIZED);
static_assert(WmQueryEndSession == WM_QUERYENDSESSION && WmEndSession == WM_ENDSESSION);
static_assert(WmMouseMove == WM_MOUSEMOVE && WmLButtonDown == WM_LBUTTONDOWN && WmLButtonUp == WM_LBUTTONUP &&
              WmLButtonDblClk == WM_LBUTTONDBLCLK && WmRButtonDown == WM_RBUTTONDOWN &&
              WmRButtonUp == WM_RBUTTONUP && WmMButtonDown == WM_MBUTTONDOWN && WmMButtonUp == WM_MBUTTONUP);
static_assert(WmUser == WM_USER);
static_assert(NimAdd == NIM_ADD && NimModify == NIM_MODIFY && NimDelete == NIM_DELETE);
static_assert(NifMessage == NIF_MESSAGE && NifIcon == NIF_ICON && NifTip == NIF_TIP);
static_assert(VkReturn == VK_RETURN && VkShift == VK_SHIFT && VkControl == VK_CONTROL && VkMenu == VK_MENU &&
              VkEscape == VK_ESCAPE && VkSpace == VK_SPACE && VkPrior == VK_PRIOR && VkNext == VK_NEXT &&
              VkEnd == VK_END && VkHome == VK_HOME && VkUp == VK_UP && VkDown == VK_DOWN && VkF1 == VK_F1 &&
              VkF24 == VK_F24);
static_assert(ModAlt == MOD_ALT && ModControl == MOD_CONTROL && ModShift == MOD_SHIFT && ModWin == MOD_WIN);
static_assert(RegSz == REG_SZ && RegExpandSz == REG_EXPAND_SZ && RegBinary == REG_BINARY && RegDword == REG_DWORD);
static_assert(kUtf8CodePage == CP_UTF8);
static_assert(faReadOnly == FILE_ATTRIBUTE_READONLY && faHidden == FILE_ATTRIBUTE_HIDDEN &&
              faSysFile == FILE_ATTRIBUTE_SYSTEM && faDirectory == FILE_ATTRIBUTE_DIRECTORY &&
              faArchive == FILE_ATTRIBUTE_ARCHIVE);
}  // namespace platform
