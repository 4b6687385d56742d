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

/** Gives the system back the pages of freed heap memory, such as a load's rows once they
    are paired, so they do not count twice with what is allocated next. Does nothing where
    the C library has no such call. */
void returnUnusedPages();

}  // namespace tarvelin
