#pragma once
// Animator controllers from JSON content files:
//
//   { "name": "giant",
//     "parameters": [ { "name": "Run", "type": "bool", "default": false },
//                     { "name": "Hit", "type": "trigger" } ],
//     "defaultState": "Idle",
//     "states": [ { "name": "Idle", "length": 1.0 },
//                 { "name": "Fight", "length": 0.8, "loop": true, "speed": 1.0,
//                   "events": [ { "time": 0.5, "name": "DoDamage" } ] } ],
//     "transitions": [ { "from": "Idle", "to": "Fight",
//                        "conditions": [ { "parameter": "Fight", "value": true } ] },
//                      { "from": "*", "to": "Idle", "exitTime": 1.0 } ] }
//
// Optional keys take the AnimatorController defaults ("type" bool, "default" false, "loop" true,
// "speed" 1, "value" true). Unknown keys are refused, so a misspelt key is reported instead of
// silently taking a default.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimatorController.h"

namespace engine {

// Reads and compiles a controller. On a fault returns nullptr and logs one error line naming
// `source` and the field ("man.json: states[1].length: must be above 0 seconds"); `error`, when
// given, receives the same text.
std::shared_ptr<const AnimatorController> ParseAnimatorController(const nlohmann::json& document,
                                                                  std::string_view source,
                                                                  std::string* error = nullptr);

// Reads the file at `path` and parses it as above; a missing or malformed file is reported the
// same way. Reads the whole file; meant for loading time, not for frames.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path,
                                                                 std::string* error = nullptr);

}  // namespace engine
