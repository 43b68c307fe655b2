/*
 * Builds the avatar shop as a tree of controls on one fixed-size canvas and paints its cards,
 * rows, numbers and preview by hand from the shop art. setup() must run before anything else: it
 * stores the host and the model that the button callbacks, refresh() and the painting code read.
 * Category, paging and card presses end in refresh(), which asks the model for one page of items,
 * replaces the cards and owned rows and repaints the button faces. The paint functions read the
 * profile and the model at draw time, so balances and equipment are not copied into the controls.
 * While open, the screen holds the window's content scaling, and it hands that back on leaving the
 * tree.
 */
#include "screens/avatar_shop.hpp"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <utility>

#include "app/game.hpp"
#include "app/profile.hpp"
#include "engine/core/files.hpp"
#include "engine/core/utf8.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/scroll_container.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/gui/texture_rect.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/platform/keys.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_tree.hpp"
#include "screens/classic_lobby_art.hpp"
#include "screens/classic_ranks.hpp"

namespace {

using engine::Vec2;

// Positions and sizes here are in canvas units, inside ShopCanvas, not in window pixels.
constexpr float LIST_HEIGHT = 238.0f;
constexpr float SCROLL_STEP = 17.0f;
constexpr Vec2 RANK_BADGE_AT{172.0f, 9.0f};
constexpr Vec2 RANK_BADGE_SIZE{15.0f, 25.0f};
constexpr Vec2 PREVIEW_ORIGIN{612.0f, 92.0f};
// Counted in characters, since it goes to first_chars(); an accented letter counts once.
constexpr size_t NICKNAME_SHOWN = 22;

// Art keys are the entry, a colon and the frame: "store_icon" with 6 gives "store_icon:6", the
// same form as the literal keys used below.
std::string shop_frame_key(std::string_view entry, int64_t frame) {
  return std::string(entry) + ":" + std::to_string(frame);
}

// Pads but does not cut: 7 gives "07", 123 gives "123". The buffer holds the longest 64-bit
// number, 20 characters with its sign, and the terminator.
std::string two_digits(int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%02" PRId64, value);
  return text;
}

// The first `count` characters (not bytes) of a text.
std::string first_chars(std::string_view text, size_t count) {
  std::string out;
  size_t taken = 0;
  for (size_t i = 0; i < text.size() && taken < count; ++taken) {
    // UTF-8 bytes of the form 10xxxxxx continue a character, so `end` moves on to the next lead
    // byte. For "Óculos" the first turn copies two bytes and counts one character; a cut by bytes
    // could leave half a letter at the end.
    size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    out.append(text.substr(i, end - i));
    i = end;
  }
  return out;
}

// A missing key gives an empty value instead of inserting or failing, so optional catalog columns
// can be read without a check first.
engine::Value field(const AvatarItem& item, std::string_view key) {
  const auto it = item.row.find(key);
  return it == item.row.end() ? engine::Value() : it->second;
}

}  // namespace

// Deletion is only queued, so the node outlives this call. Clearing its name lets a replacement
// such as "Cards" take that name at once, and hiding it keeps old and new from showing together.
// The delay also matters because a card's own press callback can lead here through refresh().
void AvatarShop::retire(engine::Node& node) {
  node.name.clear();
  node.set_visible(false);
  node.queue_free();
}

// ---- Drawables ----

AvatarShop::Paint::Paint(AvatarShop& shop) : shop_(shop) { set_mouse_filter(engine::MouseFilter::ignore); }

void AvatarShop::Paint::draw(engine::Canvas& canvas) { shop_.paint(canvas); }

AvatarShop::Drawer::Drawer(std::function<void(engine::Canvas&)> paint) : paint_(std::move(paint)) {
  set_mouse_filter(engine::MouseFilter::ignore);
}

void AvatarShop::Drawer::draw(engine::Canvas& canvas) {
  // Calling an empty std::function throws, so a drawer without a painter draws nothing.
  if (paint_) paint_(canvas);
}

// `selected` is settled when the card is made. A new selection shows on the cards only after
// refresh() has rebuilt them.
AvatarShop::CardButton::CardButton(AvatarShop& shop, const AvatarItem& piece, bool is_selected)
    : item(piece), selected(is_selected), shop_(shop) {}

void AvatarShop::CardButton::draw(engine::Canvas& canvas) { shop_.paint_card(canvas, *this); }

// Carries no selected flag, unlike a card: paint_row() compares the item with the model's selected
// key on each draw.
AvatarShop::RowButton::RowButton(AvatarShop& shop, const AvatarItem& piece) : item(piece), shop_(shop) {}

