/*
 * Drives the GUI with simulated pointer and key events and checks what each control reports.
 * Controls are placed at fixed rectangles, so the coordinates in a test decide which one is hit.
 * The tests go from routing, focus and tooltips to single controls, then to popups and dialogs
 * that take the pointer from what lies below. Time passes only through process() calls, so delays
 * are exact. Callbacks count or log events, which also shows that silent setters stay silent.
 */
#include "engine/gui/gui.hpp"

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/gui/button.hpp"
#include "engine/gui/button_group.hpp"
#include "engine/gui/color_rect.hpp"
#include "engine/gui/dialog.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/option_button.hpp"
#include "engine/gui/panel.hpp"
#include "engine/gui/rich_text.hpp"
#include "engine/gui/scroll_container.hpp"
#include "engine/gui/slider.hpp"
#include "engine/gui_fixture.hpp"

namespace {

using namespace engine;

// The rectangle is relative to the parent, so a control placed in a dialog or a scaled stage moves
// with it.
template <class T>
T& place(Node& parent, Rect2 rect) {
  auto& c = parent.add_child<T>();
  c.set_rect(rect);
  return c;
}

class GuiTest : public ::testing::Test {
 protected:
  Gui gui;
  GuiDriver drive{gui};
};

// The cover is added after the button and so lies above it, and the click at (150, 120) falls
// inside both. "pass" offers the event to the cover's parents, and the button is a sibling, so it
// gets nothing.
TEST_F(GuiTest, OverlaysOverAButtonByMouseFilter) {
  struct Case {
    const char* name;
    MouseFilter filter;
    bool reaches_button;
  };
  const Case cases[] = {
      {"ignore_looks_through", MouseFilter::ignore, true},
      {"stop_blocks", MouseFilter::stop, false},
      {"pass_goes_to_parents_not_below", MouseFilter::pass, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new GUI per case keeps the covers of earlier cases from piling up over the button.
    Gui g;
    GuiDriver d{g};
    int presses = 0;
    auto& button = place<Button>(g, Rect2(100, 100, 200, 50));
    button.on_pressed = [&] { ++presses; };
    auto& cover = place<ColorRect>(g, Rect2(90, 90, 300, 80));
    cover.set_mouse_filter(c.filter);
    d.click({150, 120});
    EXPECT_EQ(presses, c.reaches_button ? 1 : 0);
  }
}

TEST_F(GuiTest, LabelLetsAClickThroughToWhatLiesBelow) {
  int presses = 0;
  auto& button = place<Button>(gui, Rect2(100, 100, 200, 50));
  button.on_pressed = [&] { ++presses; };
  place<Label>(gui, Rect2(100, 100, 200, 50)).set_text("Jogar");
  drive.click({150, 120});
  EXPECT_EQ(presses, 1);
  // Hit testing skips the label too, so hover and tooltips see the button beneath it.
  EXPECT_EQ(gui.control_at({150, 120}), &button);
}

TEST_F(GuiTest, PressNeedsReleaseOverTheButton) {
  int presses = 0;
  auto& button = place<Button>(gui, Rect2(0, 0, 100, 40));
  button.on_pressed = [&] { ++presses; };
  drive.button({10, 10}, true);
  EXPECT_TRUE(button.is_held());
  // Leaving ends the held look, and releasing outside drops the press. Neither leaves anything
  // behind that would disturb the next full click.
  drive.move({300, 300});
  EXPECT_FALSE(button.is_held());
  drive.button({300, 300}, false);
  EXPECT_EQ(presses, 0);
  drive.click({10, 10});
  EXPECT_EQ(presses, 1);
}

TEST_F(GuiTest, FocusFollowsClicksOnlyForControlsThatTakeIt) {
  auto& edit = place<LineEdit>(gui, Rect2(0, 0, 200, 30));
  auto& plain = place<Button>(gui, Rect2(0, 100, 100, 30));
  auto& unfocusable = place<Button>(gui, Rect2(0, 200, 100, 30));
  unfocusable.set_focus_mode(FocusMode::none);
  int presses = 0;
  unfocusable.on_pressed = [&] { ++presses; };

  drive.click({10, 10});
  EXPECT_TRUE(edit.has_focus());
  drive.click({10, 210});
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(edit.has_focus()) << "a button without focus leaves the focus where it was";
  drive.click({10, 110});
  EXPECT_TRUE(plain.has_focus());
  drive.click({900, 700});
  EXPECT_EQ(gui.focus_owner(), nullptr) << "a click on nothing releases the focus";
}

TEST_F(GuiTest, KeysGoToTheFocusedControlOnly) {
  auto& button = place<Button>(gui, Rect2(0, 0, 100, 30));
  int presses = 0;
  button.on_pressed = [&] { ++presses; };
  EXPECT_FALSE(drive.key(SDLK_RETURN).handled);
  button.grab_focus();
  EXPECT_TRUE(drive.key(SDLK_RETURN).handled);
  EXPECT_EQ(presses, 1);
  // Disabling a control also takes its focus, so the next Return finds no owner and stays
  // unhandled.
  button.set_disabled(true);
  EXPECT_FALSE(button.has_focus());
  EXPECT_FALSE(drive.key(SDLK_RETURN).handled);
  EXPECT_EQ(presses, 1);
}

TEST_F(GuiTest, ToggleGroupKeepsOnePressedAndSetsWithoutSignals) {
  ButtonGroup group;
  std::vector<std::string> log;
  std::vector<Button*> buttons;
  for (int i = 0; i < 3; ++i) {
    auto& b = place<Button>(gui, Rect2(static_cast<float>(i) * 140, 0, 134, 40));
    b.set_button_group(&group);
    const std::string id = std::to_string(i);
    // The id is captured by value because it is local to the loop, while the log outlives the
    // clicks.
    b.on_toggled = [&log, id](bool on) { log.push_back(id + (on ? '+' : '-')); };
    b.on_pressed = [&log, id] { log.push_back('p' + id); };
    buttons.push_back(&b);
  }
  group.press_no_signal(1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(group.pressed_index(), 1);

  drive.click({10, 10});
  EXPECT_EQ(group.pressed_index(), 0);
  // The order is fixed: the old button reports off, the new one on, and the press comes last. A
  // handler for the press therefore already sees the group in its new state.
  EXPECT_EQ(log, (std::vector<std::string>{"1-", "0+", "p0"}));

  log.clear();
  drive.click({10, 10});
  EXPECT_TRUE(buttons[0]->is_pressed()) << "a grouped button stays pressed when clicked again";
  EXPECT_EQ(log, (std::vector<std::string>{"p0"}));

  log.clear();
  // Silent setting still keeps the group exclusive: button 0 is released although nothing is
  // logged.
  buttons[2]->set_pressed_no_signal(true);
  EXPECT_EQ(group.pressed_index(), 2);
  EXPECT_FALSE(buttons[0]->is_pressed());
  EXPECT_TRUE(log.empty());
}

TEST_F(GuiTest, TooltipShowsOnlyAfterTheDelayAndHidesOnLeaving) {
  auto& button = place<Button>(gui, Rect2(100, 100, 100, 40));
  button.set_tooltip_text("Volta ao lobby.");
  auto& behind = place<Panel>(gui, Rect2(400, 400, 100, 100));
  auto& tipped_label = behind.add_child<Label>();
  tipped_label.set_rect(Rect2(0, 0, 100, 20));
  tipped_label.set_tooltip_text("ignored: labels take no pointer");

  drive.move({120, 120});
  gui.process(Gui::TOOLTIP_DELAY * 0.6);
  EXPECT_FALSE(gui.tooltip_visible());
  drive.move({125, 121});
  // Without a restart the rest would now be 1.2 delays and the tooltip would show. The move set it
  // back to zero, so it stands at 0.6, and the next step brings it to 1.2.
  gui.process(Gui::TOOLTIP_DELAY * 0.6);
  EXPECT_FALSE(gui.tooltip_visible()) << "moving restarts the rest";
  gui.process(Gui::TOOLTIP_DELAY * 0.6);
  EXPECT_TRUE(gui.tooltip_visible());
  EXPECT_EQ(gui.tooltip_shown_text(), "Volta ao lobby.");

  // The point lies in the label, which covers 400 to 500 by 400 to 420 on the canvas, but hovering
  // lands on the panel behind it.
  drive.move({410, 405});
  EXPECT_FALSE(gui.tooltip_visible());
  gui.process(Gui::TOOLTIP_DELAY * 2);
  EXPECT_FALSE(gui.tooltip_visible()) << "the panel under an ignoring label has no tooltip";
}

// Locked lobby buttons and the pilot card's labels explain themselves by their tooltips.
TEST_F(GuiTest, LockedButtonsAndPassingLabelsShowTheirTooltips) {
  int presses = 0;
  auto& locked = place<Button>(gui, Rect2(100, 100, 100, 40));
  locked.set_tooltip_text("Ranking continua fora do treino offline.");
  // A disabled button still takes the hover, and only its press is suppressed, as the click at the
  // end shows.
  locked.set_disabled(true);
  locked.on_pressed = [&] { ++presses; };
  auto& name = place<Label>(gui, Rect2(400, 100, 128, 18));
  // Labels ignore the pointer by default, and without this the tooltip would never be reached.
  name.set_mouse_filter(MouseFilter::pass);
  name.set_tooltip_text("Piloto");
  struct Case { const char* name; Vec2 at; const char* tip; };
  const Case cases[] = {{"locked_button", {120, 120}, "Ranking continua fora do treino offline."},
                        {"passing_label", {410, 105}, "Piloto"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drive.move(c.at);
    gui.process(Gui::TOOLTIP_DELAY + 0.01);
    EXPECT_EQ(gui.tooltip_shown_text(), c.tip);
    // Moving to an empty spot for one frame ends the current tooltip, so the next case starts its
    // own rest.
    drive.move({900, 700});
    gui.process(0.016);
  }
  drive.click({120, 120});
  EXPECT_EQ(presses, 0);
}

TEST_F(GuiTest, CursorFollowsTheHoveredControl) {
  auto& button = place<Button>(gui, Rect2(0, 0, 100, 40));
  button.set_cursor_shape(CursorShape::pointing_hand);
  place<LineEdit>(gui, Rect2(0, 100, 100, 40));
  drive.move({10, 10});
  EXPECT_EQ(gui.current_cursor(), CursorShape::pointing_hand);
  drive.move({10, 110});
  EXPECT_EQ(gui.current_cursor(), CursorShape::ibeam);
  drive.move({500, 500});
  EXPECT_EQ(gui.current_cursor(), CursorShape::arrow);
}

TEST_F(GuiTest, SliderFollowsThePointerInSteps) {
  auto& slider = place<Slider>(gui, Rect2(0, 0, 216, 22));
  slider.set_range(0, 100);
  slider.set_step(1);
  std::vector<double> seen;
  slider.on_value_changed = [&](double v) { seen.push_back(v); };
  slider.set_value_no_signal(50);
  EXPECT_TRUE(seen.empty());
  // The value range starts one knob radius in from the edge. 100 pixels further reads 50, so the
  // knob travels about 200 of the 216 pixels.
  const float left = Slider::KNOB_RADIUS;
  drive.move({left, 10});
  drive.button({left, 10}, true);
  drive.move({left + 100, 10});
  drive.move({1000, 10});
  drive.button({1000, 10}, false);
  // The press itself jumps from 50 to 0, and the pointer far to the right clamps to 100 while the
  // button is held. The final release adds no entry.
  EXPECT_EQ(seen, (std::vector<double>{0, 50, 100}));
  slider.set_value(100);
  EXPECT_EQ(seen.size(), 3u) << "no callback without a change";
  slider.set_value(-5);
  EXPECT_EQ(slider.value(), 0);
}

TEST_F(GuiTest, ScrollContainerClampsAndReportsRangeAndValue) {
  auto& scroll = place<ScrollContainer>(gui, Rect2(522, 402, 216, 134));
  int changes = 0;
  scroll.on_scroll_changed = [&] { ++changes; };
  auto& content = scroll.add_child<Control>();
  content.set_custom_minimum_size({216, 180});
  // The range is worked out during processing: 180 of content less 134 of view leaves 46. That
  // first range counts as a change even though the offset is still 0.
  scroll.process(0.016);
  EXPECT_EQ(scroll.v_scroll_max(), 46);
  EXPECT_EQ(changes, 1);
  scroll.set_v_scroll(45);
  EXPECT_EQ(content.position(), Vec2(0, -45));
  // Clamped from 90 to 46, this is the third change, and setting 46 again reports nothing.
  scroll.set_v_scroll(90);
  EXPECT_EQ(scroll.v_scroll(), 46);
  EXPECT_EQ(changes, 3);
  scroll.set_v_scroll(46);
  EXPECT_EQ(changes, 3);
  // One notch upwards moves by 40, from 46 to 6.
  drive.wheel({600, 450}, 1);
  EXPECT_EQ(scroll.v_scroll(), 6);
  content.set_custom_minimum_size({216, 100});
  content.set_size({216, 134});
  scroll.process(0.016);
  EXPECT_EQ(scroll.v_scroll(), 0) << "a shrinking range pulls the offset back";
}

TEST_F(GuiTest, DropDownChoosesAndClosesOnOutsideClicks) {
  auto& option = place<OptionButton>(gui, Rect2(100, 100, 194, 40));
  option.add_item("English");
  option.add_item("Português (Brasil)");
  std::vector<int> chosen;
  option.on_item_selected = [&](int i) { chosen.push_back(i); };
  int presses = 0;
  option.on_pressed = [&] { ++presses; };
  EXPECT_EQ(option.selected(), 0);

  drive.click({150, 120});
  EXPECT_EQ(presses, 1) << "a press handler of the owner does not replace the list";
  ASSERT_TRUE(option.is_open());
  int presses_below = 0;
  auto& below = place<Button>(gui, Rect2(600, 600, 50, 50));
  below.on_pressed = [&] { ++presses_below; };
  // The click counts as handled although it hits no row: the open list consumes it, closes, and
  // the button under the pointer hears nothing.
  EXPECT_TRUE(drive.click({620, 620}));
  EXPECT_EQ(presses_below, 0) << "the click that closes the list goes nowhere else";
  EXPECT_FALSE(option.is_open());

  drive.click({150, 120});
  ASSERT_TRUE(option.is_open());
  Control* popup = gui.control_at({150, 145});
  ASSERT_NE(popup, nullptr);
  // The drop-down ends at y = 140, so 145 lies in the first row, and one row height of 30 further
  // is the second.
  const float row = 145 + 30;
  drive.click({150, row});
  EXPECT_EQ(chosen, (std::vector<int>{1}));
  EXPECT_EQ(option.selected(), 1);
  EXPECT_EQ(option.text(), "Português (Brasil)");
  // Selecting from code does not call the callback, which reports choices made by the user.
  option.select(0);
  EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(GuiTest, DialogIsModalAndConfirmsOrCancels) {
  int presses_below = 0;
  auto& below = place<Button>(gui, Rect2(0, 0, 1280, 800));
  below.on_pressed = [&] { ++presses_below; };
  auto& dialog = gui.add_child<Dialog>();
  dialog.set_title("Licenças");
  dialog.set_text("MIT\n\nPermission is hereby granted...");
  dialog.add_cancel_button("Cancelar");
  int confirmed = 0;
  int canceled = 0;
  dialog.on_confirmed = [&] { ++confirmed; };
  dialog.on_canceled = [&] { ++canceled; };
  dialog.popup_centered({720, 480});
  // Centred on the canvas: (1280 - 720) / 2 = 280 and (800 - 480) / 2 = 160.
  EXPECT_EQ(dialog.position(), Vec2(280, 160));
  dialog.hide();
  dialog.set_text_minimum_size({700, 420});
  dialog.popup_centered({720, 480});
  EXPECT_GE(dialog.text_view().size().x, 700);
  EXPECT_GE(dialog.text_view().size().y, 420);
  // The requested size is a minimum that the text may enlarge, so the position is checked against
  // the size the dialog really took.
  EXPECT_EQ(dialog.position(), (Gui::CANVAS_SIZE - dialog.size()) * 0.5f);

  EXPECT_TRUE(drive.click({20, 20}));
  EXPECT_EQ(presses_below, 0);
  // The button's rectangle is relative to the dialog, hence the dialog's position added to the
  // click.
  const Rect2 ok = dialog.ok_button().rect();
  drive.click(dialog.position() + ok.position + Vec2(5, 5));
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(dialog.is_open());
  drive.click({20, 20});
  EXPECT_EQ(presses_below, 1) << "closed, the dialog no longer holds the pointer";

  dialog.popup_centered();
  InputEvent escape;
  escape.type = InputType::key;
  escape.keycode = SDLK_ESCAPE;
  escape.pressed = true;
  // The event goes straight to the dialog, whose input handler treats Escape as cancel and marks
  // it handled.
  dialog.input(escape);
  EXPECT_TRUE(escape.handled);
  EXPECT_EQ(canceled, 1);
}

TEST_F(GuiTest, DropDownInsideADialogListsAboveIt) {
  // A list left open under a dialog that pops up closes: the dialog takes the pointer alone.
  auto& under = place<OptionButton>(gui, Rect2(20, 20, 194, 40));
  under.add_item("Leve");
  under.add_item("Normal");
  drive.click({50, 40});
  ASSERT_TRUE(under.is_open());
  auto& dialog = gui.add_child<Dialog>();
  dialog.set_text("Idioma");
  dialog.popup_centered({720, 480});
  EXPECT_FALSE(under.is_open());
  auto& option = place<OptionButton>(dialog, Rect2(40, 60, 194, 40));
  option.add_item("English");
  option.add_item("Português (Brasil)");
  option.add_item("Drag");
  std::vector<int> chosen;
  option.on_item_selected = [&](int i) { chosen.push_back(i); };
  // The drop-down spans y 60 to 100 inside the dialog, so this point is 20 above its lower edge.
  // Adding those 20, a first row of 30 and half a row of 15 reaches the middle of the second row.
  const Vec2 at = dialog.position() + Vec2(100, 80);
  drive.click(at);
  ASSERT_TRUE(option.is_open());
  // The list opens below the drop-down, over the rest of the dialog: its second row.
  drive.click(at + Vec2(0, 20 + 30 + 15));
  EXPECT_EQ(chosen, (std::vector<int>{1}));
  EXPECT_FALSE(option.is_open());
  EXPECT_TRUE(dialog.is_open());

  // Escape with the list open closes the list only; the dialog hears keys first, as in the tree.
  drive.click(at);
  ASSERT_TRUE(option.is_open());
  InputEvent escape;
  escape.type = InputType::key;
  escape.keycode = SDLK_ESCAPE;
  escape.pressed = true;
  // The same event visits both in turn. The dialog has to leave it unhandled while the list is
  // open, otherwise the dialog would close and the list would not get the key.
  dialog.input(escape);
  gui.input(escape);
  EXPECT_TRUE(escape.handled);
  EXPECT_FALSE(option.is_open());
  EXPECT_TRUE(dialog.is_open());
}

TEST_F(GuiTest, ScaledParentsMapThePointer) {
  auto& stage = gui.add_child<Control>();
  stage.set_mouse_filter(MouseFilter::ignore);
  // 800 x 600 scaled by 4/3 is about 1066.7 x 800, and the offset of 106.7 centres it across a
  // width of 1280.
  stage.set_placement({320.0f / 3.0f, 0.0f}, 0.0f, {4.0f / 3.0f, 4.0f / 3.0f});
  stage.set_size({800, 600});
  int presses = 0;
  auto& button = place<Button>(stage, Rect2(660, 552, 107, 45));
  button.on_pressed = [&] { ++presses; };
  // Maps to 106.7 + 700 * 4/3 = 1040 and 570 * 4/3 = 760 on the canvas. The unmapped point clicked
  // next is about (445, 427.5) in the stage, well outside the button.
  drive.click(stage.to_canvas({700, 570}));
  EXPECT_EQ(presses, 1);
  drive.click({700, 570});
  EXPECT_EQ(presses, 1);
}

}  // namespace
