/*
 * Turns a JSON text of sound recipes into finished, shared samples held by name. Load checks the
 * file's type and size, reads it whole and hands the text to Parse, which reads each recipe
 * through the helpers above it, adds up what the bank would cost and only then synthesises. A
 * malformed or over-budget text leaves Parse as a ContentError, which Load turns into a null bank
 * and a message.
 */
#include "engine/audio/sound_bank.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/content/json_read.h"

namespace engine {
namespace {

// Recipes are a few kilobytes; anything near this is not a sound bank.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// What a bank may ask of the synthesiser before its first frame: a few seconds of work and a few megabytes at the
// most (the game's own bank holds about 10 s of sound made from 45 notes).
constexpr std::size_t kMaxNotesPerSound = 256;
constexpr float kMaxNoteSeconds = 20.0f;
constexpr double kMaxBankSeconds = 120.0;      // of sound, all sounds together
constexpr double kMaxBankNoteSeconds = 600.0;  // of notes to synthesise, all sounds together

// Seconds of sound the recipe renders to.
double LengthOf(const SoundRecipe& recipe) {
  // An explicit length wins even when notes run past it. With none, the latest note end counts,
  // whatever the order: notes at 0 s for 1 s and at 0.5 s for 0.2 s give 1 s.
  double end = recipe.length;
  if (end <= 0.0)
    for (const Note& note : recipe.notes) end = std::max(end, static_cast<double>(note.start) + note.duration);
  return end;
}

Waveform ReadWave(const JsonNode& node) {
  const std::string name = node.String();
  if (name == "sine") return Waveform::Sine;
  if (name == "triangle") return Waveform::Triangle;
  if (name == "square") return Waveform::Square;
  if (name == "noise") return Waveform::Noise;
  // No return follows, so this function relies on Fail throwing.
  node.Fail("expected one of \"sine\", \"triangle\", \"square\", \"noise\"");
}

float ReadFloat(const JsonNode& note, std::string_view key, float fallback, float low, float high) {
  const auto node = note.Find(key);
  if (!node) return fallback;
  const float value = node->Float();
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!(value >= low && value <= high))
    node->Fail("expected a number from " + std::to_string(low) + " to " + std::to_string(high));
  return value;
}

Note ReadNote(const JsonNode& node) {
  node.AllowOnly({"wave", "start", "duration", "frequency", "frequency_end", "volume", "attack", "decay"});
  Note note;
  if (auto wave = node.Find("wave")) note.wave = ReadWave(*wave);
  note.start = ReadFloat(node, "start", 0.0f, 0.0f, 60.0f);
  note.duration = ReadFloat(node, "duration", note.duration, 0.001f, kMaxNoteSeconds);
  note.frequency = ReadFloat(node, "frequency", note.frequency, 1.0f, 20000.0f);
  // Falls back to the frequency read just above, not to the struct's 440, so a note giving only
  // 880 holds 880 instead of gliding. Keep this after the frequency.
  note.frequencyEnd = ReadFloat(node, "frequency_end", note.frequency, 1.0f, 20000.0f);
  note.volume = ReadFloat(node, "volume", note.volume, 0.0f, 1.0f);
  note.attack = ReadFloat(node, "attack", note.attack, 0.0f, 10.0f);
  note.decay = ReadFloat(node, "decay", note.decay, 0.0f, 60.0f);
  return note;
}

SoundRecipe ReadRecipe(const JsonNode& node) {
  node.AllowOnly({"notes", "length", "loop"});
  SoundRecipe recipe;
  const JsonNode notes = node.Member("notes");
  const std::vector<JsonNode> elements = notes.Elements();
  if (elements.size() > kMaxNotesPerSound)
    notes.Fail("expected at most " + std::to_string(kMaxNotesPerSound) + " notes in a sound");
  for (const JsonNode& note : elements) recipe.notes.push_back(ReadNote(note));
  recipe.length = ReadFloat(node, "length", 0.0f, 0.0f, 120.0f);
  if (auto loop = node.Find("loop")) recipe.loop = loop->Bool();
  return recipe;
}

}  // namespace

SoundBank SoundBank::Parse(std::string_view text, int sampleRate) {
  const JsonDocument document = JsonDocument::Parse(text);
  const JsonNode root = document.root();
  root.AllowOnly({"kind", "sounds"});
  const JsonNode kind = root.Member("kind");
  if (kind.String() != "sound_bank") kind.Fail("expected \"sound_bank\"");
  // Every recipe is read and weighed before any is synthesised, so that a bank past its budget costs no time.
  std::vector<std::pair<std::string, SoundRecipe>> recipes;
  // Two sums, because overlapping notes add work without adding length: ten 20 s notes all
  // starting at 0 make 20 s of sound but 200 s of notes.
  double seconds = 0.0, noteSeconds = 0.0;
  for (const auto& [name, node] : root.Member("sounds").Members()) {
    SoundRecipe recipe = ReadRecipe(node);
    seconds += LengthOf(recipe);
    for (const Note& note : recipe.notes) noteSeconds += note.duration;
    // Tested after each sound, so the error points at the one that crossed the limit. A total of
    // exactly 120 s still passes.
    if (seconds > kMaxBankSeconds)
      node.Fail("expected at most " + std::to_string(static_cast<int>(kMaxBankSeconds)) +
                " s of sound in the whole bank");
    if (noteSeconds > kMaxBankNoteSeconds)
      node.Fail("expected at most " + std::to_string(static_cast<int>(kMaxBankNoteSeconds)) +
                " s of notes in the whole bank");
    recipes.emplace_back(name, std::move(recipe));
  }
  SoundBank bank;
  for (const auto& [name, recipe] : recipes)
    bank.sounds_[name] = std::make_shared<const Sound>(Synthesize(recipe, sampleRate));
  return bank;
}

SoundBank::LoadResult SoundBank::Load(const std::filesystem::path& file, int sampleRate) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(file, code)) return {nullptr, file.string() + ": not a readable file"};
  // On failure this overload returns the largest uintmax_t instead of throwing, so a file whose
  // size can't be had is refused here as well.
  if (std::filesystem::file_size(file, code) > kMaxFileBytes)
    return {nullptr, file.string() + ": larger than a sound bank can be"};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A stream that failed to open has its fail bit set without eof, and stops here.
  if (!in && !in.eof()) return {nullptr, file.string() + ": cannot be read"};
  try {
    return {std::make_unique<SoundBank>(Parse(text.str(), sampleRate)), {}};
  } catch (const ContentError& error) {
    // Only content errors become a message; other exceptions, such as running out of memory, pass
    // through to the caller.
    return {nullptr, file.string() + ": " + error.place() + ": " + error.what()};
  }
}

// The caller shares ownership, so a voice still playing keeps its samples alive even if the bank
// is destroyed.
std::shared_ptr<const Sound> SoundBank::Find(const std::string& name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : it->second;
}

// Names come out sorted, following the map's order rather than the file's.
std::vector<std::string> SoundBank::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, sound] : sounds_) names.push_back(name);
  return names;
}

}  // namespace engine
