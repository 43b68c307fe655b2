#include <cstdio>
#include <cstring>
#include <memory>

#include <SDL.h>

#include "app/game.hpp"
#include "app/game_services.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/memory.hpp"
#include "engine/core/version.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"
#include "rules/match.hpp"

namespace {

void print_help() {
  std::printf(
      "%s %s\n\nUsage: %s [--version] [--help]\n"
      "       %s --ci-smoke --ci-version VERSION --ci-profile /TMP/skorvane-package-NAME/ci-profile.json\n\n"
      "  --ci-smoke      run the packaged self-check instead of the game, and exit 0 when it passes\n"
      "  --ci-version    the program's version, which the self-check must be given\n"
      "  --ci-profile    the self-check's own profile: an absolute path to a file ci-profile.json\n"
      "                  in a folder named skorvane-package-..., never the player's profile\n",
      engine::APP_NAME, engine::APP_VERSION, engine::APP_NAME, engine::APP_NAME);
}

// The window, the audio and the scene tree, from the first frame to the last; all gone on return.
int run_game(int argc, char** argv) {
  std::unique_ptr<engine::Window> window = engine::Window::create();
  if (!window) return 1;
  engine::Os os = engine::Os::desktop(argc, argv);
  engine::Audio audio;
  engine::SceneTree tree(std::move(window));
  tree.add_event_listener([&os](const SDL_Event& event) { os.handle_event(event); });
  os.set_quit_handler([&tree](int exit_code) { tree.quit(exit_code); });
  tree.set_root(std::make_unique<Game>(os, plain_services(), audio));
  return tree.run();
}

}  // namespace

int main(int argc, char** argv) {
  engine::memory::return_large_blocks_at_once();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", engine::APP_NAME, engine::APP_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0) {
      print_help();
      return 0;
    }
  }
  // No rule may run on a missing or short physics table; the loader has logged which file.
  if (!Match::static_setup()) return 1;
  const int exit_code = run_game(argc, argv);
  // Lets SDL close what it opened for the platform (its bus connection among them).
  SDL_Quit();
  return exit_code;
}