void AvatarShop::RowButton::draw(engine::Canvas& canvas) { shop_.paint_row(canvas, *this); }

AvatarShop::ClassicText::ClassicText(ClassicShopArt& art, std::string shown, engine::Color tint)
    : text(std::move(shown)), color(tint), art_(art) {
  set_mouse_filter(engine::MouseFilter::ignore);
}

void AvatarShop::ClassicText::draw(engine::Canvas& canvas) { art_.draw_text(canvas, text, {0.0f, 0.0f}, color); }

// ---- Set-up ----

AvatarShop::AvatarShop() = default;
AvatarShop::~AvatarShop() = default;

// The order counts. The art is ready before any button is built, because image_button() takes each
// size from the art; `content_` exists before the builders add to it; refresh() comes last because
// it uses the page buttons, the empty label and the inventory rows without checking for null.
void AvatarShop::setup(Game& host, AvatarShopModel shop_model) {
  name = "AvatarShop";
  host_ = &host;
  model_.emplace(std::move(shop_model));
  art_.use_hd = use_hd_;
  // The canvas is drawn scaled to the window: its pictures are sampled smoothly, but the font
  // sheet, loaded first, keeps whole pixels so one-pixel strokes stay sharp and never take
  // in the neighbouring cell.
  art_.texture(ClassicShopArt::FONT_KEY);
  art_.filter = engine::TextureFilter::linear;
  art_.set_fallback_font(host.ui.font());
  take_over_window();
  content_ = &add_child<engine::Control>();
  content_->name = "ShopCanvas";
  content_->set_size(CANVAS);
  content_->set_mouse_filter(engine::MouseFilter::ignore);
  painter_ = &content_->add_child<Paint>(*this);
  painter_->name = "Paint";
  painter_->set_size(CANVAS);
  const int64_t rank = classic_ranks::normalize(host.profile->rank());
  auto& badge = content_->add_child<engine::TextureRect>(classic_ranks::icon(rank, false));
  badge.name = "RankBadge";
  badge.set_rect({RANK_BADGE_AT, RANK_BADGE_SIZE});
  badge.set_tooltip_text(classic_ranks::description(rank));
  build_frame_buttons();
  build_inventory();
  build_side_controls();
  build_attributes();
  // Set only now, so size notices raised while the window is being taken over and the controls are
  // being built do not reach fit_viewport(). The call below does the first fit.
  following_size_ = true;
  fit_viewport();
  refresh(0, 0);
}

void AvatarShop::take_over_window() {
  set_mouse_filter(engine::MouseFilter::ignore);
  // Without a scene tree nothing is saved, and give_back_window() then has nothing to restore.
  if (engine::SceneTree* scene = tree()) {
    window_scale_state_ = scene->content_scaling();
    // Changed on a copy: the saved state stays as it was for give_back_window(), and the settings
    // not touched here keep their values.
    engine::ContentScaling off = *window_scale_state_;
    off.enabled = false;
    off.factor = 1.0f;
    scene->set_content_scaling(off);
  }
  // Window pixels: undo whatever places the main node's presentation.
  if (const engine::Node* holder = parent()) set_transform(holder->global_transform().affine_inverse());
  // Added before ShopCanvas, so it lies beneath it. It asks for size() on each draw and so covers
  // the whole control after a resize.
  auto& backdrop = add_child<Drawer>([this](engine::Canvas& canvas) {
    canvas.draw_rect({{0.0f, 0.0f}, size()}, LETTERBOX);
  });
  backdrop.name = "Letterbox";
  backdrop_ = &backdrop;
}

void AvatarShop::give_back_window() {
  // Cleared before the scaling is restored, as that can change the size again and this screen
  // should no longer refit itself.
  following_size_ = false;
  if (!window_scale_state_) return;
  if (engine::SceneTree* scene = tree()) scene->set_content_scaling(*window_scale_state_);
  // Emptying the saved state makes a second call return early, so an old scaling cannot overwrite
  // one set later.
  window_scale_state_.reset();
}

void AvatarShop::exit_tree() { give_back_window(); }

// Registers the button under its entry, which is how button() finds it and how refresh() repaints
// it. An entry used twice would leave only the later button in the map. Buttons made directly with
// image_button() are not registered.
engine::TextureButton& AvatarShop::frame_button(std::string_view entry, Vec2 at, std::function<void()> action) {
  engine::TextureButton& node = image_button(*content_, entry, at, std::move(action));
  buttons_[std::string(entry)] = &node;
  return node;
}

