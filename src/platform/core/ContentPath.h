#pragma once
// Where the game's content files (level files, editor data) are found: the folder named by the
// environment variable THRONG_CONTENT_DIR when it is set and not empty, else the content/ folder
// of the source tree this build was made from.
#include <filesystem>
#include <string_view>

namespace engine {

// The content folder (see above). Reads the environment on every call; cheap.
std::filesystem::path ContentDir();
// `relative` (for example "skins/skins.json") inside the content folder.
std::filesystem::path ContentPath(std::string_view relative);

}  // namespace engine
