// Renders one panel with every widget kind in its states through the real renderer and saves
// it as widget_gallery.png in the working folder, so a person can look at it.
#include <filesystem>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "app/ui.hpp"
#include "engine/gui/button_group.hpp"
#include "engine/gui/check_box.hpp"
#include "engine/gui/color_rect.hpp"
#include "engine/gui/dialog.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/option_button.hpp"
#include "engine/gui/panel.hpp"
#include "engine/gui/rich_text.hpp"
#include "engine/gui/scroll_container.hpp"
#include "engine/gui/slider.hpp"
#include "engine/gui/style_box_flat.hpp"
#include "engine/gui/style_box_texture.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/gui/texture_rect.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"
#include "input_events.hpp"

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

// A strip of four 24 x 24 frames: grey, light, dark and dim, each with a white dot.
std::shared_ptr<const engine::Texture> face_strip() {
  // One fill per frame, indexed by f below, so the order here is the order of the frames along the
  // strip.
  const engine::Rgba8 fills[4] = {{96, 120, 150, 255}, {150, 190, 230, 255}, {40, 60, 90, 255}, {60, 64, 70, 255}};
  engine::Image strip(96, 24);
  for (int f = 0; f < 4; ++f) {
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) {
        // The dot is every pixel whose squared distance from (12, 12) is under 20: (16, 12) gives
        // 16 and is white, (17, 12) gives 25 and keeps the fill. It stays well clear of the
        // one-pixel rim.
        const bool dot = (x - 12) * (x - 12) + (y - 12) * (y - 12) < 20;
        const bool rim = x == 0 || y == 0 || x == 23 || y == 23;
        // Frame f starts at column f * 24, so column 5 of frame 2 is written at x = 53.
        strip.set_pixel(f * 24 + x, y, dot ? engine::Rgba8{255, 255, 255, 255} : rim ? engine::Rgba8{20, 24, 30, 255} : fills[f]);
      }
    }
  }
  return engine::Texture::from_image(std::move(strip));
}

// Builds the whole panel in its constructor, one method per section, and publishes pointers to the
// controls whose state has to be brought about from outside: hovering, focus, the open list and
// the shown dialog. The pointers do not own anything; the nodes hang below root_. The other
// states, such as pressed and disabled, are set while building.
class Gallery {
 public:
  Gallery(Ui& ui, engine::Gui& gui) : ui_(ui) {
    // Must come first, since the heading and the sections below add their controls to root_.
    // Positions are fixed by hand in three columns at x = 30, 440 and 860, so a section that grows
    // has to be checked against the one beneath it.
    root_ = &ui.panel(gui, {0, 0}, {1280, 800}, Color::hex(0x14263a), 0);
    ui.label(*root_, "Configurações", {30, 14}, {600, 40}, 28, Ui::CREAM, true);
    labels({30, 70});
    buttons({30, 300});
    texture_buttons({30, 560});
    fields({440, 70});
    toggles({440, 500});
    text_views({860, 70});
    boxes({860, 440});
  }

  // The pointers down to focused_edit are filled by the section methods and are valid once the
  // constructor has returned.
  engine::Button* hover_target = nullptr;
  engine::Button* primary_hover = nullptr;
  engine::TextureButton* hover_faces = nullptr;
  engine::OptionButton* open_list = nullptr;
  engine::Dialog* dialog = nullptr;
  engine::LineEdit* focused_edit = nullptr;

 private:
  // The heading is 24 high, so sections start their first row at least 28 below their own top.
  void heading(Vec2 at, const char* text) { ui_.label(*root_, text, at, {380, 24}, 15, Ui::AMBER, true); }

