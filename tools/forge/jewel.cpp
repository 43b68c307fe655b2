// The jewel family's data: the jewel catalog (frame grid, sheets and the pose sequences that
// both the jewel rules and the jewel art read) and the jewel blast table (one shape record per
// mobile and weapon). The sheets' pictures are drawn by the jewel art.
#include <cstdint>
#include <string>
#include <vector>

#include "family.hpp"

namespace {

using Json = nlohmann::json;

constexpr int COLUMNS = 8;
constexpr int KINDS = 4;
constexpr int VEHICLES = 16;
constexpr int WEAPONS = 3;

struct Sequence {
  const char* name;
  std::vector<int> durations;  // ticks of 0.05 s, one per frame
  bool loop;
};

// Body poses, frame after frame in this order; the lights follow the same frames.
const std::vector<Sequence>& body_sequences() {
  static const std::vector<Sequence> poses{
      {"normal", {3, 2, 2, 3, 3, 2, 2, 3}, true},
      {"drop", {2, 2, 2, 2}, true},
      {"damage", {1, 1, 2, 2}, false},
      {"shock", {1, 2, 1, 2, 1, 2}, false},
  };
  return poses;
}

Json epa(const std::vector<Sequence>& sequences, int& frames) {
  Json list = Json::array();
  frames = 0;
  for (const Sequence& sequence : sequences) {
    std::vector<int> numbers;
    for (size_t i = 0; i < sequence.durations.size(); ++i) numbers.push_back(frames++);
    list.push_back({{"name", sequence.name},
                    {"frames", numbers},
                    {"durations", sequence.durations},
                    {"flag", sequence.loop ? 1 : 0}});
  }
  return list;
}

Json sheet(int frames, int w, int h, int ox, int oy, Json sequences = Json::array()) {
  return {{"frames", frames}, {"cell", {w, h}}, {"origin", {ox, oy}}, {"epa", std::move(sequences)}};
}

Json catalog() {
  Json sheets = Json::object();
  int body_frames = 0;
  const Json poses = epa(body_sequences(), body_frames);
  int flame_frames = 0;
  const Json flame = epa({{"flame", {1, 1, 1, 2, 2, 2, 3, 3}, false}}, flame_frames);
  for (int kind = 1; kind <= KINDS; ++kind) {
    const std::string n = std::to_string(kind);
    sheets["jewel" + n] = sheet(body_frames, 63, 63, 32, 48, poses);
    sheets["jewel" + n + "l"] = sheet(body_frames, 63, 63, 32, 48);
    sheets["jflame" + n] = sheet(flame_frames, 96, 96, 48, 72, flame);
  }
  sheets["score_digits"] = sheet(11, 18, 24, 0, 0);
  sheets["room_jewel"] = sheet(4, 160, 56, 0, 0);
  return {{"columns", COLUMNS}, {"sheets", sheets}};
}

// Every blast keeps its round shape at full strength: the shell or the native parameters give
// the power and size.
Json combat() {
  Json weapons = Json::object();
  for (int vehicle = 1; vehicle <= VEHICLES; ++vehicle) {
    Json records = Json::array();
    for (int weapon = 0; weapon < WEAPONS; ++weapon) {
      records.push_back({{"aspect", {100, 100, 100}}, {"scale", 100}, {"bonus", 0}});
    }
    weapons[std::to_string(vehicle)] = records;
  }
  return {{"weapons", weapons}};
}

bool write_jewel(const forge::Context& context) {
  return context.write_json("kvd/jewel/catalog.json", catalog()) &&
         context.write_json("kvd/jewel/combat.json", combat());
}

}  // namespace

FORGE_FAMILY("jewel", write_jewel);
