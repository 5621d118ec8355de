#pragma once
// The game's sounds by name, synthesised from a content file of recipes when it loads:
//   {"kind": "sound_bank", "sounds": {"tap": {"notes": [{"wave": "sine", "frequency": 880, "duration": 0.05}]}}}
// A note may also give start, frequency_end, volume, attack and decay; a sound may give length and loop.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound.h"

namespace engine {

class SoundBank {
 public:
  struct LoadResult {
    std::unique_ptr<SoundBank> bank;  // null when the file could not be read
    std::string error;                // file, place and what was expected
  };
  static LoadResult Load(const std::filesystem::path& file, int sampleRate);
  // Throws ContentError for a text that is not a sound bank.
  static SoundBank Parse(std::string_view text, int sampleRate);

  // Null for a name the bank does not hold.
  std::shared_ptr<const Sound> Find(const std::string& name) const;
  std::size_t size() const { return sounds_.size(); }
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::shared_ptr<const Sound>, std::less<>> sounds_;
};

}  // namespace engine