  void labels(Vec2 at) {
    heading(at, "Label");
    ui_.label(*root_, "Regular 18, cream", at + Vec2(0, 28), {380, 24});
    ui_.label(*root_, "Bold 18, amber", at + Vec2(0, 54), {380, 24}, 18, Ui::AMBER, true);
    // The plate is added before the outlined label that overlaps it, so that the label lies on
    // top: the plate spans 82 to 112 below the section's top, the label 84 to 112.
    auto& plate = root_->add_child<engine::ColorRect>(Color::hex(0x3a6e96));
    plate.set_rect(Rect2(at + Vec2(0, 82), {380, 30}));
    auto& outlined = ui_.label(*root_, "Outline 3 px in ink", at + Vec2(8, 84), {370, 28}, 20, Ui::CREAM, true);
    outlined.add_theme_constant_override("outline_size", 3);
    outlined.add_theme_color_override("font_outline_color", Ui::INK);
    auto& centred = ui_.label(*root_, "Centred", at + Vec2(0, 118), {185, 26}, 16, Ui::MUTED);
    centred.set_horizontal_alignment(engine::HAlign::center);
    centred.set_vertical_alignment(engine::VAlign::center);
    // A transparent box with a thin border draws the label's own rectangle, without which the
    // alignment could not be judged by eye.
    centred.add_theme_style_override("normal", ui_.box(Color{0, 0, 0, 0}, 3, Ui::STEEL, 1));
    // Starts 195 to the right: the 185 of the centred label plus a gap of 10, which ends both at
    // the 380 width of the column.
    auto& right = ui_.label(*root_, "Right", at + Vec2(195, 118), {185, 26}, 16, Ui::MUTED);
    right.set_horizontal_alignment(engine::HAlign::right);
    right.set_vertical_alignment(engine::VAlign::center);
    right.add_theme_style_override("normal", ui_.box(Color{0, 0, 0, 0}, 3, Ui::STEEL, 1));
    auto& wrapped = ui_.label(*root_, "Wrapped at word boundaries: Vento 2D e clima mudam a cada rodada.", at + Vec2(0, 150),
                              {380, 44}, 15, Ui::MUTED);
    // The text is too long for one line of 380, and the rectangle is 44 high to leave room for a
    // second one.
    wrapped.set_autowrap(true);
    auto& cut = ui_.label(*root_, "Cut with an ellipsis when the line is far too long", at + Vec2(0, 198), {300, 22}, 16);
    cut.set_clip_text(true);
    cut.set_ellipsis(true);
  }

  void buttons(Vec2 at) {
    heading(at, "Button (kit): normal, hover, pressed, disabled");
    for (int primary = 0; primary < 2; ++primary) {
      // The plain row lands at y = 330 and the primary row 70 lower, at y = 400.
      const float y = at.y + 30 + static_cast<float>(primary) * 70;
      for (int state = 0; state < 4; ++state) {
        static const char* const names[] = {"Normal", "Hover", "Pressed", "Off"};
        // Buttons are 90 wide and 96 apart, which leaves a gap of 6. The test subtracts the same
        // 96 to get from the Hover button to the Normal one, so both numbers have to change
        // together.
        auto& b = ui_.button(*root_, names[state], {at.x + static_cast<float>(state) * 96, y}, {90, 42}, [] {},
                             primary == 1);
        // Hovering takes a real pointer position, so the button is only remembered here. This one
        // also carries a tooltip, which the test waits for and asserts; the primary one has none.
        if (state == 1 && primary == 0) {
          hover_target = &b;
          b.set_tooltip_text("Volta ao lobby.");
        }
        if (state == 1 && primary == 1) primary_hover = &b;
        if (state == 2) {
          // Toggle mode lets the button stay down without a pointer holding it, and the pressed
          // state is set without emitting signals.
          b.set_toggle_mode(true);
          b.set_pressed_no_signal(true);
        }
        if (state == 3) b.set_disabled(true);
      }
    }
    // Added directly instead of through ui_.button, so it gets no kit styling and shows what the
    // default theme looks like.
    auto& plain = root_->add_child<engine::Button>("Default theme");
    plain.set_rect(Rect2(at + Vec2(0, 170), {180, 36}));
  }

  void texture_buttons(Vec2 at) {
    heading(at, "TextureButton: four faces");
    // One strip serves the sixteen faces of the four buttons and the picture after them.
    const auto strip = face_strip();
    for (int state = 0; state < 4; ++state) {
      auto& b = root_->add_child<engine::TextureButton>();
      for (int f = 0; f < 4; ++f) {
        // The loop index is both the Face value and the frame number, so the numeric order of the
        // enum decides which colour stands for which state. Face 2 takes the region from x = 48 to
        // 72.
        b.set_face(static_cast<engine::TextureButton::Face>(f), {strip, Rect2(static_cast<float>(f) * 24, 0, 24, 24)});
      }
      // The spacing of 60 is used again by the test, which steps back that far to compare the
      // hovered face with the normal one.
      b.set_rect(Rect2(at + Vec2(static_cast<float>(state) * 60, 30), {48, 48}));
      if (state == 2) {
        b.set_toggle_mode(true);
        b.set_pressed_no_signal(true);
      }
      if (state == 3) b.set_disabled(true);
      if (state == 1) hover_faces = &b;
    }
    // No region is given, and the rectangle is 96 x 24, the size of the full strip, so the four
    // frames can be seen side by side.
    auto& picture = root_->add_child<engine::TextureRect>(engine::TextureFace{strip, std::nullopt});
    picture.set_rect(Rect2(at + Vec2(250, 30), {96, 24}));
  }