engine::TextureButton& AvatarShop::image_button(engine::Control& parent, std::string_view entry, Vec2 at,
                                                std::function<void()> action) {
  auto& node = parent.add_child<engine::TextureButton>();
  node.name = std::string(entry);
  node.set_position(at);
  // Frame 0 sets the size for every face; with the scale stretch mode, frames of other sizes are
  // fitted to it.
  node.set_size(art_.size(shop_frame_key(entry, 0)));
  node.set_stretch_mode(engine::StretchMode::scale);
  node.set_focus_mode(engine::FocusMode::none);
  if (action) node.on_pressed = std::move(action);
  paint_button(node, entry, false);
  return node;
}

// Picks a frame for each of the four faces, falling back to the last one where an entry has fewer.
// Five frames give 0, 1, 2, 3 when inactive and 4, 4, 2, 3 when active; two frames give 0, 1, 1, 1
// either way, since only an entry with a frame 4 can be lit.
void AvatarShop::paint_button(engine::TextureButton& node, std::string_view entry, bool active) {
  const int64_t last = std::max<int64_t>(0, art_.frame_count(entry) - 1);
  const bool lit = active && last >= 4;
  const std::array<int64_t, 4> frames{lit ? 4 : 0, lit ? 4 : std::min<int64_t>(1, last), std::min<int64_t>(2, last),
                                      std::min<int64_t>(3, last)};
  // The position in `frames` is cast straight to the face, so the array must keep the order of the
  // Face enum.
  for (size_t face = 0; face < frames.size(); ++face) {
    node.set_face(static_cast<engine::TextureButton::Face>(face), {art_.texture(shop_frame_key(entry, frames[face])), {}});
  }
}

void AvatarShop::build_frame_buttons() {
  static constexpr std::array<const char*, 4> CATEGORY_ENTRIES{"b_store_cap", "b_store_cloth", "b_store_glasse",
                                                              "b_store_flag"};
  static constexpr std::array<const char*, 4> CATEGORY_TIPS{"Cabeça", "Corpo", "Óculos", "Bandeira"};
  for (int64_t i = 0; i < 4; ++i) {
    const auto at = static_cast<size_t>(i);
    engine::TextureButton& node = frame_button(CATEGORY_ENTRIES[at], {35.0f + 53.0f * static_cast<float>(i), 556.0f},
                                               [this, i] {
                                                 // Cleared before refresh(), which marks the card
                                                 // whose key matches while it builds the new
                                                 // category.
                                                 model_->selected_key.clear();
                                                 refresh(i, 0);
                                               });
    node.set_tooltip_text(CATEGORY_TIPS[at]);
    category_buttons_[at] = &node;
  }
  // The category and page are read when the button is pressed, not when it is built. refresh()
  // disables each arrow at its end of the pages.
  frame_button("b_store_up", {517, 80}, [this] { refresh(model_->category, model_->page - 1); });
  frame_button("b_store_down", {517, 488}, [this] { refresh(model_->category, model_->page + 1); });
  frame_button("b_store_puton", {359, 556}, [this] { try_selected(); }).set_disabled(true);
  engine::TextureButton& buy = frame_button("b_store_buy", {448, 556}, [this] { open_buy(); });
  buy.set_tooltip_text("Comprar");
  buy.set_disabled(true);
  struct Unavailable {
    const char* entry;
    Vec2 at;
    const char* tip;
  };
  static constexpr std::array<Unavailable, 4> UNAVAILABLE{{
      {"b_myavatar_sell", {566, 513}, "Venda indisponível no catálogo local"},
      {"b_myavatar_gift", {712, 513}, "Presentes indisponíveis no treino offline"},
      {"b_store_buddygame", {680, 550}, "Amigos e contas indisponíveis no treino offline"},
      {"b_store_cashcharge", {485, 7}, "Saldo local de teste; recarga com dinheiro real indisponível"},
  }};
  for (const Unavailable& row : UNAVAILABLE) {
    // The empty action leaves on_pressed unset. These buttons are still registered, so refresh()
    // repaints them with the rest, and the tooltip carries the reason they are disabled.
    engine::TextureButton& node = frame_button(row.entry, row.at, {});
    node.set_tooltip_text(row.tip);
    node.set_disabled(true);
  }
  frame_button("b_myavatar_dry", {639, 513}, [this] {
    model_->reset_preview();
    refresh(model_->category, model_->page);
  }).set_tooltip_text("Restaurar a prévia ao conjunto vestido");
  frame_button("b_store_exit", {562, 550}, [this] { host_->leave_shop(); });
  frame_button("b_scroll_up", {759, 117}, [this] { scroll_inventory(-SCROLL_STEP); });
  frame_button("b_scroll_down", {759, 326}, [this] { scroll_inventory(SCROLL_STEP); });
}

