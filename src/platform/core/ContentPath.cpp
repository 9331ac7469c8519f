/*
 * Joins content names to a folder that the environment can override at run time.
 */
#include "platform/core/ContentPath.h"

#include <cstdlib>

#ifndef THRONG_SOURCE_DIR
#error "THRONG_SOURCE_DIR must name the source tree (set by the build for every layer)"
#endif

namespace engine {

std::filesystem::path ContentDir() {
  const char* overridden = std::getenv("THRONG_CONTENT_DIR");
  if (overridden != nullptr && *overridden != '\0') return std::filesystem::path(overridden);
  return std::filesystem::path(THRONG_SOURCE_DIR) / "content";
}

// With an absolute `relative`, the path operator drops the content folder and yields that path
// alone.
std::filesystem::path ContentPath(std::string_view relative) { return ContentDir() / relative; }

}  // namespace engine
