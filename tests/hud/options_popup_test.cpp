// The battle options panel on its own: pointer selection by native hit boxes, what each radio
// writes and shows, the snapshot, and its three buttons.
#include "hud/options_popup.hpp"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "app/options.hpp"
#include "engine/gui/base_button.hpp"
#include "engine/platform/input_event.hpp"

namespace {

// Exercises the panel directly on a plain Options object, without a game. The panel writes each
// choice into options_ at once and reports it through on_changed, which the fixture counts in
// changed_; accepting, cancelling and quitting go out through callbacks of their own. Tests
// compare the values, the shown radio and the count, and set the count back to zero before the
// step they measure. The fixture shares its name with the panel, so the real class is written
// ::OptionsPopup.
class OptionsPopup : public ::testing::Test {
 protected:
  OptionsPopup() : popup_(options_) {
    popup_.on_changed = [this] { ++changed_; };
  }

  // A left press at the middle of a native pixel, through the panel's own input.
  bool press_native(engine::Vec2 native) {
    engine::InputEvent event;
    event.type = engine::InputType::mouse_button;
    event.button = 1;
    event.pressed = true;
    // Half a pixel in keeps the point off the pixel border, where rounding in the conversion could
    // move it to the neighbour. Native (111, 249) is sent as (111.5, 249.5), and the fraction is
    // dropped on the way back.
    event.position = ::OptionsPopup::point(native + engine::Vec2{0.5f, 0.5f});
    return popup_.gui_input(event);
  }

  struct Values {
    int64_t aiming, scroll, bgm, sfx;
    bool background;
    // Comparing all five at once also catches a choice that writes into another row's field.
    bool operator==(const Values&) const = default;
  };
  Values values() const { return {options_.aiming, options_.scroll, options_.bgm, options_.sfx, options_.background}; }

