#pragma once

#include <array>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/gui/button_group.hpp"
#include "engine/gui/panel.hpp"

class Options;
class Ui;

namespace engine {
class Button;
class CheckBox;
class Label;
class LineEdit;
class OptionButton;
class ScrollContainer;
class Slider;
}  // namespace engine

// The front settings dialog. It edits the player's preferences live in the options object (each
// change is reported through `on_changed`, and the whole edit can be undone) and shows the
// training choices of its owner, which it only reports: the nickname field, the computer's
// difficulty and the weather mode are the owner's to store. Hidden when made.
class SettingsPanel final : public engine::Panel {
 public:
  static constexpr engine::Vec2 POSITION{140.0f, 55.0f};
  static constexpr engine::Vec2 SIZE{1000.0f, 690.0f};
  static constexpr size_t NICKNAME_LENGTH = 20;
  static constexpr std::array<std::string_view, 6> VALUES{"language", "sfx", "bgm", "scroll", "aiming", "background"};
  static constexpr std::array<std::string_view, 3> SLIDERS{"bgm", "sfx", "scroll"};

  // The six preferences as `begin_edit` found them.
  struct Preferences {
    std::string language;
    int64_t sfx = 0;
    int64_t bgm = 0;
    int64_t scroll = 0;
    int64_t aiming = 0;
    bool background = true;
  };

  // `android` adds the licences button.
  SettingsPanel(Ui& ui, Options& options, std::string nickname, std::function<void()> accept,
                std::function<void()> cancel, std::function<void(int)> difficulty,
                std::function<void(std::string_view)> weather, bool android = false);

  // After every live change of a preference and after every `restore`.
  std::function<void()> on_changed;
  // Escape (the physical key) while the panel is visible; the key goes no further.
  std::function<void()> on_cancelled;

  // Takes the snapshot and shows the current preferences on the controls, without notices.
  void begin_edit();
  // Writes the snapshot back (when there is one) and reports the change.
  void restore();
  // Forgets the snapshot, so a later `restore` keeps the values.
  void commit();
  void show_save_error();
  void show_licenses();
  // "name, two line feeds, text, two line feeds" for each file of the folder in listing order,
  // or the unavailable message.
  static std::string license_text(const std::filesystem::path& folder);

  const std::optional<Preferences>& snapshot() const { return snapshot_; }
  engine::LineEdit& nickname_input() const { return *nickname_input_; }
  const std::array<engine::Button*, 3>& difficulty_buttons() const { return difficulty_buttons_; }
  const std::array<engine::Button*, 2>& weather_buttons() const { return weather_buttons_; }
  engine::OptionButton& language() const { return *language_; }
  engine::OptionButton& aiming() const { return *aiming_; }
  engine::CheckBox& background() const { return *background_; }
  engine::Slider& slider(std::string_view field) const;
  engine::Label& value_label(std::string_view field) const;
  engine::Label& feedback() const { return *feedback_; }
  engine::ScrollContainer& scroll() const { return *scroll_; }
  engine::Button& accept_button() const { return *accept_button_; }
  engine::Button& cancel_button() const { return *cancel_button_; }
  engine::Button* licenses_button() const { return licenses_button_; }

  void input(engine::InputEvent& event) override;

 private:
  void build_frame(bool android);
  void build_training(engine::Control& content, std::string nickname);
  void build_preferences(engine::Control& content);
  void slider_row(engine::Control& content, std::string_view field, std::string title, float y);
  engine::Button& toggle(engine::Control& content, std::string text, engine::Vec2 at, engine::Vec2 size,
                         engine::ButtonGroup& group, std::function<void()> action);
  void field_style(engine::Control& control) const;
  void show_controls();
  void refresh_value_labels();
  void changed();
  int64_t& level(std::string_view field);

  Ui& ui_;
  Options& options_;
  std::function<void()> accept_;
  std::function<void()> cancel_;
  std::function<void(int)> difficulty_;
  std::function<void(std::string_view)> weather_;
  std::optional<Preferences> snapshot_;
  engine::ButtonGroup difficulty_group_;
  engine::ButtonGroup weather_group_;
  engine::LineEdit* nickname_input_ = nullptr;
  std::array<engine::Button*, 3> difficulty_buttons_{};
  std::array<engine::Button*, 2> weather_buttons_{};
  engine::OptionButton* language_ = nullptr;
  engine::OptionButton* aiming_ = nullptr;
  engine::CheckBox* background_ = nullptr;
  std::map<std::string, engine::Slider*, std::less<>> sliders_;
  std::map<std::string, engine::Label*, std::less<>> value_labels_;
  engine::Label* feedback_ = nullptr;
  engine::ScrollContainer* scroll_ = nullptr;
  engine::Button* accept_button_ = nullptr;
  engine::Button* cancel_button_ = nullptr;
  engine::Button* licenses_button_ = nullptr;
};
