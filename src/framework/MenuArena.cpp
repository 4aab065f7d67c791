// Bump allocation in chunks, and the count that frees them when the last item and arena are gone.
#include "framework/MenuArena.h"

#include <cstdint>
#include <new>

namespace {
// Large enough that a tree of the biggest bookmark files takes a few hundred; small enough that
// an arena with a handful of items wastes little.
constexpr std::size_t kChunkSize = 64 * 1024;
}  // namespace

class TMenuArena::TChunks {
public:
    ~TChunks() {
        for (char* chunk : FChunks) ::operator delete(chunk);
    }
    void* Allocate(std::size_t size, std::size_t align) {
        if (size > kChunkSize) return nullptr;
        std::uintptr_t at = (reinterpret_cast<std::uintptr_t>(FNext) + (align - 1)) & ~(align - 1);
        if (FChunks.empty() || at + size > reinterpret_cast<std::uintptr_t>(FEnd)) {
            FChunks.reserve(FChunks.size() + 1);
            char* chunk = static_cast<char*>(::operator new(kChunkSize));
            FChunks.push_back(chunk);
            FEnd = chunk + kChunkSize;
            at = reinterpret_cast<std::uintptr_t>(chunk);  // new memory is aligned for anything
        }
        FNext = reinterpret_cast<char*>(at + size);
        ++FLiving;
        return reinterpret_cast<void*>(at);
    }
    // Both return whether the chunks are to be freed now.
    bool Release() { return --FLiving == 0 && !FHeld; }
    bool Drop() {
        FHeld = false;
        return FLiving == 0;
    }

private:
    std::vector<char*> FChunks;
    char* FNext = nullptr;
    char* FEnd = nullptr;
    std::size_t FLiving = 0;
    bool FHeld = true;  // an arena hands out of these chunks
};

TMenuArena::~TMenuArena() { Reset(); }

TMenuArena& TMenuArena::operator=(TMenuArena&& other) noexcept {
    if (this != &other) {
        Reset();
        FChunks = other.FChunks;
        other.FChunks = nullptr;
    }
    return *this;
}

void* TMenuArena::Allocate(std::size_t size, std::size_t align, TChunks*& chunks) {
    if (!FChunks) FChunks = new TChunks;
    chunks = FChunks;
    return FChunks->Allocate(size, align);
}

void TMenuArena::Release(TChunks* chunks) {
    if (chunks->Release()) delete chunks;
}

void TMenuArena::Reset() {
    if (FChunks && FChunks->Drop()) delete FChunks;
    FChunks = nullptr;
}
