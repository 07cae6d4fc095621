#pragma once

// ICU, loaded on first use. Most runs read and write UTF-8 and sort nothing
// alphabetically, so they never need it; linked in, its libraries cost every
// start of the program thousands of relocations before main, which on the
// command line outweigh reading and scoring a whole league.

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ucol.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <string_view>

namespace punktomat::text::icu {

// The functions this program calls; ICU's own names are in the comments.
struct Icu {
  decltype(&::ucnv_open) open_converter;             // ucnv_open
  decltype(&::ucnv_close) close_converter;           // ucnv_close
  decltype(&::ucnv_setToUCallBack) set_to_unicode;   // ucnv_setToUCallBack
  decltype(&::ucnv_setFromUCallBack) set_from_unicode;  // ucnv_setFromUCallBack
  decltype(&::ucnv_convertEx) convert;               // ucnv_convertEx
  UConverterToUCallback stop_to_unicode;          // UCNV_TO_U_CALLBACK_STOP
  UConverterFromUCallback stop_from_unicode;         // UCNV_FROM_U_CALLBACK_STOP
  decltype(&::ucol_open) open_collator;               // ucol_open
  decltype(&::ucol_close) close_collator;             // ucol_close
  decltype(&::ucol_strcollUTF8) compare_utf8;         // ucol_strcollUTF8
  decltype(&::u_errorName) error_name;                // u_errorName
  decltype(&::unorm2_getNFCInstance) nfc_instance;     // unorm2_getNFCInstance
  decltype(&::unorm2_normalize) normalize;             // unorm2_normalize
  decltype(&::u_strFromUTF8) from_utf8;                // u_strFromUTF8
  decltype(&::u_strToUTF8) to_utf8;                    // u_strToUTF8
};

// The loaded libraries, or nullptr when they cannot be loaded (then
// `load_error()` says why). Safe to call from any thread.
const Icu* library();
std::string_view load_error();

}  // namespace punktomat::text::icu