  // Must stay declared before popup_: members are built in this order and destroyed in reverse, so
  // the options outlive the panel that edits them.
  Options options_;
  ::OptionsPopup popup_;
  int changed_ = 0;
};

TEST_F(OptionsPopup, APressSelectsTheFirstBoxHoldingItsNativePointStrictlyInside) {
  struct Case {
    engine::Vec2 native;
    const char* field;  // "" for nothing chosen
    int64_t value;
  };
  // Edges do not count: x 110 lies on the border of the second music box and chooses nothing,
  // while 111 chooses 80.
  const Case cases[] = {
      {{110, 249}, "", 0},         // the edge between two music boxes
      {{111, 249}, "bgm", 80},     // the second music radio
      {{89, 250}, "", 0},          // the left edge of the first music box
      {{95, 248}, "", 0},          // its top edge
      {{95, 275}, "sfx", 0},       // the first effects radio
      {{250, 286}, "", 0},         // the bottom edge of the last effects box
      {{66, 170}, "scroll", 30},   // just right of the first scroll box
      {{264, 170}, "scroll", 70},  // the last scroll box
      {{30, 115}, "aiming", 0},
      {{220, 380}, "background", 0},
      {{150, 140}, "", 0},         // between the rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.native.x << "," << c.native.y);
    Options fresh;
    options_ = fresh;
    // Both differ from what the aiming and background presses write, so those presses show up as
    // changes.
    options_.aiming = 1;
    options_.background = true;
    changed_ = 0;
    const Values before = values();
    EXPECT_TRUE(press_native(c.native)) << "every press on the panel is taken";
    const std::string_view field = c.field;
    EXPECT_EQ(changed_, field.empty() ? 0 : 1);
    Values expected = before;
    if (field == "bgm") expected.bgm = c.value;
    if (field == "sfx") expected.sfx = c.value;
    if (field == "scroll") expected.scroll = c.value;
    if (field == "aiming") expected.aiming = c.value;
    if (field == "background") expected.background = false;
    EXPECT_EQ(values(), expected);
  }
}

TEST_F(OptionsPopup, TheRadiosWriteTheirLevelsAndTheSniperRadioDoesNothing) {
  struct Case {
    std::string_view key;
    int index;
    // A pointer to member lets one loop check a different field in each row. The background is a
    // bool, so it does not fit this type and is checked after the loop.
    int64_t Options::*field;
    int64_t value;
  };
  const Case cases[] = {
      {"scroll", 0, &Options::scroll, 20}, {"scroll", 5, &Options::scroll, 70}, {"bgm", 0, &Options::bgm, 0},
      {"bgm", 4, &Options::bgm, 98},       {"sfx", 3, &Options::sfx, 95},       {"aiming", 0, &Options::aiming, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " " << c.index);
    changed_ = 0;
    popup_.select_radio(c.key, c.index);
    EXPECT_EQ(options_.*c.field, c.value);
    EXPECT_EQ(popup_.selection_index(c.key), c.index);
    EXPECT_EQ(changed_, 1);
  }
  popup_.select_radio("background", 1);
  EXPECT_FALSE(options_.background);
  popup_.select_radio("aiming", 1);
  // Cleared after radio 1 is chosen, so only what follows is counted. The sniper radio is then
  // tried by index and by pointer, and the press is still taken.
  changed_ = 0;
  const Values before = values();
  popup_.select_radio("aiming", 2);
  EXPECT_TRUE(press_native({200, 120}));
  EXPECT_EQ(values(), before);
  EXPECT_EQ(changed_, 0) << "the sniper radio neither writes nor reports";
  changed_ = 0;
  popup_.select_radio("bgm", 1);
  popup_.select_radio("bgm", 1);
  EXPECT_EQ(changed_, 2) << "reported also when the value stays";
}

TEST_F(OptionsPopup, EachRowShowsTheRadioOfItsValueOrNone) {
  EXPECT_EQ(popup_.selection_index("bgm"), -1) << "the default music volume 50 is no level";
  EXPECT_EQ(popup_.selection_index("sfx"), 5);
  EXPECT_EQ(popup_.selection_index("scroll"), 3);
  EXPECT_EQ(popup_.selection_index("aiming"), 1);
  EXPECT_EQ(popup_.selection_index("background"), 0);
  struct Case {
    int64_t scroll;
    int shown;
  };
  // Scroll shows the step of ten it falls in, counted from 20: 55 gives (55 - 20) / 10 = 3 and 79
  // gives 5. The 19 matters because -1 / 10 truncates to 0 in C++, which would light the first
  // radio.
  for (const Case& c : {Case{55, 3}, Case{20, 0}, Case{79, 5}, Case{19, -1}, Case{80, -1}, Case{-5, -1}}) {
    options_.scroll = c.scroll;
    EXPECT_EQ(popup_.selection_index("scroll"), c.shown) << c.scroll;
  }
  // Volumes are matched exactly, unlike scroll: 81 is not rounded down to a lower level.
  options_.sfx = 81;
  EXPECT_EQ(popup_.selection_index("sfx"), -1);
}

TEST_F(OptionsPopup, RestorePutsAllFiveBackOnceAndNeverAfterACommit) {
  const Values opened = values();
  popup_.select_radio("aiming", 0);
  popup_.select_radio("scroll", 0);
  popup_.select_radio("bgm", 5);
  popup_.select_radio("sfx", 0);
  popup_.select_radio("background", 1);
  changed_ = 0;
  popup_.restore();
  EXPECT_EQ(values(), opened);
  EXPECT_EQ(changed_, 1);
  // Written past the panel: if the snapshot were still in force, the next restore would turn 90
  // back into 50.
  options_.bgm = 90;
  popup_.restore();
  EXPECT_EQ(options_.bgm, 90) << "a second restore does nothing";
  EXPECT_EQ(changed_, 1);

  Options kept;
  ::OptionsPopup committed(kept);
  int reports = 0;
  committed.on_changed = [&] { ++reports; };
  committed.select_radio("scroll", 5);
  committed.commit();
  committed.restore();
  EXPECT_EQ(kept.scroll, 70);
  // The one report comes from the selection; neither the commit nor the restore after it adds
  // another.
  EXPECT_EQ(reports, 1);
}

TEST_F(OptionsPopup, TheThreeButtonsReportTheirActionsAndThePanelSitsOnTheNativeRectangle) {
  std::string heard;
  popup_.on_accepted = [&] { heard += "accepted "; };
  popup_.on_cancelled = [&] { heard += "cancelled "; };
  popup_.on_quit_requested = [&] { heard += "quit "; };
  popup_.accept_button().press();
  popup_.cancel_button().press();
  popup_.quit_button().press();
  EXPECT_EQ(heard, "accepted cancelled quit ");
  EXPECT_EQ(popup_.accept_button().tooltip_text(), "OK");
  EXPECT_EQ(popup_.cancel_button().tooltip_text(), "Cancel (ESC)");
  EXPECT_EQ(popup_.quit_button().tooltip_text(), "Leave training");
  EXPECT_EQ(popup_.accept_button().focus_mode(), engine::FocusMode::none);
  EXPECT_EQ(popup_.rect(), engine::Rect2(12.8f, 72.0f, 441.6f, 652.8f));
  EXPECT_EQ(popup_.cancel_button().rect(), engine::Rect2(::OptionsPopup::point({248, 53}), {35.2f, 32.0f}));
  EXPECT_EQ(::OptionsPopup::radio_rect("bgm", 1), engine::Rect2(::OptionsPopup::point({110, 248}), {48.0f, 19.2f}));
  EXPECT_EQ(::OptionsPopup::native_point(::OptionsPopup::point({111.5f, 249.5f})), engine::Vec2(111.0f, 249.0f));
}

}  // namespace
