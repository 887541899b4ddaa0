#pragma once

// The heap in use and its peak, for the benchmarks that report memory: the allocation
// functions below stand in for the C library's own (libstdc++'s operator new and Qt allocate
// through them too). Include it in one file of a benchmark program only.
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>

namespace BenchHeap
{
inline std::atomic<std::size_t> gLiveBytes{0};
inline std::atomic<std::size_t> gPeakBytes{0};

inline void* Counted(void* p)
{
    if (p) {
        const std::size_t live = gLiveBytes += malloc_usable_size(p);
        for (std::size_t peak = gPeakBytes; live > peak && !gPeakBytes.compare_exchange_weak(peak, live);) {
        }
    }
    return p;
}

inline void Uncount(void* p)
{
    if (p) {
        gLiveBytes -= malloc_usable_size(p);
    }
}
} // namespace BenchHeap

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size)
{
    return BenchHeap::Counted(__libc_malloc(size));
}
void* calloc(std::size_t count, std::size_t size)
{
    return BenchHeap::Counted(__libc_calloc(count, size));
}
void* realloc(void* p, std::size_t size)
{
    const std::size_t before = p ? malloc_usable_size(p) : 0;
    void* moved = __libc_realloc(p, size);
    if (moved || size == 0) {
        BenchHeap::gLiveBytes -= before;
        BenchHeap::Counted(moved);
    }
    return moved;
}
void* memalign(std::size_t alignment, std::size_t size)
{
    return BenchHeap::Counted(__libc_memalign(alignment, size));
}
void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    return memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    void* p = memalign(alignment, size);
    if (!p) {
        return ENOMEM;
    }
    *out = p;
    return 0;
}
void free(void* p)
{
    BenchHeap::Uncount(p);
    __libc_free(p);
}
}
