// Bump allocation in chunks; a block too large for one gets a chunk of its own.
#include "bookmarks/TreeArena.h"

#include <cstdint>

namespace {
// Large enough that a tree of the biggest bookmark files takes a few hundred; small enough that
// a tree of a handful of links wastes little.
constexpr std::size_t kChunkSize = 64 * 1024;
}  // namespace

void* TTreeArena::Allocate(std::size_t size, std::size_t align) {
    std::uintptr_t at = (reinterpret_cast<std::uintptr_t>(FNext) + (align - 1)) & ~(align - 1);
    if (!FNext || at + size > reinterpret_cast<std::uintptr_t>(FEnd)) {
        const std::size_t chunk = size > kChunkSize / 4 ? size : kChunkSize;
        FChunks.reserve(FChunks.size() + 1);
        FChunks.emplace_back(new char[chunk]);
        FBytes += chunk;
        char* memory = FChunks.back().get();  // new memory is aligned for anything
        if (chunk != kChunkSize) return memory;  // the current chunk keeps serving
        FNext = memory;
        FEnd = memory + chunk;
        at = reinterpret_cast<std::uintptr_t>(memory);
    }
    FNext = reinterpret_cast<char*>(at + size);
    return reinterpret_cast<void*>(at);
}
