#include "window/bindings.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace punktomat::window {

namespace {

[[noreturn]] void abort(std::string_view co, std::string_view name) {
  std::fprintf(stderr, "punktomat-okno: no setting for %.*s \"%.*s\"\n", static_cast<int>(co.size()), co.data(),
               static_cast<int>(name.size()), name.data());
  std::abort();
}

}  // namespace

const SettingDescriptor* element_descriptor(std::string_view element) {
  if (element.empty()) {
    return nullptr;
  }
  for (const Element& e : kElements) {
    if (e.element == element) {
      return find_setting(e.key);
    }
  }
  if (element == kHeadToHeadBox.element) {
    return &league::switch_setting(kHeadToHeadBox.criterion);
  }
  for (const CriterionBox& b : kCriterionBoxes) {
    if (b.element == element) {
      return &league::switch_setting(b.criterion);
    }
  }
  return nullptr;
}

Control criterion_control(const CriterionBox& box) { return {league::row(box.criterion).window_label, box.element}; }

const SettingDescriptor& element_setting(std::string_view element) {
  const SettingDescriptor* o = element_descriptor(element);
  if (o == nullptr) {
    abort("element", element);
  }
  return *o;
}

const SettingDescriptor& key_setting(std::string_view key) {
  const SettingDescriptor* o = find_setting(key);
  if (o == nullptr) {
    abort("key", key);
  }
  return *o;
}

}  // namespace punktomat::window
