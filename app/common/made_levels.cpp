/*
 * Replays a made level's own solution in a new run, and puts a level from outside through a chain
 * of checks. AcceptShareCode only decodes, then joins AcceptLevel, which reads, rewrites, asks the
 * loader and finally plays. The first check that fails fills in the refusal and ends the chain.
 */
#include "app/common/made_levels.h"

#include "game/editor/loader_check.h"
#include "game/editor/share_code.h"

namespace app {

LevelResult PlayMadeLevel(const std::filesystem::path& contentRoot, const std::string& levelText, FramePace pace,
                          std::uint64_t seed) {
  LevelRunOptions options;
  options.session.contentRoot = contentRoot;
  options.session.madeLevel = levelText;
  options.solution = true;
  options.pace = pace;
  options.session.seed = seed;
  LevelRun run(options);
  if (!run.Boot()) return run.result();
  LevelResult result = run.RunUntilSettled();
  run.session().Quit();
  return result;
}

AcceptedLevel AcceptLevel(const std::filesystem::path& contentRoot, const std::string& levelText) {
  AcceptedLevel accepted;
  game::MadeLevelRead read = game::ReadMadeLevel(levelText);
  if (!read.level) {
    accepted.refusal = "the level is refused: " + read.error;
    return accepted;
  }
  // From here on only the rewritten text is used, so the loader check and the replay judge exactly
  // what is kept.
  accepted.text = game::WriteMadeLevel(*read.level);
  if (const std::string refusal = game::LoaderRefusal(contentRoot, accepted.text); !refusal.empty()) {
    accepted.refusal = "the level is refused: " + refusal;
    return accepted;
  }
  if (!read.level->proven) {
    accepted.refusal = "the level is refused: it carries no solution, so it was never won";
    return accepted;
  }
  accepted.proof = PlayMadeLevel(contentRoot, accepted.text);
  // Looked at before the win, so a run that broke off is refused with its cause and not as a lost
  // level.
  if (!accepted.proof.error.empty()) {
    accepted.refusal = "the level is refused: " + accepted.proof.error;
    return accepted;
  }
  if (!accepted.proof.won) {
    accepted.refusal = "the level is refused: its own solution does not win it (" +
                       std::to_string(accepted.proof.collected) + " of the " + std::to_string(accepted.proof.required) +
                       " balls the goal box needs)";
    return accepted;
  }
  // Set only here, after every check, so a filled level means accepted. The proof stays filled in
  // even when the replay led to a refusal.
  accepted.level = std::move(read.level);
  return accepted;
}

AcceptedLevel AcceptShareCode(const std::filesystem::path& contentRoot, const std::string& code) {
  const game::DecodedShareCode decoded = game::DecodeShareCode(code);
  if (!decoded.levelText) {
    AcceptedLevel refused;
    refused.refusal = "the code is refused: " + decoded.error;
    return refused;
  }
  return AcceptLevel(contentRoot, *decoded.levelText);
}

}  // namespace app
