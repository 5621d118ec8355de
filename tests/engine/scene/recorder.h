#pragma once
// A component that writes every notification it gets into a shared journal, so tests can check their order.

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { journal_->push_back(label_ + "." + what); }
  Journal* journal_;
  std::string label_;
};

}  // namespace engine::testing
