// Compares two screenshots pixel by pixel: prints the largest channel difference, how many
// pixels differ by more than the tolerance, and exits 1 when any does (or the sizes differ).
//
//   png_diff A.png B.png [TOLERANCE=8] [DIFF_OUT.png]
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s A.png B.png [tolerance] [diff.png]\n", argv[0]);
    return 2;
  }
  const int tolerance = argc > 3 ? std::atoi(argv[3]) : 8;
  int wa = 0, ha = 0, wb = 0, hb = 0, c = 0;
  unsigned char* a = stbi_load(argv[1], &wa, &ha, &c, 4);
  unsigned char* b = stbi_load(argv[2], &wb, &hb, &c, 4);
  if (!a || !b) {
    std::fprintf(stderr, "cannot read %s\n", !a ? argv[1] : argv[2]);
    return 2;
  }
  if (wa != wb || ha != hb) {
    std::printf("%s: sizes differ (%dx%d, %dx%d)\n", argv[1], wa, ha, wb, hb);
    return 1;
  }
  int worst = 0;
  long over = 0, differing = 0;
  std::vector<unsigned char> diff(static_cast<size_t>(wa) * ha * 3, 0);
  for (long i = 0; i < static_cast<long>(wa) * ha; ++i) {
    int d = 0;
    for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(a[i * 4 + k] - b[i * 4 + k]));
    worst = std::max(worst, d);
    if (d > 0) ++differing;
    if (d > tolerance) ++over;
    diff[static_cast<size_t>(i) * 3] = static_cast<unsigned char>(std::min(255, d * 8));
  }
  std::printf("%s: %dx%d, %ld pixels differ, %ld by more than %d, largest %d\n", argv[1], wa, ha, differing, over,
              tolerance, worst);
  if (argc > 4) stbi_write_png(argv[4], wa, ha, 3, diff.data(), wa * 3);
  stbi_image_free(a);
  stbi_image_free(b);
  return over > 0 ? 1 : 0;
}
