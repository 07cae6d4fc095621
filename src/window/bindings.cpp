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
  for (const OpisUstawienia& o : TabelaUstawien()) {
    if (o.element == element) {
      return &o;
    }
  }
  return nullptr;
}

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
