#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace services_detail {

// One slot number per service type, handed out on first use.
std::size_t NextSlot();
template <class T>
std::size_t SlotOf() {
  static const std::size_t slot = NextSlot();
  return slot;
}

struct Slot {
  void* service = nullptr;
  std::shared_ptr<void> owned;  // set when the world owns the service
  std::size_t ownedSince = 0;   // when it was emplaced: owned services go newest first
};

struct Table {
  std::vector<Slot> slots;
  std::size_t emplaced = 0;
};

}  // namespace services_detail

// Keeps one service in its slot while it lives; destroying or resetting it takes the service out again, unless
// another has taken its place meanwhile. It may outlive its world: it then has nothing left to remove.
class ServiceInstallation {
 public:
  ServiceInstallation() = default;
  ~ServiceInstallation() { Remove(); }
  ServiceInstallation(ServiceInstallation&& other) noexcept { *this = std::move(other); }
  ServiceInstallation& operator=(ServiceInstallation&& other) noexcept;
  ServiceInstallation(const ServiceInstallation&) = delete;
  ServiceInstallation& operator=(const ServiceInstallation&) = delete;

  // Whether the service still stands in its slot of a live world.
  bool installed() const;
  void Remove();

 private:
  friend class Services;
  ServiceInstallation(std::weak_ptr<services_detail::Table> table, std::size_t slot, void* service)
      : table_(std::move(table)), slot_(slot), service_(service) {}

  std::weak_ptr<services_detail::Table> table_;
  std::size_t slot_ = 0;
  void* service_ = nullptr;
};

// The services of one world, one per type: what other modules keep for it (its physics, its fingers, its
// particle queries, its cameras, the game's platform). A service is either installed, and stays while the
// installation lives, or emplaced, and then belongs to the world, which destroys it after its objects.
class Services {
 public:
  Services() = default;
  ~Services() { Clear(); }
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // The service of type T, or null.
  template <class T>
  T* Get() const;
  // Puts `service` in T's slot for as long as the returned installation lives. Whatever stood there is replaced
  // (and destroyed, if the world owned it).
  template <class T>
  [[nodiscard]] ServiceInstallation Install(T& service);
  // Makes a T that the world owns and puts it in T's slot, replacing what stood there.
  template <class T, class... Args>
  T& Emplace(Args&&... args);
  // The service of type T; one the world owns is made first when there is none.
  template <class T>
  T& GetOrEmplace();

  // Destroys the services the world owns, newest first, and forgets the installed ones.
  void Clear();

 private:
  services_detail::Slot& SlotFor(std::size_t slot);
  // Empties a slot; returns what the world owned there, for the caller to let go once the slot is consistent.
  std::shared_ptr<void> Vacate(std::size_t slot);

  std::shared_ptr<services_detail::Table> table_ = std::make_shared<services_detail::Table>();
};

template <class T>
T* Services::Get() const {
  const std::size_t slot = services_detail::SlotOf<T>();
  const auto& slots = table_->slots;
  return slot < slots.size() ? static_cast<T*>(slots[slot].service) : nullptr;
}

template <class T>
ServiceInstallation Services::Install(T& service) {
  const std::size_t slot = services_detail::SlotOf<T>();
  std::shared_ptr<void> replaced = Vacate(slot);
  SlotFor(slot).service = &service;
  return ServiceInstallation(table_, slot, &service);
}

template <class T, class... Args>
T& Services::Emplace(Args&&... args) {
  auto made = std::make_shared<T>(std::forward<Args>(args)...);
  const std::size_t slot = services_detail::SlotOf<T>();
  std::shared_ptr<void> replaced = Vacate(slot);
  services_detail::Slot& entry = SlotFor(slot);
  entry.service = made.get();
  entry.owned = made;
  entry.ownedSince = ++table_->emplaced;
  return *made;
}

template <class T>
T& Services::GetOrEmplace() {
  if (T* service = Get<T>()) return *service;
  return Emplace<T>();
}

}  // namespace engine
