// JPEG decoding through libjpeg, the decoder registered for "jpg".
#pragma once
#include <string>

#include "framework/Graphics.h"

// Raised for data libjpeg cannot decode; the message carries libjpeg's own text.
class EJPEG : public EInvalidGraphic {
public:
    using EInvalidGraphic::EInvalidGraphic;
};

// Pictures above this many pixels are refused from the header, before any pixel memory is
// taken.
inline constexpr long long kMaxJpegPixels = 16LL * 1024 * 1024;

// Decodes a whole JPEG file held in memory into a 24-bit bitmap (grey pictures become grey
// RGB). Raises EJPEG for truncated or corrupt data (libjpeg's warnings count as failures, since
// libjpeg would otherwise paint the missing part grey), for colour spaces it cannot turn into
// RGB, and for pictures above kMaxJpegPixels. Never ends the process.
TBitmap DecodeJpeg(const std::string& data);