void AvatarShop::build_inventory() {
  inventory_scroll_ = &content_->add_child<engine::ScrollContainer>();
  inventory_scroll_->name = "Inventory";
  inventory_scroll_->set_rect({ROW_ORIGIN, {ROW_SIZE.x, LIST_HEIGHT}});
  inventory_scroll_->set_horizontal_enabled(false);
  inventory_scroll_->set_bar_mode(engine::ScrollBarMode::never);
  inventory_rows_ = &inventory_scroll_->add_child<engine::Control>();
  inventory_rows_->name = "InventoryRows";
  // Lets mouse events over the rows go on to the scroll container above them.
  inventory_rows_->set_mouse_filter(engine::MouseFilter::pass);
  empty_label_ = &content_->add_child<engine::Label>("Nenhum avatar nesta categoria");
  empty_label_->name = "EmptyLabel";
  empty_label_->set_rect({{38.0f, 266.0f}, {460.0f, 28.0f}});
  empty_label_->set_horizontal_alignment(engine::HAlign::center);
  empty_label_->set_vertical_alignment(engine::VAlign::center);
  empty_label_->add_theme_font_override("font", host_->ui.font());
  empty_label_->add_theme_font_size_override("font_size", 16);
  empty_label_->add_theme_color_override("font_color", ROW_TEXT);
  empty_label_->set_mouse_filter(engine::MouseFilter::ignore);
  empty_label_->set_visible(false);
}

void AvatarShop::scroll_inventory(float delta) {
  inventory_scroll_->set_v_scroll(inventory_scroll_->v_scroll() + delta);
}

// Null for an unknown entry. refresh() dereferences the result for the two page arrows, so those
// must have been built first.
engine::TextureButton* AvatarShop::button(std::string_view entry) const {
  const auto it = buttons_.find(entry);
  return it == buttons_.end() ? nullptr : it->second;
}

// ---- Refresh ----

void AvatarShop::refresh(int64_t category, int64_t page) {
  update_gender_caption();
  // The whole holder is replaced rather than each card; it is null on the first call from setup().
  if (cards_ != nullptr) retire(*cards_);
  cards_ = &content_->add_child<engine::Control>();
  cards_->name = "Cards";
  cards_->set_size(CANVAS);
  cards_->set_mouse_filter(engine::MouseFilter::ignore);
  // Index 1 is just after Paint: the cards lie over the painted background and under the badge,
  // buttons and labels added later.
  content_->move_child(*cards_, 1);
  // The arguments are only the request. From here on the category, page and last page are read
  // back from the model.
  const AvatarCatalog::Items rows = model_->filter(category, model_->query, model_->inventory, page);
  empty_label_->set_visible(rows.empty());
  for (size_t i = 0; i < rows.size(); ++i) make_card(static_cast<int64_t>(i), *rows[i]);
  update_try_and_buy();
  button("b_store_up")->set_disabled(model_->page <= 0);
  // Pages count from 0 and last_page works as a count: with last_page 3, page 2 gives 2 + 1 >= 3
  // and the arrow goes off.
  button("b_store_down")->set_disabled(model_->page + 1 >= model_->last_page);
  for (const auto& [entry, node] : buttons_) {
    // A category button's place in the array is its category number. Buttons outside the array
    // compare as not active and get their plain faces.
    const auto found = std::find(category_buttons_.begin(), category_buttons_.end(), node);
    const bool active = found != category_buttons_.end() && found - category_buttons_.begin() == model_->category;
    paint_button(*node, entry, active);
  }
  update_inventory();
  update_attributes();
}

void AvatarShop::show(int64_t category, int64_t page) { refresh(category, page); }

void AvatarShop::make_card(int64_t index, const AvatarItem& item) {
  auto& card = cards_->add_child<CardButton>(*this, item, item.key == model_->selected_key);
  card.name = "Avatar" + std::to_string(index);
  // Three cards to a row: index 4 lands in column 1, row 1.
  card.set_rect({CARD_ORIGIN + Vec2(static_cast<float>(index % 3) * CARD_STEP.x,
                                    static_cast<float>(index / 3) * CARD_STEP.y),
                 CARD_SIZE});
  card.set_focus_mode(engine::FocusMode::none);
  card.set_tooltip_text(item.name + "\n" + field(item, "description").as_string() + "\n" + bonus_description(item));
  // Points at the item itself, not at the local `rows` list, which ends with refresh(). It stays
  // good as long as the model's items stay in place.
  const AvatarItem* piece = &item;
  card.on_pressed = [this, piece] { press_card(*piece); };
  portrait_rect(card, item, PORTRAIT_ANCHOR);
  auto& title = card.add_child<ClassicText>(art_, item.name);
  title.name = "AvatarName";
  title.set_rect({{24.0f, 5.0f}, {100.0f, 12.0f}});
  // Names wider than the 100 units of the title are cut at its edge instead of running over the
  // card.
  title.set_clip_contents(true);
}

