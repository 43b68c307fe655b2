// forge: writes the whole package (assets/) from code. Usage: forge <output folder> [family...]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "family.hpp"
#include "workers.hpp"

int main(int argc, char** argv) {
  constexpr const char* USAGE = "usage: forge <output folder> [family...]\n";
  // An option in the folder's place would otherwise become a folder of that name.
  if (argc >= 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (argc < 2 || argv[1][0] == '-') {
    std::fputs(USAGE, stderr);
    return 2;
  }
  // The atomic write takes absolute paths only.
  const forge::Context context(std::filesystem::absolute(argv[1]));
  std::vector<std::string> only(argv + 2, argv + argc);
  std::vector<forge::Family> chosen;
  for (const auto& family : forge::families()) {
    if (only.empty() || std::find(only.begin(), only.end(), family.name) != only.end()) chosen.push_back(family);
  }
  std::sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  // Families write disjoint files and share nothing they change, so they run side by side.
  std::vector<char> written(chosen.size(), 0);
  forge::on_workers(chosen.size(), [&](size_t i) { written[i] = chosen[i].write(context); });
  int failures = 0;
  for (size_t i = 0; i < chosen.size(); ++i) {
    if (written[i]) continue;
    std::fprintf(stderr, "forge: family %s failed\n", chosen[i].name.c_str());
    ++failures;
  }
  // The lettering went through Cairo's and fontconfig's caches; they are released here, so the
  // forge ends with nothing left allocated.
  cairo_debug_reset_static_data();
  FcFini();
  return failures == 0 ? 0 : 1;
}
