// Bitmaps, the picture format registry and picture loading.
#include "framework/Graphics.h"

#include <map>
#include <new>

#include "framework/Jpeg.h"
#include "platform/ascii.h"
#include "platform/platform.h"
#include "platform/rcdata.h"

TBitmap::TBitmap(int width, int height)
    : FWidth(width), FHeight(height), FStride((width * 3 + 3) & ~3),
      FBits(static_cast<std::size_t>(FStride) * height, 0) {}

TColor TBitmap::Pixel(int x, int y) const {
    const std::uint8_t* p = Row(y) + x * 3;
    return RGBColor(p[2], p[1], p[0]);
}

namespace {
struct FileFormat {
    std::string description;
    TGraphicDecoder decoder;
};

std::map<std::string, FileFormat>& Formats() {
    static std::map<std::string, FileFormat> formats;
    return formats;
}

// The text after the last dot of the file part; "" when there is none.
std::string ExtensionOf(const std::string& fileName) {
    std::size_t slash = fileName.find_last_of("/\\:");
    std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return ascii::Lowered(fileName.substr(dot + 1));
}
}  // namespace

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description,
                                  TGraphicDecoder decoder) {
    Formats()[ascii::Lowered(extension)] = {description, std::move(decoder)};
}

void TPicture::UnregisterFileFormat(const std::string& extension) { Formats().erase(ascii::Lowered(extension)); }

std::string TPicture::FileFormatDescription(const std::string& extension) {
    auto it = Formats().find(ascii::Lowered(extension));
    return it == Formats().end() ? "" : it->second.description;
}

void TPicture::LoadFromFile(const std::string& fileName) {
    std::string ext = ExtensionOf(fileName);
    auto it = Formats().find(ext);
    if (it == Formats().end())
        throw EInvalidGraphic("Unknown picture file extension (." + ext + ")");
    std::string data;
    try {
        if (!platform::ReadWholeFile(fileName, data))
            throw EInOutError("Cannot open file \"" + fileName + "\"");
    } catch (const std::bad_alloc&) {
        throw EInvalidGraphic("Picture file too large: \"" + fileName + "\"");
    }
    Assign(it->second.decoder(data));
}

void TPicture::LoadFromResource(const std::string& resourceName) {
    std::string data;
    if (!platform::LoadRcData(resourceName, data))
        throw EInvalidGraphic("Resource " + resourceName + " not found");
    Assign(DecodeJpeg(data));
}

void TPicture::Assign(TBitmap bitmap) {
    FBitmap = std::move(bitmap);
    if (OnChange) OnChange();
}

void TPicture::Clear() { Assign(TBitmap()); }
