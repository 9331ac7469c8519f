#pragma once
// Takes a picture of the real game's window under Xvfb, for the tests that look at what a
// player sees.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ThrongProcess.h"
#include "platform/render/GlTestDisplay.h"
#include "platform/render/Image.h"

namespace throng::test {

// Runs the game in a `width` x `height` window on the software renderer with `arguments` (which
// say when, with --at, and what) and reads back the picture it saves: `dir`/shot.png, played
// on the data folder `dir`/data. A failure says why, with the command line and the game's
// output.
inline ::testing::AssertionResult TakeWindowPicture(const std::filesystem::path& dir, const std::string& arguments,
                                                    int width, int height, engine::Image& image) {
  std::string error;
  if (!engine::test_support::EnsureDisplay(error)) return ::testing::AssertionFailure() << error;
  const auto file = dir / "shot.png";
  const std::string command = arguments + " --screenshot " + file.string() + " --size " + std::to_string(width) + "x" +
                              std::to_string(height) + " --data-dir " + (dir / "data").string();
  const Result run = RunThrong(command, kSoftwareWindow);
  if (run.exitCode != 0)
    return ::testing::AssertionFailure() << "exit code " << run.exitCode << " of " << command << "\n" << run.output;
  if (!engine::ReadImageFile(file.string(), image, error)) return ::testing::AssertionFailure() << error;
  if (image.width != width || image.height != height)
    return ::testing::AssertionFailure() << "the picture is " << image.width << "x" << image.height << ", not " << width
                                         << "x" << height;
  return ::testing::AssertionSuccess();
}

}  // namespace throng::test
