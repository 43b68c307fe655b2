#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "app/lobby_actions.hpp"
#include "screens/classic_chrome.hpp"
#include "screens/classic_ranks.hpp"
#include "screens/classic_room_art.hpp"
#include "screens/lobby_screen_service.hpp"

namespace engine {
class Label;
class LineEdit;
class RichText;
class TextureButton;
}  // namespace engine

// The offline channel lobby on the classic stage: the pilot's card, a chat that echoes the
// player's own lines, a roster of one, the room-list filters, and the footer's ways on. The
// network functions stay on screen but locked, each saying why. It acts only through the
// actions it is given and reads nothing but the classic art.
class LobbyScreen final : public LobbyScreenService {
 public:
  static constexpr size_t CHAT_LIMIT = 64;
  static constexpr size_t MESSAGE_LIMIT = 80;
  static constexpr int64_t LIT = 4;
  static constexpr int64_t DISABLED = 3;

  void build(engine::Control& root, Ui& ui, const LobbyInfo& info, const LobbyActions& actions) override;
  void refresh_settings(std::string_view nickname, std::string_view version) override;

  // Digit groups of three parted by "."; below zero shows 0.
  static std::string grouped(int64_t value);
  void submit_chat(std::string_view text);
  void push_line(std::string bbcode);
  void choose_filter(std::string_view mode);
  static void lock(engine::Control& node, std::string tip);

  const std::string& nickname() const { return nickname_; }
  int64_t rank_code() const { return rank_code_; }
  const std::string& room_filter() const { return room_filter_; }
  const std::deque<std::string>& lines() const { return lines_; }
  engine::Control* stage() const { return stage_; }
  engine::Label* version_tag() const { return version_tag_; }
  engine::RichText* chat_view() const { return chat_view_; }
  engine::LineEdit* chat_field() const { return chat_field_; }
  engine::TextureButton* view_all() const { return view_all_; }
  engine::TextureButton* waiting() const { return waiting_; }
  engine::TextureButton* create_button() const { return create_; }

 private:
  void build_card(engine::Control& stage, Ui& ui, const LobbyInfo& info);
  void build_filters(engine::Control& stage);
  void build_channels(engine::Control& stage);
  void build_chat(engine::Control& stage, Ui& ui);
  void build_roster(engine::Control& stage, Ui& ui);
  void build_actions(engine::Control& stage);
  engine::Label& card_label(engine::Control& parent, Ui& ui, std::string text, engine::Vec2 at, engine::Vec2 size,
                            int font_size, engine::Color color, int outline) const;
  std::string tr(std::string_view message) const;
  std::string version_text(std::string_view version) const;
  std::string roster_tooltip() const;

  std::string nickname_ = "Piloto";
  int64_t rank_code_ = classic_ranks::GM;
  std::string room_filter_ = "all";
  std::deque<std::string> lines_;
  LobbyActions actions_;

  std::unique_ptr<ClassicChrome> chrome_;
  std::unique_ptr<ClassicRoomArt> button_art_;
  engine::Control* root_ = nullptr;
  engine::Control* stage_ = nullptr;
  engine::Label* version_tag_ = nullptr;
  engine::Label* pilot_name_ = nullptr;
  engine::Label* roster_name_ = nullptr;
  engine::TextureButton* view_all_ = nullptr;
  engine::TextureButton* waiting_ = nullptr;
  engine::RichText* chat_view_ = nullptr;
  engine::LineEdit* chat_field_ = nullptr;
  engine::TextureButton* create_ = nullptr;
};
