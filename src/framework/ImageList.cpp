// Picture list: strips cut into cells, icons taken from the program's resources.
#include "framework/ImageList.h"

namespace {
constexpr std::uint32_t kOpaque = 0xFF000000u;
}

void TImageList::AddMasked(const platform::Pixels& strip, TColor transparent) {
    if (strip.height != Height || strip.width <= 0 || strip.width % Width != 0 ||
        strip.data.size() != static_cast<size_t>(strip.width) * static_cast<size_t>(strip.height))
        throw EInvalidGraphic("Invalid image size");
    for (int cell = 0; cell < strip.width / Width; ++cell) {
        platform::Pixels p;
        p.width = Width;
        p.height = Height;
        p.data.reserve(static_cast<size_t>(Width * Height));
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                std::uint32_t rgb = strip.data[static_cast<size_t>(y * strip.width + cell * Width + x)] & 0xFFFFFFu;
                p.data.push_back(rgb == transparent ? rgb : (rgb | kOpaque));
            }
        FPictures.push_back(std::move(p));
    }
}

void TImageList::AddIcon(const std::string& resourceName) {
    platform::Pixels p;
    if (!platform::LoadIconPixels(resourceName, Width, p) || p.width != Width || p.height != Height)
        throw EInvalidGraphic("Resource " + resourceName + " not found");
    FPictures.push_back(std::move(p));
}

void TImageList::AddBitmapResource(const std::string& resourceName, TColor transparent) {
    platform::Pixels strip;
    if (!platform::LoadBitmapPixels(resourceName, strip))
        throw EInvalidGraphic("Resource " + resourceName + " not found");
    AddMasked(strip, transparent);
}

void TImageList::GetIcon(int Index, TIcon& Icon) const {
    if (Index < 0 || Index >= Count()) {
        Icon.Clear();
        return;
    }
    Icon.SetHandle(platform::CreateIconFromPixels(Picture(Index)));
}
