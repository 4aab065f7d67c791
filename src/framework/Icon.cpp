// Icon pictures: realised from a resource on first use, each object owning its own handle.
#include "framework/Graphics.h"

#include "platform/icon_handles.h"

TIcon::~TIcon() { platform::DestroyIconHandle(FHandle); }

void TIcon::Clear() {
    platform::DestroyIconHandle(FHandle);
    FHandle = 0;
    FResource.clear();
}

void TIcon::Assign(const TIcon& source) {
    if (&source == this) return;
    // Copy first, so a failed copy leaves this picture as it was.
    platform::IconRef copy = source.FHandle ? platform::CopyIconHandle(source.FHandle) : 0;
    if (source.FHandle && !copy) throw EInvalidGraphic("Cannot copy icon");
    Clear();
    FHandle = copy;
    FResource = source.FResource;
    FSize = source.FSize;
}

void TIcon::LoadFromResourceName(const std::string& name, int size) {
    Clear();
    FResource = name;
    FSize = size;
}

void TIcon::SetHandle(platform::IconRef handle) {
    if (handle == FHandle) return;
    Clear();
    FHandle = handle;
}

platform::IconRef TIcon::Handle() {
    if (FHandle == 0 && !FResource.empty()) {
        FHandle = platform::LoadIconResource(FResource, FSize);
        if (FHandle == 0) throw EInvalidGraphic("Cannot load icon resource " + FResource);
    }
    return FHandle;
}
