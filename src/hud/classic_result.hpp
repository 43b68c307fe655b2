#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec2.hpp"
#include "engine/gui/control.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture_face.hpp"
#include "screens/classic_shop_art.hpp"

namespace engine {
class Font;
class TextureButton;
}  // namespace engine
class Match;
class Profile;

// The end-of-match window on the native 800 by 500 layout: a panel per team (the winner's lit),
// one row per pilot with rank icon, name, points and gold drawn from the result catalog's glyph
// frames, and an OK button. Only the button takes the pointer. The draw list is made once.
class ClassicResult final : public engine::Control {
 public:
  static constexpr const char* CATALOG = "kvd/result/catalog.json";
  // A substitute folder the package does not hold: the window always draws the native frames.
  static constexpr const char* NO_HD_ROOT = "hd/classic/result_none/";
  static constexpr engine::Vec2 SIZE{800.0f, 500.0f};
  static constexpr int64_t TEAM_A = 0;
  static constexpr int64_t TEAM_B = 1;
  static constexpr std::array<engine::Vec2, 2> PANEL{{{24.0f, 48.0f}, {403.0f, 48.0f}}};
  static constexpr std::array<float, 2> ROW_X{52.0f, 431.0f};
  static constexpr float ROW_TOP = 151.0f;
  static constexpr float ROW_STEP = 66.0f;
  static constexpr float ROW_LAST = 414.0f;
  static constexpr engine::Vec2 OK_AT{671.0f, 441.0f};
  static constexpr const char* OK_ENTRY = "b_result_confirm";
  static constexpr const char* CPU_NAME = "CPU";
  static constexpr engine::Vec2 RANK_SIZE{15.0f, 25.0f};
  static constexpr engine::Color GUILD_COLOR{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr engine::Color NAME_COLOR{0.0f, 0.0f, 0.0f, 1.0f};
  static constexpr engine::Color NOTICE_COLOR{1.0f, 0.86f, 0.6f, 1.0f};
  static constexpr int NOTICE_SIZE = 10;
  static constexpr engine::Vec2 NOTICE_AT{26.0f, 446.0f};

  // One pilot's line.
  struct Row {
    std::string name;
    int64_t rank = 19;
    int64_t points = 0;
    int64_t gold = 0;
    std::optional<std::string> guild;
    int64_t guild_rank = 0;
    int64_t guild_total = 0;
  };
  using Team = std::vector<Row>;
  using Teams = std::array<Team, 2>;

  // One element of the draw list.
  struct Op {
    enum class Kind { frame, rank, text };
    Kind kind = Kind::frame;
    std::string key;  // frame key, or the text
    int64_t rank = 0;
    engine::Vec2 at;
    engine::Color color = engine::WHITE;
    bool operator==(const Op&) const = default;
  };
  using Ops = std::vector<Op>;

  // `font` is the face for notice and for characters the bitmap font lacks; may be null.
  explicit ClassicResult(Teams teams = {}, int64_t winner_team = -1, std::function<void()> confirm = {},
                         std::string_view catalog_path = CATALOG, const engine::Font* font = nullptr);
  ~ClassicResult() override;

  static Teams training_teams(const Match& model, const Profile& profile, int64_t reward, int64_t gold_reward);
  static int64_t winner_team(const Match& model);
  static int64_t panel_frame(int64_t team, int64_t winner_team);
  static std::vector<float> row_tops(size_t count);
  static Ops number_ops(std::string_view text, size_t count, engine::Vec2 at, float advance, int64_t base,
                        int64_t minus);
  static Ops row_ops(int64_t team, float y, const Row& row);
  static Ops layout(const Teams& teams, int64_t winner_team);

  const Ops& ops() const { return ops_; }
  ClassicShopArt& art() { return art_; }
  engine::TextureButton& ok_button() { return *ok_button_; }
  // Shown at the bottom left (translated) when not empty.
  std::string notice;

  void draw(engine::Canvas& canvas) override;

 private:
  void build_ok_button(std::function<void()> confirm);
  const engine::TextureFace& rank_icon(int64_t rank);

  ClassicShopArt art_;
  Ops ops_;
  engine::TextureButton* ok_button_ = nullptr;
  std::map<int64_t, engine::TextureFace> rank_icons_;
  const engine::Font* font_;
};