void AvatarShop::press_card(const AvatarItem& item) {
  // The card is rebuilt below: keep what it points at.
  const std::string key = item.key;
  // When select() reports failure the cards stay as they are and only the status text changes. On
  // success the shop moves to the page that holds the item, which may differ from the one shown.
  if (!model_->select(key)) {
    status_label_->set_text("Não foi possível salvar o avatar");
    return;
  }
  show(model_->category, model_->page_for(key, model_->category));
}

// ---- Portraits ----

std::shared_ptr<const engine::Texture> AvatarShop::portrait_for(const AvatarItem& item) {
  const std::string path = field(item, "portrait").as_string();
  if (path.empty()) return nullptr;
  if (const auto it = portrait_cache_.find(path); it != portrait_cache_.end()) return it->second;
  std::shared_ptr<const engine::Texture> loaded;
  if (const auto file = ClassicLobbyArt::package_file(path); file && engine::files::is_regular_file(*file)) {
    loaded = engine::Texture::load_png(*file, engine::TextureFilter::linear);
  }
  // A failed load is stored as null too, so a missing picture is looked for once and not on every
  // refresh. Items that name the same path share one texture.
  portrait_cache_.emplace(path, loaded);
  return loaded;
}

// Returns null and adds no node when the item has no picture, so a card without a portrait is
// still usable.
engine::TextureRect* AvatarShop::portrait_rect(engine::Control& parent, const AvatarItem& item, Vec2 anchor) {
  std::shared_ptr<const engine::Texture> picture = portrait_for(item);
  if (picture == nullptr) return nullptr;
  const Vec2 size(static_cast<float>(picture->width()), static_cast<float>(picture->height()));
  const engine::Value pivot = field(item, "portrait_pivot");
  // Centred on the anchor unless the item gives a pivot of exactly two numbers, which is the
  // offset from the anchor to the top left corner. For a 60 by 80 picture at anchor (100, 100) the
  // centred corner is (70, 60); a pivot of [-20, -30] gives (80, 70).
  Vec2 at = anchor - size * 0.5f;
  if (pivot.is_list() && pivot.as_list().size() == 2 && pivot.as_list()[0].is_number() &&
      pivot.as_list()[1].is_number()) {
    at = anchor + Vec2(static_cast<float>(pivot.as_list()[0].as_real()), static_cast<float>(pivot.as_list()[1].as_real()));
  }
  // The picture is moved away here, which is why its size was read above.
  auto& node = parent.add_child<engine::TextureRect>(engine::TextureFace{std::move(picture), {}});
  node.name = "Portrait";
  node.set_mouse_filter(engine::MouseFilter::ignore);
  node.set_rect({at, size});
  return &node;
}

// ---- Owned list ----

void AvatarShop::update_inventory() {
  // Retired rows are only queued for deletion, so the list of children is not shortened while it
  // is walked.
  for (const auto& row : inventory_rows_->children()) retire(*row);
  rows_ = 0;
  const Profile& profile = *host_->profile;
  for (int64_t category = 0; category < EquipmentSet::CATEGORIES; ++category) {
    for (const AvatarItem* item : model_->catalog().shop_items(profile.gender(), category, true)) {
      if (!profile.owns(item->key)) continue;
      auto& row = inventory_rows_->add_child<RowButton>(*this, *item);
      std::string id = item->key;
      std::replace(id.begin(), id.end(), ':', '_');
      row.name = "Owned_" + id;
      row.set_custom_minimum_size(ROW_SIZE);
      // `rows_` is both the count so far and the slot of the next row, so skipped items leave no
      // gaps.
      row.set_rect({{0.0f, ROW_SIZE.y * static_cast<float>(rows_)}, ROW_SIZE});
      row.set_focus_mode(engine::FocusMode::none);
      row.set_tooltip_text(display_text("Vestir ") + item->name + "\n" + bonus_description(*item));
      // The callback keeps its own copy of the key and does not depend on the item or the row.
      const std::string key = item->key;
      row.on_pressed = [this, key] { equip_inventory(key); };
      ++rows_;
    }
  }
  // The height must be set before the container refreshes, so that its scroll range fits the new
  // number of rows.
  inventory_rows_->set_size({ROW_SIZE.x, ROW_SIZE.y * static_cast<float>(rows_)});
  inventory_scroll_->refresh();
}

