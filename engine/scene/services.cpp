/*
 * Keeps services in a table of slots, one per type, which the installations refer to as well. An
 * installation holds the table weakly, so removing it after the table is gone does nothing.
 * Emptying a slot and releasing what it owned are separate steps, so an owned service's destructor
 * runs when its slot no longer points to it.
 */
#include "engine/scene/services.h"

namespace engine {

namespace services_detail {
// The count is shared by all worlds, so a slot number can lie beyond the end of one world's table.
std::size_t NextSlot() {
  static std::size_t next = 0;
  return next++;
}
}  // namespace services_detail

ServiceInstallation& ServiceInstallation::operator=(ServiceInstallation&& other) noexcept {
  if (this == &other) return *this;
  Remove();
  table_ = std::move(other.table_);
  slot_ = other.slot_;
  service_ = other.service_;
  other.table_.reset();
  other.service_ = nullptr;
  return *this;
}

bool ServiceInstallation::installed() const {
  const auto table = table_.lock();
  return table && slot_ < table->slots.size() && table->slots[slot_].service == service_;
}

void ServiceInstallation::Remove() {
  const auto table = table_.lock();
  // Dropped first, so a second Remove finds no table and does nothing.
  table_.reset();
  if (!table || slot_ >= table->slots.size()) return;
  services_detail::Slot& slot = table->slots[slot_];
  // Installed services are never owned, so there is nothing to destroy here.
  if (slot.service == service_ && !slot.owned) slot.service = nullptr;
}

services_detail::Slot& Services::SlotFor(std::size_t slot) {
  // Growing may move the slots, so references taken earlier do not survive this call.
  if (slot >= table_->slots.size()) table_->slots.resize(slot + 1);
  return table_->slots[slot];
}

std::shared_ptr<void> Services::Vacate(std::size_t slot) {
  if (slot >= table_->slots.size()) return nullptr;
  services_detail::Slot& entry = table_->slots[slot];
  entry.service = nullptr;
  entry.ownedSince = 0;
  return std::move(entry.owned);
}

void Services::Clear() {
  // A service's destructor may still ask for the others, so they go one at a time, newest first.
  for (;;) {
    // The table's size stands for "none found". Services with ownedSince 1, 3 and 2 go in the
    // order 3, 2, 1.
    std::size_t newest = table_->slots.size();
    for (std::size_t i = 0; i < table_->slots.size(); ++i) {
      const auto& slot = table_->slots[i];
      if (slot.owned && (newest == table_->slots.size() || slot.ownedSince > table_->slots[newest].ownedSince))
        newest = i;
    }
    if (newest == table_->slots.size()) break;
    Vacate(newest).reset();
  }
  for (auto& slot : table_->slots) slot.service = nullptr;
}

}  // namespace engine
