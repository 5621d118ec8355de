#pragma once
// The event bus the interface listens on.

#include <map>
#include <memory>
#include <vector>

#include "game/core/call_back.h"
#include "game/core/scene_singleton.h"

namespace game {

// The synchronous event bus. Emission is re-entrant: a listener added during an emission is called in the same
// emission, and removing an earlier listener during one makes the walk skip the listener after it.
class EventManager : public SceneSingleton<EventManager> {
 public:
  using ListenerList = std::vector<CallBack>;

  // Created on Awake, not at construction. Lists stay in the map once made, even when emptied, so that an event
  // that ever had a listener never again logs "Did not add ".
  std::map<CTEventType, std::shared_ptr<ListenerList>> dicHandler;

  void On(CTEventType type, const CallBack& listener);
  void Off(CTEventType type, const CallBack& listener);
  void Off(CTEventType type);
  void ClearAll();
  void Emit(CTEventType type, const EventArgs& args);

 protected:
  void Awake() override;
};

}  // namespace game
