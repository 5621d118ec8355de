#pragma once

namespace game {

// A runner's status; the animator's "state" parameter follows it (Charactor::SetStatus).
enum class CharactorStatus { NONE = 0, IDLE = 1, RUN = 2, JUMP = 3, DEAD = 4, VICTORY = 5, VICTORY1 = 6 };

// The status's name as spelled above ("VICTORY1").
const char* ToString(CharactorStatus status);

}  // namespace game
