#include "text/name_table.h"

namespace punktomat::text {

void NameNumbering::add_new(std::string_view name, std::uint32_t value, std::size_t available) {
  if ((entries_.size() + 1) * 4 > slots_.size()) {
    enlarge();
  }
  Entry& w = entries_.emplace_back();
  w.bytes = load(name, available);
  w.length = name.size();
  w.name = name;
  w.value = value;
  insert(static_cast<std::uint32_t>(entries_.size() - 1));
}

std::uint32_t NameNumbering::find_next(std::string_view name, const Bytes& b, std::size_t i) const {
  for (;; i = (i + 1) & mask_) {
    const std::uint32_t k = slots_[i];
    if (k == kNone) {
      return kNone;
    }
    if (equal(entries_[k], b, name.size()) && (name.size() <= kInSlot || entries_[k].name == name)) {
      return entries_[k].value;
    }
  }
}

void NameNumbering::enlarge() {
  const std::size_t size = std::max<std::size_t>(kSlotsAtStart, slots_.size() * 2);
  slots_.assign(size, kNone);
  mask_ = size - 1;
  offset_ = 64 - std::countr_zero(size);
  for (std::size_t k = 0; k < entries_.size(); ++k) {
    insert(static_cast<std::uint32_t>(k));
  }
}

void NameNumbering::insert(std::uint32_t k) {
  std::size_t i = hash_of(entries_[k].name, entries_[k].bytes) >> offset_;
  while (slots_[i] != kNone) {
    i = (i + 1) & mask_;
  }
  slots_[i] = k;
}

}  // namespace punktomat::text
