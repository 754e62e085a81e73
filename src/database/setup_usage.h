#pragma once

namespace vantrel {

// The slot type the seeding writes, which bookings fall back on.
inline constexpr char defaultSlotTypeId[] = "slot_default_60";

// What stands in the way of removing a gym or a slot type: the bookings
// that name it (of any status, past ones too) and the weekdays of the work
// schedule that name it (days off included, since unticking a day keeps its
// gym). The seeded default slot type is never removed.
struct SetupUsage {
  bool found = false;
  int bookings = 0;
  int weekdays = 0;
  bool isDefault = false;
  // Set by a removal: the row is gone.
  bool removed = false;

  bool removable() const { return found && !isDefault && bookings == 0 && weekdays == 0; }
  friend bool operator==(const SetupUsage &, const SetupUsage &) = default;
};

} // namespace vantrel
