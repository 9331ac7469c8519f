/*
 * Reads and writes RGBA8 pictures through stb and offers pixel access and row reversal in memory;
 * the pixel index, the flip and both file functions rely on tightly packed rows of width * 4
 * bytes.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cstring>

// The stb implementations are compiled here with internal linkage, so no other library that
// also embeds stb can clash with these symbols.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {

glm::u8vec4 Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
  // The cast comes first so the product is computed in std::size_t and not in int. With width 4,
  // pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const std::size_t offset = (static_cast<std::size_t>(y) * width + x) * 4;
  return {rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
}

void Image::FlipRows() {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  // The middle row of an odd height stays put: 5 rows swap 0 with 4 and 1 with 3.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(rgba.begin() + top * stride, rgba.begin() + (top + 1) * stride,
                     rgba.begin() + bottom * stride);
}

bool WritePng(const std::string& path, const Image& image, std::string& error) {
  if (image.Empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    error = "cannot write " + path + ": the image is empty or its pixel data has the wrong size";
    return false;
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
    error = "cannot write " + path + ": the file could not be created";
    return false;
  }
  return true;
}

bool ReadImageFile(const std::string& path, Image& image, std::string& error) {
  int width = 0, height = 0, channels = 0;
  // Asking for 4 channels makes stb expand grey or RGB files to RGBA, so the copy below uses 4
  // whatever `channels` reports.
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    error = "cannot read image " + path + ": " + stbi_failure_reason();
    return false;
  }
  image.width = width;
  image.height = height;
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return true;
}

}  // namespace engine