int64_t AvatarShop::inventory_count() const { return rows_; }

// ---- Numbers and icons ----

AvatarShop::StatEntry AvatarShop::stat_icon(int64_t index, int64_t base, int64_t value) {
  // The sign goes into the choice of icon and the number is shown without it. Shot delay is turned
  // round: -3 gives base + 1 with 3, the icon another stat gets for +3, while +5 gives base with
  // 5. Zero gives base + 1 for every stat.
  if (index == SHOT_DELAY) return value <= 0 ? StatEntry{base + 1, -value} : StatEntry{base, value};
  return value < 0 ? StatEntry{base, -value} : StatEntry{base + 1, value};
}

// Entries follow the order of STAT_DISPLAY, not of the item's bonuses. Cards show the first three
// and rows the first two, so that table decides which ones are seen. Bonuses missing from a short
// list count as zero.
std::vector<AvatarShop::StatEntry> AvatarShop::stat_entries(const AvatarItem& item) {
  std::vector<StatEntry> entries;
  for (const StatDisplay& stat : STAT_DISPLAY) {
    const auto at = static_cast<size_t>(stat.index);
    const int64_t value = at < item.bonuses.size() ? item.bonuses[at] : 0;
    if (value != 0) entries.push_back(stat_icon(stat.index, stat.frame, value));
  }
  return entries;
}

std::string AvatarShop::category_icon(int64_t category, int64_t gender) {
  // Each of the first three categories has a pair of icons, one per gender. Without the clamp,
  // gender 2 in category 1 would give frame 2, which belongs to category 0.
  const int64_t g = std::clamp<int64_t>(gender, 0, 1);
  switch (category) {
    case 0: return shop_frame_key("store_icon", 2 + g);
    case 1: return shop_frame_key("store_icon", g);
    case 2: return shop_frame_key("store_icon", 4 + g);
    default: return shop_frame_key("store_icon", 6);
  }
}

std::string AvatarShop::bonus_description(const AvatarItem& item) const {
  std::string text;
  for (size_t index = 0; index < STAT_DISPLAY.size(); ++index) {
    const int64_t value = index < item.bonuses.size() ? item.bonuses[index] : 0;
    if (value == 0) continue;
    // The result is used without a check, so STAT_DISPLAY needs an entry for each index from 0 to
    // its size less one.
    const auto stat = std::find_if(STAT_DISPLAY.begin(), STAT_DISPLAY.end(),
                                   [index](const StatDisplay& s) { return s.index == static_cast<int64_t>(index); });
    char line[96];
    std::snprintf(line, sizeof line, "%s: %+" PRId64, display_text(stat->name).c_str(), value);
    if (!text.empty()) text += "\n";
    text += line;
  }
  return text.empty() ? display_text("Sem modificadores") : text;
}

std::string AvatarShop::format_number(int64_t value) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one before
    // the 2 and one before the 5, giving "1,234,567". The test on `i` keeps 123 from starting with
    // a comma, and the sign is added last so it does not count as a digit.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

// ---- Painting ----

const AvatarItem* AvatarShop::worn(int64_t category) const {
  // The category indexes the pieces directly, so callers must keep it in range, as paint_row()
  // does. The result can be null.
  const EquipmentSet set = host_->profile->equipped_set();
  return model_->catalog().find(set.pieces[static_cast<size_t>(category)]);
}

void AvatarShop::paint_card(engine::Canvas& view, const CardButton& card) {
  const AvatarItem& item = card.item;
  art_.draw(view, card.selected ? "store_avatar:1" : "store_avatar:0", {0.0f, 0.0f});
  art_.draw(view, category_icon(item.category, item.gender), {7.0f, 6.0f});
  // Other gender values draw no gender mark, though category_icon() still clamps them to pick its
  // icon.
  if (item.gender == 0 || item.gender == 1) art_.draw(view, shop_frame_key("store_avatar", 2 + item.gender), {125.0f, 5.0f});
  const std::vector<StatEntry> entries = stat_entries(item);
  // Three entries at most, at heights 34, 52 and 70, which keeps them above the price lines at 110
  // and 126.
  for (size_t n = 0; n < std::min<size_t>(3, entries.size()); ++n) {
    const float y = 18.0f * static_cast<float>(n);
    art_.draw(view, shop_frame_key("store_icon", entries[n].frame), {104.0f, 34.0f + y});
    art_.draw_digits(view, 40, two_digits(entries[n].magnitude), {123.0f, 35.0f + y}, 6.0f, 2);
  }
  draw_prices(view, item, {0.0f, 0.0f});
}

