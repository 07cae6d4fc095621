#pragma once

#include <span>
#include <string_view>

#include "output/columns.h"
#include "output/files.h"

namespace punktomat::output {

// A table of place, name and blocks of season columns (the standard and full
// tables): the optional line above the heads, the heads, then one row per place.
bool WypiszTabeleBlokow(const Liga& liga, const SzerokosciKolumn& s, std::span<const std::span<const KomorkaBloku>> bloki,
                        std::string_view nad_glowami, WyjscieTabeli& wyjscie);

}  // namespace punktomat::output
