// Pictures: icons and the image-list operation that yields one (what the tray icon shows),
// decoded bitmaps, picture formats registered by file extension, loading by name.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/Component.h"
#include "framework/Controls.h"
#include "platform/Exception.h"
#include "platform/handles.h"

// Raised when a picture cannot be realised or made: a missing resource, an unknown file
// extension, undecodable or oversized data.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// An icon picture. Empty, a program icon resource (realised on first use) or a handle it owns.
// Not copyable: Assign copies the picture, and each object keeps its own handle.
class TIcon {
public:
    TIcon() = default;
    ~TIcon();
    TIcon(const TIcon&) = delete;
    TIcon& operator=(const TIcon&) = delete;

    // Copies the picture of source; source keeps its own.
    void Assign(const TIcon& source);
    bool Empty() const { return FHandle == 0 && FResource.empty(); }
    void Clear();
    // The icon resource of that name at size x size; realised by the next Handle().
    void LoadFromResourceName(const std::string& name, int size = 32);
    // Takes ownership of an icon handle (0 empties the picture).
    void SetHandle(platform::IconRef handle);
    // The picture's handle, realised if needed; 0 when empty. Raises EInvalidGraphic when the
    // picture cannot be realised. The handle stays owned by the icon.
    platform::IconRef Handle();
    const std::string& ResourceName() const { return FResource; }

private:
    std::string FResource;
    int FSize = 32;
    platform::IconRef FHandle = 0;
};

// What the tray icon needs of an image list: one picture as an icon. A concrete image list
// (TImageList) derives from it.
class TCustomImageList : public TComponent {
public:
    explicit TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}
    virtual int Count() const = 0;
    // Puts picture Index into Icon (replacing its picture); an index out of range empties it.
    virtual void GetIcon(int Index, TIcon& Icon) const = 0;
};

// A decoded 24-bit picture. Rows run top-down; each row holds Width pixels as blue, green, red
// bytes and is padded to a multiple of 4 bytes, the layout a device-independent bitmap uses, so
// a window system paints it without conversion.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height);  // all black
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth == 0 || FHeight == 0; }
    int Stride() const { return FStride; }  // bytes per row
    std::uint8_t* Row(int y) { return FBits.data() + static_cast<std::size_t>(y) * FStride; }
    const std::uint8_t* Row(int y) const { return FBits.data() + static_cast<std::size_t>(y) * FStride; }
    const std::uint8_t* Bits() const { return FBits.data(); }
    TColor Pixel(int x, int y) const;

private:
    int FWidth = 0, FHeight = 0, FStride = 0;
    std::vector<std::uint8_t> FBits;
};

// Turns a file's bytes into a bitmap; raises (EInvalidGraphic or a subclass) when it cannot.
using TGraphicDecoder = std::function<TBitmap(const std::string& data)>;

// The picture of an image control. Starts empty; OnChange fires after every successful load
// and after Clear. A failed load leaves the picture as it was.
class TPicture {
public:
    // Registers (or replaces) the format for a file extension, given without the dot and
    // matched without regard to case, e.g. ("jpg", "JPEG Image", DecodeJpeg).
    static void RegisterFileFormat(const std::string& extension, const std::string& description,
                                   TGraphicDecoder decoder);
    static void UnregisterFileFormat(const std::string& extension);
    // The description of a registered extension; "" when none is registered.
    static std::string FileFormatDescription(const std::string& extension);

    // Loads a file, choosing the decoder by the name's extension. Raises EInOutError when the
    // file cannot be read, EInvalidGraphic for an unregistered extension, or the decoder's
    // error.
    void LoadFromFile(const std::string& fileName);
    // Loads a JPEG picture stored in the program's resources (RCDATA) under this name.
    // Raises EInvalidGraphic when there is no such resource or it does not decode.
    void LoadFromResource(const std::string& resourceName);
    void Assign(TBitmap bitmap);
    void Clear();

    const TBitmap& Bitmap() const { return FBitmap; }
    int Width() const { return FBitmap.Width(); }
    int Height() const { return FBitmap.Height(); }
    bool Empty() const { return FBitmap.Empty(); }

    std::function<void()> OnChange;

private:
    TBitmap FBitmap;
};
