#pragma once
// An RGBA8 picture in memory (rows top to bottom) and its PNG file form.
#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, first row is the top

  bool Empty() const { return width <= 0 || height <= 0; }
  // Colour at (x, y) counted from the top-left, each channel 0..255. Out of range reads zero.
  glm::u8vec4 At(int x, int y) const;
  // Reverses the row order in place (GL reads rows bottom-up).
  void FlipRows();
};

// Writes `image` as a PNG file. Returns false and fills `error` when the image is empty or the
// file cannot be written. Cost: compresses the whole image (tens of ms for a full screen).
bool WritePng(const std::string& path, const Image& image, std::string& error);

// Reads a PNG (or any format stb_image knows) into RGBA8. Returns false and fills `error` when
// the file is missing or not an image.
bool ReadImageFile(const std::string& path, Image& image, std::string& error);

}  // namespace engine
