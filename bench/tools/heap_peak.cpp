// Preloaded into a game run (LD_PRELOAD) by the launch and memory benchmark: counts the bytes
// the process holds from malloc at each moment, of every library (the driver's and SDL's as
// well as the game's), and writes the peak to the file named by SKYHOP_HEAP_PEAK_FILE when the
// process ends. glibc's own entry points do the work, so no lookup allocates before we can.
#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
void* __libc_memalign(size_t, size_t);
}

namespace {
std::atomic<long long> g_now{0};
std::atomic<long long> g_peak{0};

void Gain(void* p) {
  if (!p) return;
  const auto size = static_cast<long long>(malloc_usable_size(p));
  const long long n = g_now.fetch_add(size) + size;
  long long peak = g_peak.load(std::memory_order_relaxed);
  while (n > peak && !g_peak.compare_exchange_weak(peak, n)) {}
}
void Lose(void* p) {
  if (p) g_now.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
}

__attribute__((destructor)) void Report() {
  const char* file = std::getenv("SKYHOP_HEAP_PEAK_FILE");
  if (!file) return;
  if (FILE* f = std::fopen(file, "w")) {
    std::fprintf(f, "%lld\n", g_peak.load());
    std::fclose(f);
  }
}
}  // namespace

extern "C" {
void* malloc(size_t n) {
  void* p = __libc_malloc(n);
  Gain(p);
  return p;
}
void* calloc(size_t n, size_t size) {
  void* p = __libc_calloc(n, size);
  Gain(p);
  return p;
}
void* realloc(void* old, size_t n) {
  const long long before = old ? static_cast<long long>(malloc_usable_size(old)) : 0;
  void* p = __libc_realloc(old, n);
  if (p) {
    g_now.fetch_sub(before);
    Gain(p);
  } else if (n == 0) {
    g_now.fetch_sub(before);
  }
  return p;
}
void free(void* p) {
  Lose(p);
  __libc_free(p);
}
void* memalign(size_t align, size_t n) {
  void* p = __libc_memalign(align, n);
  Gain(p);
  return p;
}
void* aligned_alloc(size_t align, size_t n) { return memalign(align, n); }
int posix_memalign(void** out, size_t align, size_t n) {
  void* p = memalign(align, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void* valloc(size_t n) { return memalign(4096, n); }
void* pvalloc(size_t n) { return memalign(4096, (n + 4095) & ~static_cast<size_t>(4095)); }
}
