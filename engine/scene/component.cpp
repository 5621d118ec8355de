/*
 * Answers a component's questions through the object it is attached to, and passes enabling and
 * routines on to that object's world. SceneObject::Attach sets `object_`, which is followed here
 * without a test, so a component's constructor cannot use its transform, world or name. Handlers
 * are not called from here: a change of the enabled flag reaches them by way of the world.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is kept even when nobody is told, so a component disabled before Awake is already
  // disabled when it wakes.
  if (destroyed() || !awoken_ || !object_->activeInHierarchy()) return;
  if (enabled) {
    world().NotifyEnable(*this);
  } else {
    world().NotifyDisable(*this);
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed() && object_->activeInHierarchy(); }

std::string Component::TypeName() const { return ReadableTypeName(typeid(*this)); }

std::string ReadableTypeName(const std::type_info& type) {
  const char* mangled = type.name();
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free; if demangling fails, the mangled
  // name is returned instead.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

std::string Component::Describe() const { return TypeName() + " on '" + name() + "'"; }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (destroyed() || !object_->activeInHierarchy()) {
    LogWarning("scene: routine not started, " + Describe() + " is inactive or destroyed");
    return {};
  }
  const Time& time = world().time();
  return world().routines().Start(this, token(), Describe(), std::move(routine), time.time, time.frameCount);
}

void Component::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }

void Component::StopAllRoutines() { world().routines().DropHostedBy(this); }

}  // namespace engine
