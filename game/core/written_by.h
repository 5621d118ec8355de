#pragma once
// A field that anyone may read and only its owners may write, so that a rule's state has one hand on it.

namespace game {

template <class T, class Owner, class AlsoOwner = Owner>
class WrittenBy {
 public:
  constexpr WrittenBy() = default;
  constexpr explicit WrittenBy(T value) : value_(value) {}
  WrittenBy(const WrittenBy&) = delete;

  constexpr operator T() const { return value_; }  // NOLINT(google-explicit-constructor): reads as the field

 private:
  friend Owner;
  friend AlsoOwner;
  WrittenBy& operator=(T value) {
    value_ = value;
    return *this;
  }
  WrittenBy& operator=(const WrittenBy&) = default;

  T value_{};
};

}  // namespace game
