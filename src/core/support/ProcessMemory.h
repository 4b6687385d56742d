#pragma once

namespace tarvelin {

/**
 * A day's load grows a few vectors of tens of megabytes by doubling and frees them again.
 * By default the C library gives every such block back to the system at once, so each new
 * one is faulted in page by page: a large share of a big load's time. Keeping freed memory
 * in the heap for reuse (up to a bound) removes most of those faults, and heap room taken
 * in one step at start with transparent huge pages asked for makes the rest fault 2 MB at a
 * time. Call at the start of main(); does nothing where the C library has no such settings.
 */
void keepFreedMemoryForReuse();

/** Gives the system back the pages of the heap that nothing uses now, such as a load's
    rows once they are paired; the room stays the process's. Does nothing elsewhere. */
void returnUnusedPages();

}  // namespace tarvelin
