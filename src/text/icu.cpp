#include "text/icu.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace punktomat::text::icu {

namespace {

// ICU's headers rename every function after its major version (ucnv_open ->
// ucnv_open_72); the same macros give the names to look up.
#define PUNKTOMAT_ICU_NAPIS(x) #x
#define PUNKTOMAT_ICU_NAZWA(x) PUNKTOMAT_ICU_NAPIS(x)

constexpr const char* biblioteka_uc = "libicuuc.so." PUNKTOMAT_ICU_NAZWA(U_ICU_VERSION_MAJOR_NUM);
constexpr const char* biblioteka_i18n = "libicui18n.so." PUNKTOMAT_ICU_NAZWA(U_ICU_VERSION_MAJOR_NUM);

struct Ladowanie {
  Icu icu{};
  bool gotowe = false;
  std::string blad;

  Ladowanie() {
    void* uc = ::dlopen(biblioteka_uc, RTLD_NOW | RTLD_LOCAL);
    void* i18n = uc != nullptr ? ::dlopen(biblioteka_i18n, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (i18n == nullptr) {
      const char* opis = ::dlerror();
      blad = opis != nullptr ? opis : "dlopen";
      return;
    }
    bool wszystkie = true;
    const auto znajdz = [&](void* z, const char* nazwa, auto& wskaznik) {
      void* s = ::dlsym(z, nazwa);
      if (s == nullptr) {
        wszystkie = false;
        if (blad.empty()) {
          blad = std::string("brak funkcji ") + nazwa;
        }
      }
      wskaznik = reinterpret_cast<std::remove_reference_t<decltype(wskaznik)>>(s);
    };
    znajdz(uc, PUNKTOMAT_ICU_NAZWA(ucnv_open), icu.otworz_konwerter);
    znajdz(uc, PUNKTOMAT_ICU_NAZWA(ucnv_close), icu.zamknij_konwerter);
    znajdz(uc, PUNKTOMAT_ICU_NAZWA(ucnv_setToUCallBack), icu.ustaw_do_unicode);
    znajdz(uc, PUNKTOMAT_ICU_NAZWA(ucnv_setFromUCallBack), icu.ustaw_z_unicode);
    znajdz(uc, PUNKTOMAT_ICU_NAZWA(ucnv_convertEx), icu.konwertuj);
    znajdz(uc, PUNKTOMAT_ICU_NAZWA(UCNV_TO_U_CALLBACK_STOP), icu.zatrzymaj_do_unicode);
    znajdz(uc, PUNKTOMAT_ICU_NAZWA(UCNV_FROM_U_CALLBACK_STOP), icu.zatrzymaj_z_unicode);
    znajdz(uc, PUNKTOMAT_ICU_NAZWA(u_errorName), icu.nazwa_bledu);
    znajdz(uc, PUNKTOMAT_ICU_NAZWA(unorm2_getNFCInstance), icu.nfc_instance);
    znajdz(uc, PUNKTOMAT_ICU_NAZWA(unorm2_normalize), icu.normalize);
    znajdz(uc, PUNKTOMAT_ICU_NAZWA(u_strFromUTF8), icu.from_utf8);
    znajdz(uc, PUNKTOMAT_ICU_NAZWA(u_strToUTF8), icu.to_utf8);
    znajdz(i18n, PUNKTOMAT_ICU_NAZWA(ucol_open), icu.otworz_kolator);
    znajdz(i18n, PUNKTOMAT_ICU_NAZWA(ucol_close), icu.zamknij_kolator);
    znajdz(i18n, PUNKTOMAT_ICU_NAZWA(ucol_strcollUTF8), icu.porownaj_utf8);
    // Loaded for good: converters and collators may live until the end.
    gotowe = wszystkie;
  }
};

const Ladowanie& Stan() {
  static const Ladowanie stan;
  return stan;
}

}  // namespace

const Icu* Biblioteka() { return Stan().gotowe ? &Stan().icu : nullptr; }

std::string_view BladLadowania() { return Stan().blad; }

}  // namespace punktomat::text::icu
