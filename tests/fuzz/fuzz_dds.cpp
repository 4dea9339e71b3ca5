// Picture decoding (DDS by our reader, PNG/JPG/TGA by stb_image): any bytes
// give a picture of the stated size or a refusal with a reason.
#include <stb_image.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Big pictures within the size cap take stb_image seconds each to decode
  // from a few bytes; skip those to keep runs quick (claims past the cap
  // still go through, to the refusal).
  if (size >= 4 && std::memcmp(data, "DDS ", 4) != 0 && size < size_t(INT_MAX)) {
    int w = 0, h = 0, c = 0;
    if (stbi_info_from_memory(data, int(size), &w, &h, &c) && (long long)w * h > (1 << 20) && ImageSizeAllowed(w, h))
      return 0;
  }
  Image img;
  std::string error;
  if (DecodeImage(data, size, &img, &error)) {
    if (!ImageSizeAllowed(img.width, img.height) || img.argb.size() != size_t(img.width) * size_t(img.height))
      __builtin_trap();
    // Touch every pixel so a short buffer shows up under the sanitizer.
    uint32_t sum = 0;
    for (uint32_t p : img.argb) sum += p;
    volatile uint32_t sink = sum;
    (void)sink;
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}
