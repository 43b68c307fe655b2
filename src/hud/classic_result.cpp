/*
 * Turns a match result into a flat list of draw operations and paints that list at every draw. The
 * constructor runs layout, which places each team's panel and then its rows, and row_ops breaks a
 * row into frames, texts and a rank. The list is walked in order, so a panel lies beneath its
 * rows. The layout helpers are static and need no window; rank icons are looked up only while
 * drawing, then cached.
 */
#include "hud/classic_result.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "app/profile.hpp"
#include "engine/core/rect2.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/texture.hpp"
#include "rules/gold_tracker.hpp"
#include "rules/match.hpp"
#include "screens/classic_ranks.hpp"

namespace {

using engine::Vec2;
using Op = ClassicResult::Op;

constexpr size_t MAX_ROWS = 4;
// A digit's frame is its run's base plus the digit: a 7 in the points is frame 87, or 97 when the
// points are negative.
constexpr int64_t POINT_DIGITS = 80;
constexpr int64_t NEGATIVE_POINT_DIGITS = 90;
constexpr int64_t POINT_SUFFIX = 100;
constexpr int64_t NEGATIVE_POINT_SUFFIX = 101;
constexpr int64_t POINT_MINUS = 102;
// This pair and those below are indexed by side, 0 for team A and 1 for team B.
constexpr std::array<int64_t, 2> GOLD_DIGITS{103, 114};
constexpr std::array<int64_t, 2> GOLD_SUFFIX{113, 124};
constexpr std::array<int64_t, 2> GOLD_MINUS{224, 225};
constexpr std::array<int64_t, 2> ROW_BACK{2, 3};

std::string frame_key(std::string_view entry, int64_t frame) { return std::string(entry) + ":" + std::to_string(frame); }

std::string numfont(int64_t frame) { return frame_key("numfont", frame); }

Op frame_op(std::string key, Vec2 at) { return {Op::Kind::frame, std::move(key), 0, at, engine::WHITE}; }

// The width is a minimum: 7 at width 3 becomes two spaces and a 7, while a longer number keeps all
// its characters.
std::string right_aligned(int64_t value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%*lld", width, static_cast<long long>(value));
  return buffer;
}

// The guild must be set, since it is dereferenced here; row_ops checks that first.
std::string guild_text(const ClassicResult::Row& row) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "[%3lld/%3lld]", static_cast<long long>(row.guild_rank),
                static_cast<long long>(row.guild_total));
  return *row.guild + buffer;
}

