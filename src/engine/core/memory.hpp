#pragma once

namespace engine::memory {

// Large blocks (pictures, sounds) get pages of their own, which go back to the system when the
// block is freed, instead of the heap growing to the largest set of them ever live at once.
// Call once at start, before any thread starts.
void return_large_blocks_at_once();

// Gives the system back the free pages the heap still holds: after a screen's pictures were
// decoded, uploaded and let go.
void return_free_pages();

}  // namespace engine::memory
