#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// One key of a track: where the part stands at `time` seconds into the clip. A key without a position or a
// rotation leaves that part of the pose to the other keys.
struct AnimationKey {
  float time = 0.0f;
  std::optional<glm::vec3> position;  // local
  std::optional<glm::vec3> rotation;  // local Euler angles, degrees
};

// The keys of one part of a figure, named by its path below the animated object ("" is the object itself).
struct AnimationTrack {
  std::string path;
  std::vector<AnimationKey> keys;  // by time
};

struct AnimationClip {
  std::string name;
  int value = 0;        // the parameter's value that plays this clip
  float length = 1.0f;  // seconds, > 0
  bool loop = true;     // a clip that does not loop holds its last pose
  std::vector<AnimationTrack> tracks;
};

// Which clip an animator plays: the one whose value its integer parameter holds. Parameters are set by code.
//   {"kind": "animator_controller", "parameter": "state",
//    "clips": [{"name": "run", "value": 1, "length": 0.5, "loop": true,
//               "tracks": [{"path": "Body/LegL", "keys": [{"time": 0, "rotation": [30, 0, 0]}, ...]}]}]}
struct AnimatorController {
  std::string parameter;
  std::vector<AnimationClip> clips;

  // The clip for a value of the parameter, or null.
  const AnimationClip* ClipFor(int value) const;
};

}  // namespace engine
