// TMenuArena: the memory a component's menu tree is made in, taken from the heap in large chunks
// and handed out by bumping a pointer, so that a tree of hundreds of thousands of items costs a
// few allocations to make and to free.
#pragma once
#include <cstddef>
#include <vector>

class TMenuArena {
public:
    // The chunks and how many items still live in them. An item keeps a pointer to it and
    // tells it when it goes: the chunks are freed once no item lives in them and no arena holds
    // them, whichever comes last, so a tree may outlive the arena it was made in.
    class TChunks;

    TMenuArena() = default;
    ~TMenuArena();
    TMenuArena(TMenuArena&& other) noexcept : FChunks(other.FChunks) { other.FChunks = nullptr; }
    TMenuArena& operator=(TMenuArena&& other) noexcept;
    TMenuArena(const TMenuArena&) = delete;
    TMenuArena& operator=(const TMenuArena&) = delete;

    // 'size' bytes aligned to 'align' (at most that of std::max_align_t) for one item, which
    // counts as living until Release(chunks). nullptr when the block would not fit a chunk: the
    // caller then takes it from the heap.
    void* Allocate(std::size_t size, std::size_t align, TChunks*& chunks);
    // An item made by Allocate is gone; its memory stays until the chunks go.
    static void Release(TChunks* chunks);
    // Starts afresh: the chunks go now when no item lives in them, else when the last one goes.
    void Reset();

private:
    TChunks* FChunks = nullptr;
};
