#pragma once
// Replaces every form of the global operator new and delete (plain, array, nothrow, sized and
// aligned) with ones that count allocations, so a test or benchmark can show that a loop
// allocates nothing. All forms are replaced together: a program that replaces only some mixes
// its own with the library's, which AddressSanitizer rightly reports as mismatched pairs.
// Include this in exactly one file of a program.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace countedalloc {
inline std::atomic<long> allocations{0};

// Out of line: inlined, GCC pairs the malloc and free inside them with the new and delete at the
// call sites and reports a mismatch.
[[gnu::noinline]] inline void* Allocate(std::size_t n) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
[[gnu::noinline]] inline void* AllocateAligned(std::size_t n, std::align_val_t al) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(al);
    if (a < sizeof(void*)) a = sizeof(void*);
    std::size_t size = n ? (n + a - 1) / a * a : a;
    return std::aligned_alloc(a, size);
}
[[gnu::noinline]] inline void Free(void* p) noexcept {
    std::free(p);
}
}  // namespace countedalloc

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (void* p = countedalloc::Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = countedalloc::Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return countedalloc::Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return countedalloc::Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = countedalloc::AllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = countedalloc::AllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return countedalloc::AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return countedalloc::AllocateAligned(n, a);
}
void operator delete(void* p) noexcept {
    countedalloc::Free(p);
}
void operator delete[](void* p) noexcept {
    countedalloc::Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    countedalloc::Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    countedalloc::Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    countedalloc::Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    countedalloc::Free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    countedalloc::Free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    countedalloc::Free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    countedalloc::Free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    countedalloc::Free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    countedalloc::Free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    countedalloc::Free(p);
}
#pragma GCC diagnostic pop
