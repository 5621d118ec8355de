#include "game/game/cfg.h"

namespace game {

// Twenty-five short first names; "Leo" appears twice, as it always has.
const std::vector<std::string> Cfg::names = {"Leo", "Mia", "Max", "Zoe", "Sam", "Ava", "Ben", "Ivy", "Tom",
                                             "Eli", "Amy", "Jay", "Kim", "Ray", "Liv", "Ned", "Ada", "Ian",
                                             "Una", "Gus", "Fay", "Rex", "Leo", "Joy", "Kai"};

}  // namespace game
