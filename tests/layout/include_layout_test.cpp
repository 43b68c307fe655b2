// The layering of the source tree, read from the sources themselves: the engine core and the
// simulation stay free of SDL and of the engine's platform half, and no header include forms a
// loop (the rules' headers in particular never reach into the mobiles).

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The build has to define SKV_SOURCE_DIR. File names are taken relative to this folder, which is
// what lets them be compared directly with quoted includes such as "rules/combat.hpp".
const fs::path SOURCE_ROOT = fs::path(SKV_SOURCE_DIR) / "src";

struct SourceFile {
  std::string name;                   // relative to src/, as it is included
  std::vector<std::string> includes;  // quoted includes, as written
  std::vector<std::string> system;    // angle-bracket includes
};

// `#include <x>` or `#include "x"`: the opening delimiter and the name, or nothing.
std::optional<std::pair<char, std::string>> parse_include(std::string_view line) {
  // Captures the view by reference, so each call trims the same text the parser is eating. That is
  // how `  #  include <x>` is accepted as well as the usual form.
  const auto skip_blanks = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skip_blanks();
  if (line.empty() || line.front() != '#') return std::nullopt;
  line.remove_prefix(1);
  skip_blanks();
  // substr clamps at the end of a short line, so a lone `#` yields an empty text here instead of
  // throwing.
  if (line.substr(0, 7) != "include") return std::nullopt;
  line.remove_prefix(7);
  skip_blanks();
  // This also turns away longer directive names: `#include_next <x>` passes the seven-letter test
  // but leaves `_` in front.
  if (line.empty() || (line.front() != '<' && line.front() != '"')) return std::nullopt;
  const char open = line.front();
  // The search starts at 1 because a quoted name opens and closes with the same character. For
  // `"a.hpp"` the closing quote is at 6, so five characters from 1 are the name.
  const auto end = line.find(open == '<' ? '>' : '"', 1);
  if (end == std::string_view::npos) return std::nullopt;
  // The name is copied out because the view points into the caller's line buffer, which the next
  // getline overwrites.
  return std::pair{open, std::string(line.substr(1, end - 1))};
}

// Collects includes line by line without running the preprocessor, so a directive in an inactive
// #if branch counts too.
std::vector<SourceFile> read_sources() {
  std::vector<SourceFile> sources;
  for (const auto& entry : fs::recursive_directory_iterator(SOURCE_ROOT)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".hpp" && ext != ".cpp" && ext != ".in")) continue;
    // generic_string gives forward slashes on every platform; native separators would match none
    // of the folder prefixes below.
    SourceFile file{fs::relative(entry.path(), SOURCE_ROOT).generic_string(), {}, {}};
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      const auto include = parse_include(line);
      if (include) (include->first == '<' ? file.system : file.includes).push_back(include->second);
    }
    sources.push_back(std::move(file));
  }
  return sources;
}

// With a start of 0, rfind can only match at the very beginning, so this is a prefix test. Callers
// pass folders with their trailing slash, otherwise "art/" would also take in a folder whose name
// merely starts with "art".
bool under(const std::string& name, const std::string& folder) { return name.rfind(folder, 0) == 0; }

// Catches both `SDL.h` and `SDL3/SDL.h` by prefix, and a header nested deeper, such as `x/SDL.h`,
// by the second test.
bool is_sdl(const std::string& header) {
  return under(header, "SDL") || header.find("/SDL") != std::string::npos;
}

TEST(IncludeLayout, EngineHoldsOnlyFacilityFolders) {
  const std::set<std::string> folders = {"core", "scene", "render", "audio", "platform", "gui"};
  for (const auto& entry : fs::directory_iterator(SOURCE_ROOT / "engine")) {
    const auto name = entry.path().filename().string();
    // A loose file directly in src/engine fails as well as an unknown folder. A listed folder that
    // is absent does not fail.
    EXPECT_TRUE(entry.is_directory() && folders.count(name) == 1) << "src/engine/" << name;
  }
}

// Looks only at direct includes. That is enough inside the pure folders, since each header reached
// there is itself a file this loop checks.
TEST(IncludeLayout, CoreAndSimulationUseNoSdlAndOnlyTheEngineCore) {
  for (const auto& file : read_sources()) {
    const bool pure = under(file.name, "engine/core/") || under(file.name, "rules/") ||
                      under(file.name, "mobiles/");
    if (!pure) continue;
    for (const auto& header : file.system) EXPECT_FALSE(is_sdl(header)) << file.name << " includes <" << header << ">";
    for (const auto& header : file.includes) {
      EXPECT_FALSE(is_sdl(header)) << file.name << " includes " << header;
      if (under(header, "engine/")) {
        EXPECT_TRUE(under(header, "engine/core/")) << file.name << " includes " << header;
      }
      EXPECT_FALSE(under(header, "app/") || under(header, "art/") || under(header, "hud/") ||
                   under(header, "screens/") || under(header, "selfcheck/"))
          << file.name << " includes " << header;
    }
  }
}

TEST(IncludeLayout, RulesHeadersIncludeNoMobilesHeaders) {
  for (const auto& file : read_sources()) {
    // Only headers are bound by this rule; a rules .cpp may include the mobiles.
    if (!under(file.name, "rules/") || fs::path(file.name).extension() != ".hpp") continue;
    for (const auto& header : file.includes) {
      EXPECT_FALSE(under(header, "mobiles/")) << file.name << " includes " << header;
    }
  }
}

// Depth-first search over the header graph; a header met again while it is still open closes
// a loop.
class LoopFinder {
 public:
  // Edges are the quoted includes exactly as written, so an include is followed only if its text
  // equals a file's name relative to src/.
  explicit LoopFinder(const std::vector<SourceFile>& sources) {
    for (const auto& file : sources) graph_[file.name] = file.includes;
  }

  // Starts from every file, since the graph may fall into separate parts. The returned path ends
  // with the header that closed the loop and may begin with headers that only lead to it: a -> b
  // -> c -> b. After a hit path_ stays filled, so a finder is good for one search.
  std::vector<std::string> find() {
    for (const auto& [name, _] : graph_) {
      if (visit(name)) return path_;
    }
    return {};
  }

 private:
  bool visit(const std::string& name) {
    // A finished header is known to reach no loop, so skipping it keeps shared headers from being
    // walked again. Names outside the graph have no edges to follow.
    if (done_.count(name) != 0 || graph_.count(name) == 0) return false;
    for (const auto& open : path_) {
      if (open == name) {
        path_.push_back(name);
        return true;
      }
    }
    path_.push_back(name);
    for (const auto& next : graph_.at(name)) {
      // Returning at once leaves path_ as it stands, and that is the result find() hands back.
      if (visit(next)) return true;
    }
    path_.pop_back();
    // Marked only after all its includes came back without a loop. Marking it on entry would make
    // the check at the top hide the very repeat that reveals a loop.
    done_.insert(name);
    return false;
  }

  std::map<std::string, std::vector<std::string>> graph_;
  std::set<std::string> done_;
  std::vector<std::string> path_;
};

TEST(IncludeLayout, HeadersNeverIncludeEachOtherInALoop) {
  const auto loop = LoopFinder(read_sources()).find();
  std::string shown;
  // Joins the path for the failure message, so a loop reads as "a.hpp -> b.hpp -> a.hpp -> ".
  for (const auto& name : loop) shown += name + " -> ";
  EXPECT_TRUE(loop.empty()) << shown;
}

}  // namespace
