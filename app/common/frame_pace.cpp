/*
 * Parses a frame rate from text and hands out frame times at that rate. ParseFramePace stores a
 * single rate as two equal bounds, which is how jittered() tells a steady pace from a range.
 * FramePacer then returns one constant time, or draws a new one for each frame.
 */
#include "app/common/frame_pace.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

constexpr int kMinFps = 1;
constexpr int kMaxFps = 1000;
// Keeps the jitter's generator apart from the game's, which starts from the same seed.
constexpr std::uint64_t kJitterStream = 0x6a09e667f3bcc909ULL;

std::optional<int> ParseRate(std::string_view text) {
  int value = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (problem != std::errc() || end != text.data() + text.size() || value < kMinFps || value > kMaxFps)
    return std::nullopt;
  return value;
}

}  // namespace

// Rounded up so that a part frame counts: 0.51 s at 60 fps is 30.6, which gives 31 frames.
long long FramePace::FramesFor(double seconds) const { return static_cast<long long>(std::ceil(seconds * maxFps)); }

std::string FramePace::Name() const {
  return jittered() ? std::to_string(minFps) + "-" + std::to_string(maxFps) : std::to_string(maxFps);
}

std::optional<FramePace> ParseFramePace(std::string_view text, std::string& error) {
  const std::size_t dash = text.find('-');
  // Without a dash, substr(0, npos) is the whole text. In "-5" the low part is empty, which
  // ParseRate refuses.
  const auto low = ParseRate(text.substr(0, dash));
  const auto high = dash == std::string_view::npos ? low : ParseRate(text.substr(dash + 1));
  if (!low || !high || *high < *low) {
    error = "a frame rate is N or MIN-MAX frames per second, each from " + std::to_string(kMinFps) + " to " +
            std::to_string(kMaxFps) + ", MIN not above MAX; got '" + std::string(text) + "'";
    return std::nullopt;
  }
  return FramePace{*low, *high};
}

FramePacer::FramePacer(FramePace pace, std::uint64_t seed) : pace_(pace), jitter_(seed ^ kJitterStream) {}

float FramePacer::NextDelta() {
  if (!pace_.jittered()) return 1.0f / static_cast<float>(pace_.maxFps);
  // The rate is drawn, not the time: 45-60 gives frames of about 0.0167 to 0.0222 s.
  const float fps = jitter_.Range(static_cast<float>(pace_.minFps), static_cast<float>(pace_.maxFps));
  return 1.0f / fps;
}

}  // namespace app