  void fields(Vec2 at) {
    heading(at, "Slider, LineEdit, CheckBox, OptionButton");
    ui_.slider(*root_, at + Vec2(0, 36), {380, 22}, 0, 100, 30, [](double) {});
    auto& focused = ui_.slider(*root_, at + Vec2(0, 70), {380, 22}, 0, 100, 75, [](double) {});
    focused.set_focus_mode(engine::FocusMode::all);
    focused.add_theme_style_override("focus", ui_.box(Color{0, 0, 0, 0}, 3, Ui::AMBER, 2));
    focused_slider_ = &focused;

    // The two styles are created once and handed to the three edits; field_style also goes to the
    // option buttons further down.
    const auto field_style = ui_.box(Color::hex(0x1c354e), 4, Ui::STEEL, 1);
    const auto focus_style = ui_.box(Color{0, 0, 0, 0}, 4, Ui::AMBER, 2);
    // Makes an edit at y below the section's top and returns it so the caller can set what
    // differs. The rows at 106, 152 and 198 are 46 apart for a height of 40.
    const auto make_edit = [&](float y) -> engine::LineEdit& {
      auto& e = root_->add_child<engine::LineEdit>();
      e.set_rect(Rect2(at + Vec2(0, y), {380, 40}));
      e.set_max_length(20);
      e.set_placeholder("Seu apelido");
      e.add_theme_style_override("normal", field_style);
      e.add_theme_style_override("focus", focus_style);
      e.add_theme_font_override("font", ui_.font());
      e.add_theme_font_size_override("font_size", 17);
      return e;
    };
    // The result is dropped on purpose of the display: this edit stays empty, so its placeholder
    // shows.
    make_edit(106);
    auto& typed = make_edit(152);
    typed.set_text("Piloto Ação");
    // Focus and selection are left to the test, which sets them after the dialog has been opened.
    focused_edit = &typed;
    auto& off = make_edit(198);
    off.set_text("desativado");
    off.set_disabled(true);

    for (int i = 0; i < 3; ++i) {
      auto& check = root_->add_child<engine::CheckBox>(i == 2 ? "Disabled" : "Exibir fundo");
      check.set_rect(Rect2(at + Vec2(static_cast<float>(i) * 130, 250), {124, 40}));
      check.add_theme_font_override("font", ui_.font());
      check.add_theme_font_size_override("font_size", 17);
      check.add_theme_constant_override("h_separation", 10);
      check.add_theme_color_override("font_color", Ui::CREAM);
      check.add_theme_style_override("normal", ui_.box(Color{0, 0, 0, 0}, 4));
      // Gives three states from one loop: box 0 is unchecked, box 1 checked, box 2 checked and
      // disabled.
      if (i >= 1) check.set_pressed_no_signal(true);
      if (i == 2) check.set_disabled(true);
    }

    for (int i = 0; i < 2; ++i) {
      auto& option = root_->add_child<engine::OptionButton>();
      option.set_rect(Rect2(at + Vec2(static_cast<float>(i) * 196, 300), {190, 40}));
      option.add_item("English");
      option.add_item("Português (Brasil)");
      option.add_item("Drag");
      option.add_theme_font_override("font", ui_.font());
      option.add_theme_font_size_override("font_size", 17);
      option.add_theme_style_override("normal", field_style);
      // The first option button stays closed; the second is remembered so that the test can open
      // its list.
      if (i == 1) open_list = &option;
    }
  }

  void toggles(Vec2 at) {
    heading(at + Vec2(0, 20), "Toggle group (one pressed, set without signals)");
    static const char* const names[] = {"Leve", "Normal", "Precisa"};
    for (int i = 0; i < 3; ++i) {
      auto& b = ui_.button(*root_, names[i], at + Vec2(static_cast<float>(i) * 130, 50), {124, 40}, [] {});
      // The buttons are handed the address of group_, a member, so a Gallery must not be moved or
      // copied while they use it.
      b.set_button_group(&group_);
      b.add_theme_style_override("pressed", ui_.box(Color::hex(0x276079), 4, Ui::TEAL, 2));
    }
    // Pressed only after the three buttons have joined, so the group already has its members.
    group_.press_no_signal(1);
  }

