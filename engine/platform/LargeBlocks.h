#pragma once
#include <cstddef>

namespace eng {

// SDL's large allocations (texture pixels drawn in software, offscreen targets) are mapped on
// their own and faulted in by several threads at once: on a virtual machine a page fault costs
// microseconds, and a 40 MB atlas takes ten thousand of them, which SDL would take one by one
// as it clears the block. Smaller blocks go to SDL's own allocator. Safe to call at any time and
// more than once: blocks SDL took before are freed by the functions that made them.
void RouteLargeSdlBlocks();

// Blocks of at least this many bytes are mapped on their own.
constexpr size_t kLargeBlockBytes = size_t(4) << 20;

// How many such blocks are held now.
size_t LargeSdlBlocksHeld();

} // namespace eng
