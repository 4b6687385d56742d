#pragma once

namespace tarvelin {

/**
 * A day's load grows a few vectors of tens of megabytes by doubling and frees them again.
 * By default the C library gives every such block back to the system at once, so each new
 * one is faulted in page by page: a large share of a big load's time. Keeping freed memory
 * in the heap for reuse (up to a bound) removes most of those faults. Call at the start of
 * main(); does nothing where the C library has no such settings.
 */
void keepFreedMemoryForReuse();

}  // namespace tarvelin
