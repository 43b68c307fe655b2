#include <cstdio>
#include <cstring>

#include "engine/core/version.hpp"
#include "rules/match.hpp"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", engine::APP_NAME, engine::APP_VERSION);
      return 0;
    }
  }
  // No rule may run on a missing or short physics table; the loader has logged which file.
  if (!Match::static_setup()) return 1;
  std::printf("%s %s\n", engine::APP_NAME, engine::APP_VERSION);
  return 0;
}