// Shared by the cards and the purchase view, which differ only in `origin`: with (140, -12) the
// gold price moves from (14, 126) to (154, 114). A price of zero or less draws a picture in place
// of the number, and offline pieces draw neither line.
void AvatarShop::draw_prices(engine::Canvas& view, const AvatarItem& item, Vec2 origin) {
  if (AvatarCatalog::offline_piece(item)) return;
  if (item.gold_price > 0) {
    art_.draw_price(view, 60, 280, item.gold_price, origin + Vec2(14.0f, 126.0f));
    art_.draw(view, "store_avatar:5", origin + Vec2(110.0f, 126.0f));
  } else {
    art_.draw(view, "store_avatar:6", origin + Vec2(66.0f, 126.0f));
  }
  if (item.cash_price > 0) {
    art_.draw_price(view, 50, 279, item.cash_price, origin + Vec2(14.0f, 110.0f));
    art_.draw(view, "store_avatar:4", origin + Vec2(110.0f, 110.0f));
  } else {
    art_.draw(view, "store_avatar:7", origin + Vec2(66.0f, 110.0f));
  }
}

void AvatarShop::paint_purchase(engine::Canvas& view, const AvatarItem& item) {
  art_.draw_text(view, item.name, {122.0f, 52.0f}, engine::WHITE);
  const std::vector<StatEntry> entries = stat_entries(item);
  for (size_t n = 0; n < std::min<size_t>(3, entries.size()); ++n) {
    const float y = 72.0f + 18.0f * static_cast<float>(n);
    art_.draw(view, shop_frame_key("store_icon", entries[n].frame), {122.0f, y});
    art_.draw_digits(view, 40, two_digits(entries[n].magnitude), {141.0f, y + 1.0f}, 6.0f, 2);
  }
  draw_prices(view, item, {140.0f, -12.0f});
}

void AvatarShop::paint_row(engine::Canvas& view, const RowButton& row) {
  const AvatarItem& item = row.item;
  if (item.key == model_->selected_key) art_.draw(view, "store_myavatar:1", {0.0f, 0.0f});
  if (item.category >= 0 && item.category < EquipmentSet::CATEGORIES) {
    // Asked for on each draw, so the worn mark follows the profile without rebuilding the rows.
    const AvatarItem* on = worn(item.category);
    if (on != nullptr && on->key == item.key) art_.draw(view, "store_icon:7", {0.0f, 4.0f});
  }
  art_.draw(view, category_icon(item.category, item.gender), {6.0f, 2.0f});
  const std::vector<StatEntry> entries = stat_entries(item);
  // Each icon drawn takes 25 units from the name: 152, 127, then 102 for two or more, as only two
  // are drawn. Dividing by the font advance and dropping the fraction gives whole characters; an
  // advance of 6 would turn 127 into 21.
  const float limit = entries.empty() ? 152.0f : entries.size() == 1 ? 127.0f : 102.0f;
  const auto chars = static_cast<size_t>(limit / static_cast<float>(ClassicShopArt::FONT_ADVANCE));
  art_.draw_text(view, first_chars(item.name, chars), {24.0f, 3.0f}, ROW_TEXT);
  for (size_t k = 0; k < std::min<size_t>(2, entries.size()); ++k) {
    // Icons fill from the right: the first entry stands at 153, the second at 128.
    const float x = 25.0f * static_cast<float>(k);
    art_.draw(view, shop_frame_key("store_icon", entries[k].frame), {153.0f - x, 2.0f});
    art_.draw_digits(view, 40, two_digits(entries[k].magnitude), {162.0f - x, 4.0f}, 6.0f, 2);
  }
}

