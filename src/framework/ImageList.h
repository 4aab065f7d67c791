// Picture list of the menus: equal-sized pictures with see-through pixels, drawn by index.
#pragma once
#include <string>
#include <vector>

#include "framework/Graphics.h"
#include "platform/resources.h"

class TImageList : public TCustomImageList {
public:
    explicit TImageList(TComponent* AOwner) : TCustomImageList(AOwner) {}

    int Width = 16;
    int Height = 16;

    int Count() const override { return static_cast<int>(FPictures.size()); }
    // Picture i, Width x Height pixels in the encoding of platform::Pixels.
    const platform::Pixels& Picture(int i) const { return FPictures[static_cast<size_t>(i)]; }
    // Bumped by every change, so a window-system copy knows when to rebuild.

    // Cuts a strip of Width-wide cells into pictures, in order; pixels of 'transparent' become
    // see-through. A strip that is not a whole number of cells raises EInvalidGraphic.
    void AddMasked(const platform::Pixels& strip, TColor transparent);
    // Appends the icon resource 'name' at Width x Height (the system scales a 32 x 32 one); a
    // missing one raises EInvalidGraphic "Resource <name> not found".
    void AddIcon(const std::string& resourceName);
    // Appends the bitmap resource 'name' as a strip with that see-through colour; raises as
    // AddIcon and AddMasked do.
    void AddBitmapResource(const std::string& resourceName, TColor transparent);

    void GetIcon(int Index, TIcon& Icon) const override;

private:
    std::vector<platform::Pixels> FPictures;
};
