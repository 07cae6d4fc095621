#include "text/icu.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace punktomat::text::icu {

namespace {

// ICU's headers rename every function after its major version (ucnv_open ->
// ucnv_open_72); the same macros give the names to look up.
#define PUNKTOMAT_ICU_STRING(x) #x
#define PUNKTOMAT_ICU_NAME(x) PUNKTOMAT_ICU_STRING(x)

constexpr const char* kLibraryUc = "libicuuc.so." PUNKTOMAT_ICU_NAME(U_ICU_VERSION_MAJOR_NUM);
constexpr const char* kLibraryI18n = "libicui18n.so." PUNKTOMAT_ICU_NAME(U_ICU_VERSION_MAJOR_NUM);

struct Loading {
  Icu icu{};
  bool done = false;
  std::string error;

  Loading() {
    void* uc = ::dlopen(kLibraryUc, RTLD_NOW | RTLD_LOCAL);
    void* i18n = uc != nullptr ? ::dlopen(kLibraryI18n, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (i18n == nullptr) {
      const char* description = ::dlerror();
      error = description != nullptr ? description : "dlopen";
      return;
    }
    bool all = true;
    const auto find = [&](void* z, const char* name, auto& pointer_value) {
      void* s = ::dlsym(z, name);
      if (s == nullptr) {
        all = false;
        if (error.empty()) {
          error = std::string("brak funkcji ") + name;
        }
      }
      pointer_value = reinterpret_cast<std::remove_reference_t<decltype(pointer_value)>>(s);
    };
    find(uc, PUNKTOMAT_ICU_NAME(ucnv_open), icu.open_converter);
    find(uc, PUNKTOMAT_ICU_NAME(ucnv_close), icu.close_converter);
    find(uc, PUNKTOMAT_ICU_NAME(ucnv_setToUCallBack), icu.set_to_unicode);
    find(uc, PUNKTOMAT_ICU_NAME(ucnv_setFromUCallBack), icu.set_from_unicode);
    find(uc, PUNKTOMAT_ICU_NAME(ucnv_convertEx), icu.convert);
    find(uc, PUNKTOMAT_ICU_NAME(UCNV_TO_U_CALLBACK_STOP), icu.stop_to_unicode);
    find(uc, PUNKTOMAT_ICU_NAME(UCNV_FROM_U_CALLBACK_STOP), icu.stop_from_unicode);
    find(uc, PUNKTOMAT_ICU_NAME(u_errorName), icu.error_name);
    find(uc, PUNKTOMAT_ICU_NAME(unorm2_getNFCInstance), icu.nfc_instance);
    find(uc, PUNKTOMAT_ICU_NAME(unorm2_normalize), icu.normalize);
    find(uc, PUNKTOMAT_ICU_NAME(u_strFromUTF8), icu.from_utf8);
    find(uc, PUNKTOMAT_ICU_NAME(u_strToUTF8), icu.to_utf8);
    find(i18n, PUNKTOMAT_ICU_NAME(ucol_open), icu.open_collator);
    find(i18n, PUNKTOMAT_ICU_NAME(ucol_close), icu.close_collator);
    find(i18n, PUNKTOMAT_ICU_NAME(ucol_strcollUTF8), icu.compare_utf8);
    // Loaded for good: converters and collators may live until the end.
    done = all;
  }
};

const Loading& loading_state() {
  static const Loading kState;
  return kState;
}

}  // namespace

const Icu* library() { return loading_state().done ? &loading_state().icu : nullptr; }

std::string_view load_error() { return loading_state().error; }

}  // namespace punktomat::text::icu
