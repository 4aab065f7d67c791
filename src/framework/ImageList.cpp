// Picture list: strips cut into cells, icons taken from the program's resources, and each
// picture made at the sizes it is drawn at.
#include "framework/ImageList.h"

#include <algorithm>

#include "framework/PictureSize.h"
#include "platform/dpi.h"

namespace {
constexpr std::uint32_t kOpaque = 0xFF000000u;

// Straight BGRA bytes of list pixels (red | green << 8 | blue << 16, alpha 0 see-through).
std::vector<std::uint8_t> Bgra(const platform::Pixels& p) {
    std::vector<std::uint8_t> out;
    out.reserve(p.data.size() * 4);
    for (std::uint32_t v : p.data) {
        const bool shows = (v & kOpaque) != 0;
        out.insert(out.end(), {static_cast<std::uint8_t>(shows ? v >> 16 : 0), static_cast<std::uint8_t>(shows ? v >> 8 : 0),
                               static_cast<std::uint8_t>(shows ? v : 0), static_cast<std::uint8_t>(shows ? 255 : 0)});
    }
    return out;
}

// Art smaller than the square, unscaled in its middle.
TIconPicture Centred(const platform::Pixels& art, int size) {
    TIconPicture picture{size, std::vector<std::uint8_t>(std::size_t(size) * std::size_t(size) * 4, 0)};
    const std::vector<std::uint8_t> bgra = Bgra(art);
    const int left = (size - art.width) / 2, top = (size - art.height) / 2;
    for (int y = 0; y < art.height; ++y)
        std::copy_n(&bgra[std::size_t(y) * std::size_t(art.width) * 4], std::size_t(art.width) * 4,
                    &picture.bgra[(std::size_t(top + y) * std::size_t(size) + std::size_t(left)) * 4]);
    return picture;
}
}  // namespace

std::vector<int> TImageList::ArtSides(int i) const {
    std::vector<int> sides;
    for (const platform::Pixels& art : FArt[static_cast<std::size_t>(i)]) sides.push_back(art.width);
    return sides;
}

const TIconPicture& TImageList::Picture(int i, int size) const {
    std::vector<TIconPicture>& made = FMade[size];
    made.resize(FArt.size());
    TIconPicture& picture = made[static_cast<std::size_t>(i)];
    if (picture.size != 0) return picture;
    const std::vector<platform::Pixels>& art = FArt[static_cast<std::size_t>(i)];
    const std::vector<int> sides = ArtSides(i);
    const platform::Pixels& from = art[static_cast<std::size_t>(
        std::find(sides.begin(), sides.end(), ArtSideFor(sides, size)) - sides.begin())];
    if (from.width > size) {
        ScaleIconPicture(Bgra(from).data(), from.width, from.height, size, picture);
    } else if (size <= kMaxSiteIconSide) {
        picture = Centred(from, size);
    }
    return picture;
}

void TImageList::Append(std::vector<platform::Pixels> art) {
    std::sort(art.begin(), art.end(), [](const platform::Pixels& a, const platform::Pixels& b) { return a.width < b.width; });
    FArt.push_back(std::move(art));
    FMade.clear();
}

void TImageList::AddMasked(std::span<const platform::Pixels> strips, TColor transparent) {
    if (strips.empty()) throw EInvalidGraphic("Invalid image size");
    const int cells = strips[0].height > 0 ? strips[0].width / strips[0].height : 0;
    std::vector<int> sides;
    for (const platform::Pixels& strip : strips) {
        const int side = strip.height;
        if (side <= 0 || strip.width <= 0 || strip.width % side != 0 || strip.width / side != cells ||
            std::find(sides.begin(), sides.end(), side) != sides.end() ||
            strip.data.size() != static_cast<std::size_t>(strip.width) * static_cast<std::size_t>(side))
            throw EInvalidGraphic("Invalid image size");
        sides.push_back(side);
    }
    for (int cell = 0; cell < cells; ++cell) {
        std::vector<platform::Pixels> art;
        for (const platform::Pixels& strip : strips) {
            const int side = strip.height;
            platform::Pixels p{side, side, {}};
            p.data.reserve(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const std::uint32_t rgb = strip.data[static_cast<std::size_t>(y) * static_cast<std::size_t>(strip.width) +
                                                         static_cast<std::size_t>(cell * side + x)] & 0xFFFFFFu;
                    p.data.push_back(rgb == transparent ? rgb : (rgb | kOpaque));
                }
            art.push_back(std::move(p));
        }
        Append(std::move(art));
    }
}

void TImageList::AddIcon(const std::string& resourceName) {
    const std::vector<int> sides = platform::IconResourceSides(resourceName);
    std::vector<platform::Pixels> art;
    for (int side : sides) {
        platform::Pixels p;
        if (!platform::LoadIconPixels(resourceName, side, p) || p.width != side || p.height != side) break;
        art.push_back(std::move(p));
    }
    if (art.empty() || art.size() != sides.size()) throw EInvalidGraphic("Resource " + resourceName + " not found");
    Append(std::move(art));
}

void TImageList::AddBitmapResource(std::initializer_list<std::string> resourceNames, TColor transparent) {
    std::vector<platform::Pixels> strips;
    for (const std::string& name : resourceNames) {
        platform::Pixels strip;
        if (!platform::LoadBitmapPixels(name, strip)) throw EInvalidGraphic("Resource " + name + " not found");
        strips.push_back(std::move(strip));
    }
    AddMasked(strips, transparent);
}

void TImageList::GetIcon(int Index, TIcon& Icon) const {
    if (Index < 0 || Index >= Count()) {
        Icon.Clear();
        return;
    }
    // An icon's mask shows a pixel or not; a scaled edge shows where it is mostly there.
    const TIconPicture& picture = Picture(Index, platform::SmallIconSize(platform::SystemDpi()));
    platform::Pixels pixels{picture.size, picture.size, {}};
    for (std::size_t i = 0; i + 3 < picture.bgra.size(); i += 4) {
        const std::uint8_t* q = &picture.bgra[i];
        pixels.data.push_back(std::uint32_t(q[2]) | std::uint32_t(q[1]) << 8 | std::uint32_t(q[0]) << 16 |
                              (q[3] >= 128 ? kOpaque : 0u));
    }
    Icon.SetHandle(platform::CreateIconFromPixels(pixels));
}