void append(ClassicResult::Ops& to, ClassicResult::Ops more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

ClassicResult::ClassicResult(Teams teams, int64_t winner_team, std::function<void()> confirm,
                             std::string_view catalog_path, const engine::Font* font)
    : art_(catalog_path, NO_HD_ROOT), font_(font) {
  name = "ResultWindow";
  art_.use_hd = false;
  art_.set_fallback_font(font);
  set_size(SIZE);
  set_mouse_filter(engine::MouseFilter::ignore);
  ops_ = layout(teams, winner_team);
  build_ok_button(std::move(confirm));
}

ClassicResult::~ClassicResult() = default;

void ClassicResult::build_ok_button(std::function<void()> confirm) {
  engine::TextureButton& button = add_child<engine::TextureButton>();
  button.name = "ResultOK";
  button.set_position(OK_AT);
  button.set_size(art_.size(frame_key(OK_ENTRY, 0)));
  for (int face = 0; face < 4; ++face) {
    if (auto texture = art_.texture(frame_key(OK_ENTRY, face))) {
      // Frames 0 to 3 are cast straight to Face, so the catalog's frame order must match that
      // enum. A face without a texture stays unset.
      button.set_face(static_cast<engine::TextureButton::Face>(face), {std::move(texture), std::nullopt});
    }
  }
  button.set_focus_mode(engine::FocusMode::none);
  button.set_tooltip_text("Voltar à sala");
  button.on_pressed = [confirm = std::move(confirm)] {
    if (confirm) confirm();
  };
  ok_button_ = &button;
}

ClassicResult::Teams ClassicResult::training_teams(const Match& model, const Profile& profile, int64_t reward,
                                                   int64_t gold_reward) {
  Row player{profile.nickname(), profile.rank(), reward, gold_reward, std::nullopt, 0, 0};
  Row computer{CPU_NAME, classic_ranks::CHICK, 0, gold_tracker::player_reward(model, Match::CPU), std::nullopt, 0, 0};
  // The order matters: index 0 is TEAM_A, the side winner_team reports when the player wins.
  return {Team{std::move(player)}, Team{std::move(computer)}};
}

int64_t ClassicResult::winner_team(const Match& model) {
  if (model.winner == Match::PLAYER) return TEAM_A;
  if (model.winner == Match::CPU) return TEAM_B;
  // -1 matches no team, so panel_frame gives 0 for both panels.
  return -1;
}

int64_t ClassicResult::panel_frame(int64_t team, int64_t winner_team) { return team == winner_team ? 1 : 0; }

std::vector<float> ClassicResult::row_tops(size_t count) {
  std::vector<float> tops;
  // The tops are 151, 217, 283 and 349; the next, 415, is past ROW_LAST. Further pilots get no
  // row.
  for (float top = ROW_TOP; tops.size() < std::min(count, MAX_ROWS) && top <= ROW_LAST; top += ROW_STEP) {
    tops.push_back(top);
  }
  return tops;
}

// Every character takes one advance and a space draws nothing, which keeps padded numbers
// right-aligned. Gold of 250 for team A is padded to five characters, so its digits land 32, 48
// and 64 px from the start as frames 105, 108 and 103.
ClassicResult::Ops ClassicResult::number_ops(std::string_view text, size_t count, Vec2 at, float advance,
                                             int64_t base, int64_t minus) {
  Ops ops;
  const size_t shown = std::min(count, text.size());
  for (size_t i = 0; i < shown; ++i) {
    const Vec2 place = at + Vec2(static_cast<float>(i) * advance, 0.0f);
    if (text[i] == '-') {
      ops.push_back(frame_op(numfont(minus), place));
    } else if (text[i] >= '0' && text[i] <= '9') {
      ops.push_back(frame_op(numfont(base + (text[i] - '0')), place));
    }
  }
  return ops;
}

ClassicResult::Ops ClassicResult::row_ops(int64_t team, float y, const Row& row) {
  const size_t side = team == TEAM_B ? 1 : 0;
  const float x = ROW_X[side];
  Ops ops;
  ops.push_back(frame_op(frame_key("result_back", ROW_BACK[side]), {x, y}));
  ops.push_back({Op::Kind::rank, "", row.rank, {x + 41.0f, y + 17.0f}, engine::WHITE});
  if (row.guild && !row.guild->empty()) {
    ops.push_back({Op::Kind::text, guild_text(row), 0, {x + 58.0f, y + 16.0f}, GUILD_COLOR});
  }
  ops.push_back({Op::Kind::text, row.name, 0, {x + 58.0f, y + 30.0f}, NAME_COLOR});
  const bool negative = row.points < 0;
  // Points of -7 are padded to three characters: the minus lands at x + 263 and the 7 at x + 272,
  // one advance before the suffix at x + 281.
  append(ops, number_ops(right_aligned(row.points, 3), 3, {x + 254.0f, y + 8.0f}, 9.0f,
                         negative ? NEGATIVE_POINT_DIGITS : POINT_DIGITS, POINT_MINUS));
  ops.push_back(frame_op(numfont(negative ? NEGATIVE_POINT_SUFFIX : POINT_SUFFIX), {x + 281.0f, y + 8.0f}));
  append(ops, number_ops(right_aligned(row.gold, 5), 5, {x + 195.0f, y + 26.0f}, 16.0f, GOLD_DIGITS[side],
                         GOLD_MINUS[side]));
  ops.push_back(frame_op(numfont(GOLD_SUFFIX[side]), {x + 274.0f, y + 26.0f}));
  return ops;
}

ClassicResult::Ops ClassicResult::layout(const Teams& teams, int64_t winner_team) {
  Ops ops;
  for (int64_t team : {TEAM_A, TEAM_B}) {
    const Team& rows = teams[static_cast<size_t>(team)];
    ops.push_back(frame_op(frame_key("result_back", panel_frame(team, winner_team)), PANEL[static_cast<size_t>(team)]));
    const std::vector<float> tops = row_tops(rows.size());
    // The loop runs over the tops, not the rows, because there can be fewer tops than pilots.
    for (size_t i = 0; i < tops.size(); ++i) append(ops, row_ops(team, tops[i], rows[i]));
  }
  return ops;
}

// Icons are keyed by the normalized code, so ranks that normalize alike share one. A std::map
// keeps references to its elements valid as it grows, so the returned one outlives later lookups.
const engine::TextureFace& ClassicResult::rank_icon(int64_t rank) {
  const int64_t code = classic_ranks::normalize(engine::Value(rank));
  auto it = rank_icons_.find(code);
  if (it == rank_icons_.end()) it = rank_icons_.emplace(code, classic_ranks::icon(engine::Value(code), false, false)).first;
  return it->second;
}

void ClassicResult::draw(engine::Canvas& canvas) {
  for (const Op& op : ops_) {
    switch (op.kind) {
      case Op::Kind::frame:
        art_.draw(canvas, op.key, op.at);
        break;
      case Op::Kind::rank: {
        const engine::TextureFace& icon = rank_icon(op.rank);
        // This check comes before the texture is dereferenced. An icon without a region is drawn
        // from its whole texture.
        if (icon.empty()) break;
        const engine::Rect2 source = icon.region.value_or(engine::Rect2({}, icon.texture->size()));
        canvas.draw_texture_region(*icon.texture, engine::Rect2(op.at, RANK_SIZE), source);
        break;
      }
      case Op::Kind::text:
        art_.draw_text(canvas, op.key, op.at, op.color);
        break;
    }
  }
  // The notice is read at each draw, so it can change after construction without a new layout.
  // Without a font it is not shown.
  if (!notice.empty() && font_ != nullptr) {
    canvas.draw_string(font_->sized(NOTICE_SIZE), NOTICE_AT, display_text(notice), NOTICE_COLOR);
  }
}
