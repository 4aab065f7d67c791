// The Windows numbers the portable core passes through the platform boundary, written once with
// their Windows values (win32/windows_constants.cpp holds them against <windows.h>).
#pragma once
#include <cstdint>

namespace platform {

// ---- Message boxes: styles and the buttons that closed them ----
enum : unsigned {
    MbOk = 0x0, MbOkCancel = 0x1,
    MbIconError = 0x10, MbIconInformation = 0x40,
    MbTaskModal = 0x2000
};
enum : int { IdOk = 1, IdCancel = 2 };

// ---- Help viewer commands ----
enum : unsigned { HelpFinder = 11 };

// ---- Show states of a started program ----
enum : int { SwHide = 0, SwShowNormal = 1, SwShowMinimized = 2, SwShowMaximized = 3 };

// ---- Window messages ----
enum : unsigned {
    WmQueryEndSession = 0x11, WmEndSession = 0x16,
    WmMouseMove = 0x200, WmLButtonDown = 0x201, WmLButtonUp = 0x202, WmLButtonDblClk = 0x203,
    WmRButtonDown = 0x204, WmRButtonUp = 0x205, WmMButtonDown = 0x207, WmMButtonUp = 0x208,
    WmUser = 0x400
};

// ---- Notification area requests and the parts of the record they carry ----
enum : unsigned { NimAdd = 0, NimModify = 1, NimDelete = 2 };
enum : std::uint32_t { NifMessage = 1, NifIcon = 2, NifTip = 4 };

// ---- Virtual keys ----
enum : int {
    VkReturn = 0x0D, VkShift = 0x10, VkControl = 0x11, VkMenu = 0x12, VkEscape = 0x1B, VkSpace = 0x20,
    VkPrior = 0x21, VkNext = 0x22, VkEnd = 0x23, VkHome = 0x24, VkUp = 0x26, VkDown = 0x28,
    VkF1 = 0x70, VkF24 = 0x87
};

// ---- Hot key modifiers ----
enum : unsigned { ModAlt = 0x1, ModControl = 0x2, ModShift = 0x4, ModWin = 0x8 };

// ---- Registry value types ----
enum : unsigned { RegSz = 1, RegExpandSz = 2, RegBinary = 3, RegDword = 4 };

// ---- Code pages: UTF-8, and Windows-1252 where nothing else is known ----
constexpr unsigned kUtf8CodePage = 65001;
constexpr unsigned kWesternCodePage = 1252;

}  // namespace platform
