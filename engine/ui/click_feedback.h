#pragma once
// What every accepted click also does, whatever its button: a world service, so a game can give all its buttons
// one tap sound without each subscriber asking for it.

#include <functional>

namespace engine::ui {

struct ClickFeedback {
  std::function<void()> onClick;
};

}  // namespace engine::ui
