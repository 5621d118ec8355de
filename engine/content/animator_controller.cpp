/*
 * Turns a controller document into clips and tracks, checking values as it reads them. Clips are
 * appended one by one, so each is compared with those before it, and each key with its clip's
 * length and the key before it.
 */
#include "engine/content/animator_controller.h"

#include <algorithm>

#include "engine/content/readers.h"

namespace engine {

// The pointer leads into the clips vector, so adding or removing clips can leave it dangling.
const AnimationClip* AnimatorController::ClipFor(int value) const {
  for (const AnimationClip& clip : clips) {
    if (clip.value == value) return &clip;
  }
  return nullptr;
}

namespace {

AnimationTrack ReadTrack(const JsonNode& node, float length) {
  node.AllowOnly({"path", "keys"});
  AnimationTrack track;
  track.path = node.Member("path").String();
  for (const JsonNode& keyNode : node.Member("keys").Elements()) {
    keyNode.AllowOnly({"time", "position", "rotation"});
    AnimationKey key;
    const JsonNode time = keyNode.Member("time");
    key.time = time.Float();
    // Both ends are allowed: in a clip of length 0.5, keys at 0 and 0.5 pass and one at 0.6 is
    // refused.
    if (key.time < 0.0f || key.time > length) time.Fail("expected a time within the clip's length");
    // Equal times pass: 0.2 after 0.2 is accepted, 0.1 after 0.2 is not.
    if (!track.keys.empty() && key.time < track.keys.back().time) time.Fail("expected keys in time order");
    if (auto position = keyNode.Find("position")) key.position = position->Vec3();
    if (auto rotation = keyNode.Find("rotation")) key.rotation = rotation->Vec3();
    track.keys.push_back(key);
  }
  if (track.keys.empty()) node.Member("keys").Fail("expected at least one key");
  return track;
}

}  // namespace

AnimatorController ReadAnimatorController(const JsonNode& document) {
  document.AllowOnly({"kind", "parameter", "clips"});
  AnimatorController controller;
  controller.parameter = document.Member("parameter").String();
  for (const JsonNode& clipNode : document.Member("clips").Elements()) {
    clipNode.AllowOnly({"name", "value", "length", "loop", "tracks"});
    AnimationClip clip;
    clip.name = clipNode.Member("name").String();
    const JsonNode value = clipNode.Member("value");
    clip.value = value.Int();
    // The new clip is not in the list yet, so it cannot match itself.
    if (controller.ClipFor(clip.value)) value.Fail("expected a value no other clip plays on");
    const JsonNode length = clipNode.Member("length");
    clip.length = length.Float();
    // Negated rather than written as <= 0 so that NaN is refused too.
    if (!(clip.length > 0.0f)) length.Fail("expected a length above 0 seconds");
    if (auto loop = clipNode.Find("loop")) clip.loop = loop->Bool();
    // The length has to be read before the tracks, since it bounds their key times.
    for (const JsonNode& track : clipNode.Member("tracks").Elements())
      clip.tracks.push_back(ReadTrack(track, clip.length));
    controller.clips.push_back(std::move(clip));
  }
  return controller;
}

}  // namespace engine
