#include "window/bindings.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace punktomat::window {

namespace {

[[noreturn]] void Przerwij(std::string_view co, std::string_view nazwa) {
  std::fprintf(stderr, "punktomat-okno: no setting for %.*s \"%.*s\"\n", static_cast<int>(co.size()), co.data(),
               static_cast<int>(nazwa.size()), nazwa.data());
  std::abort();
}

}  // namespace

const OpisUstawienia* OpisElementu(std::string_view element) {
  if (element.empty()) {
    return nullptr;
  }
  for (const Element& e : kElements) {
    if (e.element == element) {
      return ZnajdzUstawienie(e.key);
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

Kontrolka criterion_control(const CriterionBox& box) { return {league::row(box.criterion).window_label, box.element}; }

const OpisUstawienia& UstawienieElementu(std::string_view element) {
  const OpisUstawienia* o = OpisElementu(element);
  if (o == nullptr) {
    Przerwij("element", element);
  }
  return *o;
}

const OpisUstawienia& UstawienieKlucza(std::string_view klucz) {
  const OpisUstawienia* o = ZnajdzUstawienie(klucz);
  if (o == nullptr) {
    Przerwij("key", klucz);
  }
  return *o;
}

}  // namespace punktomat::window
