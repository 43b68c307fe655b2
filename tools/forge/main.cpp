// forge: writes the whole package (assets/) from code. Usage: forge <output folder> [family...]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "family.hpp"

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
  auto all = forge::families();
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  int failures = 0;
  for (const auto& family : all) {
    if (!only.empty() && std::find(only.begin(), only.end(), family.name) == only.end()) continue;
    if (!family.write(context)) {
      std::fprintf(stderr, "forge: family %s failed\n", family.name.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