void AvatarShop::paint(engine::Canvas& view) {
  art_.draw(view, "store_back:0", {0.0f, 0.0f});
  art_.draw(view, "store_myavatar:0", {552.0f, 5.0f});
  paint_header(view);
  const Profile& profile = *host_->profile;
  // The avatar and the numbers beside it come from the same set: the equipped one in inventory
  // mode, otherwise the preview, so trying a piece on changes both.
  const EquipmentSet shown = model_->inventory ? profile.equipped_set() : model_->preview;
  // The negative x scale mirrors the avatar about the preview origin.
  avatar_art_.draw(view, shown, engine::Transform2D::trs(PREVIEW_ORIGIN, 0.0f, {-1.0f, 1.0f}), elapsed_,
                   engine::WHITE);
  const player_attributes::Points bonuses = model_->catalog().bonuses(shown);
  const engine::List bonus_list(bonuses.begin(), bonuses.end());
  const player_attributes::Points values = player_attributes::with_equipment(profile.attributes(), bonus_list);
  for (size_t i = 0; i < STAT_DISPLAY.size(); ++i) {
    const StatDisplay& stat = STAT_DISPLAY[i];
    // The limit of 50 either way keeps each magnitude within the two digits drawn.
    const int64_t value = std::clamp<int64_t>(values[static_cast<size_t>(stat.index)], -50, 50);
    // Two columns, filled row by row: entry 3 lands at (729, 56).
    const Vec2 at(672.0f + 57.0f * static_cast<float>(i % 2), 39.0f + 17.0f * static_cast<float>(i / 2));
    const StatEntry entry = stat_icon(stat.index, stat.frame, value);
    art_.draw(view, shop_frame_key("store_icon", entry.frame), at);
    art_.draw_digits(view, 40, two_digits(entry.magnitude), at + Vec2(20.0f, 0.0f), 6.0f, 2);
  }
  char count[24];
  // Padded with blanks to three places so the count stays right-aligned, and capped at COUNT_MAX.
  std::snprintf(count, sizeof count, "%3" PRId64, std::min<int64_t>(COUNT_MAX, inventory_count()));
  art_.draw_digits(view, 0, count, {745.0f, 16.0f}, 8.0f, 3);
}

void AvatarShop::right_text(engine::Canvas& view, std::string_view text, float right, float minimum, float y,
                            engine::Color color) {
  // Ends at `right` unless that would start left of `minimum`; then it starts there and runs past
  // `right`. With right 264 and minimum 215, a width of 30 starts at 234 and a width of 60 starts
  // at 215, clear of the label before it.
  art_.draw_text(view, text, {std::max(minimum, right - ClassicShopArt::text_width(text)), y}, color);
}

void AvatarShop::paint_header(engine::Canvas& view) {
  const Profile& profile = *host_->profile;
  art_.draw_text(view, first_chars(profile.nickname(), NICKNAME_SHOWN), {191.0f, 23.0f}, HEADER_TEXT);
  art_.draw_text(view, "Rank", {326.0f, 9.0f}, HEADER_TEXT);
  right_text(view, classic_ranks::title(profile.rank()), 406.0f, 0.0f, 9.0f, HEADER_TEXT);
  right_text(view, std::to_string(profile.xp()) + " TZ", 412.0f, 0.0f, 23.0f, HEADER_TEXT);
  art_.draw_text(view, "GOLD :", {173.0f, 39.0f}, GOLD_TEXT);
  right_text(view, std::to_string(profile.gold()), 264.0f, 215.0f, 39.0f, GOLD_TEXT);
  art_.draw_text(view, "CASH :", {320.0f, 39.0f}, CASH_TEXT);
  right_text(view, std::to_string(profile.cash()), 412.0f, 362.0f, 39.0f, CASH_TEXT);
}

// ---- Frame and keys ----

void AvatarShop::process(double dt) {
  if (host_ == nullptr) return;
  // On Android the clock that animates the avatar stops while the game is paused; elsewhere it
  // runs on.
  if (host_->android_enabled() && host_->effective_paused()) return;
  elapsed_ += dt;
}

void AvatarShop::input(engine::InputEvent& event) {
  if (host_ == nullptr || event.handled || event.type != engine::InputType::key) return;
  // Repeats from a held key are ignored, so one long press cannot close a dialog and then leave
  // the shop as well.
  if (event.scancode != engine::scancode::ESCAPE || !event.pressed || event.echo) return;
  event.handled = true;
  // One press closes one thing: the purchase view if it is open, otherwise the attributes, and
  // only with neither open does it leave the shop.
  if (close_buy() || close_attributes()) return;
  // The deferred call captures the host alone, so it does not need this screen to exist when it
  // runs. Deferring also lets the input event finish before the shop is left.
  Game* host = host_;
  call_deferred([host] { host->leave_shop(); });
}

void AvatarShop::notice(engine::Notice notice) {
  // The flag keeps the fit to the time between the end of setup() and the return of the window.
  if (notice == engine::Notice::size_changed && following_size_) fit_viewport();
}