  void text_views(Vec2 at) {
    heading(at, "RichText (tags, follows the last line)");
    auto& chat = root_->add_child<engine::RichText>();
    chat.set_rect(Rect2(at + Vec2(0, 28), {390, 150}));
    chat.add_theme_font_override("normal_font", ui_.font());
    chat.add_theme_font_size_override("normal_font_size", 14);
    chat.add_theme_color_override("default_color", Color::hex(0xe7f6ff));
    chat.add_theme_style_override("normal", ui_.box(Color::hex(0x0b1b2e), 4));
    // Switched on before the text arrives. The text has 11 lines, which at 14 px need at least 154
    // px and so overflow the 150 px box; only a view that follows the end shows the amber last
    // line.
    chat.set_scroll_following(true);
    chat.set_auto_translate(false);
    std::string lines = "[color=#b6ffc8]Treino offline — canal local.[/color]";
    // The [lb] tag stands for an opening bracket, so "[lb]b]" should read as a literal "[b]"
    // instead of starting bold text.
    for (int i = 1; i <= 9; ++i) lines += "\nPiloto: linha " + std::to_string(i) + " [lb]b]sem negrito[/b]";
    lines += "\n[color=#ffc760]Última linha em âmbar[/color]";
    chat.set_text(lines);

    heading(at + Vec2(0, 190), "ScrollContainer (scrolled by code)");
    auto& scroll = root_->add_child<engine::ScrollContainer>();
    scroll.set_rect(Rect2(at + Vec2(0, 218), {216, 134}));
    scroll.add_theme_style_override("panel", ui_.box(Color::hex(0x0b1b2e), 4, Ui::STEEL, 1));
    auto& content = scroll.add_child<engine::Control>();
    content.set_mouse_filter(engine::MouseFilter::ignore);
    content.set_custom_minimum_size({216, 180});
    for (int i = 0; i < 9; ++i) {
      auto& cell = content.add_child<engine::ColorRect>(Color::hex(i % 2 ? 0x315880 : 0x276079));
      // Three cells to a row: cell 5 is column 2 of row 1 and lands at (144, 49). Integer division
      // and remainder are taken before anything turns into a float.
      cell.set_rect(Rect2(4 + static_cast<float>(i % 3) * 70, static_cast<float>(i / 3) * 45 + 4, 64, 40));
    }
    // Lets the container process its new content before the scroll position is set, without
    // waiting for a frame. The content is 180 high in a view of 134, and 45 is one row's pitch,
    // which moves the first row, ending at y = 44, out of sight.
    scroll.process(0);
    scroll.set_v_scroll(45);
  }

  void boxes(Vec2 at) {
    heading(at, "StyleBoxFlat and StyleBoxTexture (nine-slice)");
    auto& round = root_->add_child<engine::Panel>();
    round.set_rect(Rect2(at + Vec2(0, 30), {120, 80}));
    round.add_theme_style_override("panel", ui_.box(Ui::INK, 14, Ui::STEEL, 2));
    // Built by hand because it needs what ui_.box is not asked for here: a different radius per
    // corner and borders of unequal width.
    auto corners = std::make_shared<engine::StyleBoxFlat>(Color::hex(0x276079));
    corners->set_corner_radius(engine::StyleBoxFlat::TOP_LEFT, 24);
    corners->set_corner_radius(engine::StyleBoxFlat::BOTTOM_RIGHT, 24);
    corners->set_border_widths({1, 4, 1, 4});
    corners->set_border_color(Ui::AMBER);
    auto& corner_panel = root_->add_child<engine::Panel>();
    corner_panel.set_rect(Rect2(at + Vec2(130, 30), {120, 80}));
    corner_panel.add_theme_style_override("panel", corners);
    auto& metal = root_->add_child<engine::Panel>();
    metal.set_rect(Rect2(at + Vec2(260, 30), {130, 80}));
    metal.add_theme_style_override("panel", ui_.metal_box());

    // Only prepared here; the test opens it and moves it to its place beneath this section.
    dialog = &root_->add_child<engine::Dialog>();
    dialog->set_title("Licenças");
    dialog->set_text("Dialog: a read-only text that wraps at word boundaries, with a confirm and a cancel button.");
    dialog->add_cancel_button("Cancelar");
    dialog->set_size({390, 190});
  }

