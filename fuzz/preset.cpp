// A preset file: read from its folder beside a good preset, then applied.
// Whatever the file holds, the read reports it or takes it, never stops the
// good preset, and applying any preset gives a record that applying it
// again leaves as it is.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/presets.h"
#include "common.h"

namespace {

namespace fs = std::filesystem;
using namespace punktomat;

// One scratch folder per fuzzing process, owned by this user, writable by no one else.
const fs::path& Folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "punktomat-fuzz-preset-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    std::ofstream(fs::path(pattern) / "dobry.ini") << "[Regulamin]\nid = dobry\n[System punktacji]\npunkty_za_zwyciestwo = 3\n";
    return fs::path(pattern);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path file = Folder() / "wejscie.ini";
  {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const app::PresetsRead read = app::read_presets(Folder());
  PUNKTOMAT_CHECK(app::find_preset(read.presets, "dobry") != nullptr || read.problems.size() == 1);
  for (const app::Preset& r : read.presets) {
    Settings u{};
    app::apply_preset(r, u);
    PUNKTOMAT_CHECK(app::agrees_with_preset(r, u));
  }
  return 0;
}
