// Picture list of the menus: pictures with see-through pixels, each kept as art of the sizes it
// was drawn at and given at any size, drawn by index.
#pragma once
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "framework/Graphics.h"
#include "platform/SiteIcon.h"
#include "platform/resources.h"

class TImageList : public TCustomImageList {
public:
    explicit TImageList(TComponent* AOwner) : TCustomImageList(AOwner) {}

    int Count() const override { return static_cast<int>(FArt.size()); }
    // The sides picture i's art is kept at, smallest first.
    std::vector<int> ArtSides(int i) const;
    // Picture i (0 to Count() - 1) at size x size (1 to kMaxSiteIconSide), made from the art
    // ArtSideFor chooses: scaled down by area averaging, or, from art smaller than 'size', at its
    // own size in the middle of a see-through square. Made at the first ask for that size and
    // kept; valid until the next Add.
    const TIconPicture& Picture(int i, int size) const;

    // Cuts strips of square cells (each strip's height their side) into pictures, in order;
    // pixels of 'transparent' become see-through. Every strip draws the same pictures at another
    // side. Strips that are not a whole number of cells, or do not hold the same number, or two
    // of one side, raise EInvalidGraphic.
    void AddMasked(std::span<const platform::Pixels> strips, TColor transparent);
    void AddMasked(const platform::Pixels& strip, TColor transparent) { AddMasked({&strip, 1}, transparent); }
    // Appends the icon resource 'name' with every side it holds, each read at its own size; a
    // missing one raises EInvalidGraphic "Resource <name> not found".
    void AddIcon(const std::string& resourceName);
    // Loads the bitmap resources, strips of the same pictures at different sides, and adds them
    // as AddMasked does; a missing one raises as AddIcon does.
    void AddBitmapResource(std::initializer_list<std::string> resourceNames, TColor transparent);
    void AddBitmapResource(const std::string& resourceName, TColor transparent) {
        AddBitmapResource({resourceName}, transparent);
    }

    // The picture at the system's small-icon size.
    void GetIcon(int Index, TIcon& Icon) const override;

private:
    void Append(std::vector<platform::Pixels> art);
    std::vector<std::vector<platform::Pixels>> FArt;  // per picture, smallest side first
    // Per size, per picture; a picture of size 0 is not made yet.
    mutable std::map<int, std::vector<TIconPicture>> FMade;
};