  Ui& ui_;
  engine::Panel* root_ = nullptr;
  engine::ButtonGroup group_;
  engine::Slider* focused_slider_ = nullptr;
};

// The pointer can hover one control per frame: each hover is rendered in its own frame and its
// control's area copied into the first one.
void paste_area(engine::Image& into, const engine::Image& from, const engine::Control& control) {
  // Both images must have the same scale and contain the control, as the same coordinates are read
  // and written. The far edges are excluded: a 90 x 42 button at (126, 400) copies x 126 to 215
  // and y 400 to 441.
  const Vec2 at = control.global_position();
  const Vec2 size = control.size();
  for (int y = static_cast<int>(at.y); y < static_cast<int>(at.y + size.y); ++y) {
    for (int x = static_cast<int>(at.x); x < static_cast<int>(at.x + size.x); ++x) {
      into.set_pixel(x, y, from.pixel(x, y));
    }
  }
}

Vec2 centre_of(const engine::Control& c) { return c.global_position() + c.size() * 0.5f; }

engine::Image frame_hovering(engine::SceneTree& tree, const engine::Control& control, double rest) {
  // The first step takes in the pointer's move, the optional long one lets time pass while it
  // rests there, and the last one draws the state reached by then.
  tree.push_input(mouse_motion_event(centre_of(control)));
  tree.step(0.016);
  if (rest > 0.0) tree.step(rest);
  tree.step(0.016);
  std::optional<engine::Image> frame = tree.read_frame();
  // An unreadable frame becomes an empty image, which the caller can test with empty().
  return frame ? std::move(*frame) : engine::Image();
}

TEST(WidgetGallery, HeadlessScreenshotShowsEveryKind) {
  engine::Window::Options options;
  options.vsync = false;
  auto window = engine::Window::create(options);
  if (window == nullptr) GTEST_SKIP() << "no renderer available";
  engine::SceneTree tree(std::move(window));
  Ui ui;
  auto& gui = tree.root().add_child<engine::Gui>(nullptr, ui.font());
  Gallery gallery(ui, gui);
  // Opening centres the dialog, so the position is set afterwards or it would be overwritten.
  // Taking it off the modal stack then lets the controls behind it be hovered and focused.
  gallery.dialog->popup_centered();
  gallery.dialog->set_position({860, 600});
  gui.pop_modal(*gallery.dialog);
  gallery.focused_edit->grab_focus();
  gallery.focused_edit->select_all();
  gallery.open_list->open_list();

  // This frame is the base picture and has to come first: the tooltip is checked while the pointer
  // still rests on its button, and the next hover moves the pointer away.
  engine::Image shot = frame_hovering(tree, *gallery.hover_target, engine::Gui::TOOLTIP_DELAY);
  ASSERT_FALSE(shot.empty());
  ASSERT_TRUE(gui.tooltip_visible());
  const engine::Image primary = frame_hovering(tree, *gallery.primary_hover, 0.0);
  const engine::Image faces = frame_hovering(tree, *gallery.hover_faces, 0.0);
  // Only the hovered control is taken from the later frames, since in them the first button is no
  // longer hovered.
  paste_area(shot, primary, *gallery.primary_hover);
  paste_area(shot, faces, *gallery.hover_faces);
  // In the working folder, for a look by hand; the atomic write takes absolute paths only.
  ASSERT_TRUE(shot.save_png(std::filesystem::absolute("widget_gallery.png")));

  // A hovered face is lighter than the normal face beside it.
  const auto brightness = [&](const engine::Image& img, Vec2 p) {
    // The plain sum of the channels is enough for a comparison: the strip's grey frame gives 96 +
    // 120 + 150 = 366, its light one 570.
    const engine::Rgba8 px = img.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    return px.r + px.g + px.b;
  };
  // A point near the left edge, away from the caption in the middle. It is (130, 360) here, and 96
  // to the left is the same spot on the Normal button.
  const Vec2 hovered = gallery.hover_target->global_position() + Vec2(4, 30);
  EXPECT_GT(brightness(shot, hovered), brightness(shot, hovered - Vec2(96, 0)));
  // Inside the rim and clear of the white dot, which looks the same in each frame and would make
  // the two samples equal.
  const Vec2 face = gallery.hover_faces->global_position() + Vec2(6, 6);
  EXPECT_GT(brightness(shot, face), brightness(shot, face - Vec2(60, 0)));
}

}  // namespace
