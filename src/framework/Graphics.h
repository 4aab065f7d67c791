// Icon pictures and the image-list operation that yields one: what the tray icon shows.
#pragma once
#include <string>

#include "framework/Component.h"
#include "framework/Exception.h"
#include "platform/tray.h"

// Raised when a picture cannot be realised (a missing icon resource).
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
    // The icon resource of that name; realised by the next Handle().
    void LoadFromResourceName(const std::string& name);
    // Takes ownership of an icon handle (0 empties the picture).
    void SetHandle(platform::IconRef handle);
    // The picture's handle, realised if needed; 0 when empty. Raises EInvalidGraphic when the
    // picture cannot be realised. The handle stays owned by the icon.
    platform::IconRef Handle();
    const std::string& ResourceName() const { return FResource; }

private:
    std::string FResource;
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
