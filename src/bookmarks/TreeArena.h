// TTreeArena: the memory one bookmark tree is made in, taken from the heap in large chunks and
// handed out by bumping a pointer. Nothing is freed on its own: the tree goes with its arena, so
// a tree of hundreds of thousands of nodes costs a few allocations to make and to free.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

class TTreeArena {
public:
    TTreeArena() = default;
    TTreeArena(TTreeArena&&) noexcept = default;
    TTreeArena& operator=(TTreeArena&&) noexcept = default;
    TTreeArena(const TTreeArena&) = delete;
    TTreeArena& operator=(const TTreeArena&) = delete;

    // 'size' bytes aligned to 'align' (at most that of std::max_align_t), valid until the arena
    // goes. Raises std::bad_alloc as new does.
    void* Allocate(std::size_t size, std::size_t align);
    // The bytes taken from the heap.
    std::size_t Bytes() const { return FBytes; }

private:
    std::vector<std::unique_ptr<char[]>> FChunks;
    char* FNext = nullptr;
    char* FEnd = nullptr;
    std::size_t FBytes = 0;
};
