// The avatar shop's actions: trying pieces on and wearing them, the purchase dialog, wearing
// from the owned list, the gender toggle and the attribute dialog. Every change goes through
// the profile, which saves at once and rolls back when the save fails; the screen reports each
// result on its status line. While a dialog is open every other button is blocked.
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <numeric>
#include <utility>

#include "app/game.hpp"
#include "app/profile.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/color_rect.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/panel.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/gui/texture_rect.hpp"
#include "rules/player_attributes.hpp"
#include "screens/avatar_shop.hpp"
#include "screens/kvd_shop_style.hpp"

namespace {

using engine::Vec2;

constexpr std::string_view PURCHASE_BACK = "store_window_back:1";
// Measured from the purchase panel's own corner, as is the button row's y below, so both move with
// the panel when its centred position changes.
constexpr Vec2 PURCHASE_PORTRAIT{69.0f, 89.0f};
constexpr float PURCHASE_ACTIONS_Y = 144.0f;
constexpr float PURCHASE_GAP = 8.0f;
constexpr engine::Color DIALOG_TEXT{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color DIALOG_OUTLINE{0.0f, 0.0f, 0.0f, 1.0f};
constexpr int DIALOG_OUTLINE_SIZE = 2;
constexpr int DIALOG_BUTTON_FONT = 11;

// A message of the translation table filled like printf; the table keeps every placeholder.
template <typename... Values>
std::string filled(const std::string& pattern, Values... values) {
  // A result longer than 255 bytes is cut there, and snprintf still ends it with a null. The
  // values pass through C varargs, so callers hand over plain int for %d and c_str() for %s; a
  // std::string or int64_t would not match the placeholder.
  char text[256];
  std::snprintf(text, sizeof text, pattern.c_str(), values...);
  return text;
}

// Copies the fixed array into the engine's list type, the form in which the points go to the
// validity check and to the profile's commit.
engine::List points_list(const player_attributes::Points& points) { return engine::List(points.begin(), points.end()); }

}  // namespace

// ---- Try-on and wearing ----

bool AvatarShop::dialog_open() const {
  // The two dialogs are tracked differently: the purchase dialog exists only while open, so its
  // pointer is enough, while the attribute panel stays in the tree hidden and has to be asked
  // whether it is visible.
  return modal_ != nullptr || (attributes_panel_ != nullptr && attributes_panel_->visible());
}

void AvatarShop::set_status(std::string_view message, std::string_view detail) {
  // A text with a detail appended is no message of the table: translate the message alone.
  status_label_->set_text(detail.empty() ? std::string(message) : display_text(message) + std::string(detail));
}

// Derives the try state and both buttons' availability from the selection, the preview and the
// profile. It reads the model and host without checks, so both must be set first.
void AvatarShop::update_try_and_buy() {
  const Profile& profile = *host_->profile;
  const AvatarItem* item = model_->selected_key.empty() ? nullptr : model_->catalog().find(model_->selected_key);
  // The category doubles as the index into the outfit's pieces, for the preview and the saved set
  // alike.
  const auto slot = static_cast<size_t>(model_->category);
  const bool owned = item != nullptr && profile.owns(item->key);
  const bool previewed = item != nullptr && model_->preview.pieces[slot] == item->key;
  // Needs the piece in both the preview and the saved outfit. An owned piece that is saved but
  // covered by another one in the preview therefore shows WEAR and stays pressable, which lets the
  // player return to it.
  const bool dressed = owned && previewed && profile.equipped_set().pieces[slot] == item->key;
  try_state_ = std::string(dressed ? WORN : owned ? WEAR : TRY_ON);
  engine::TextureButton& try_button = *button("b_store_puton");
  try_button.set_tooltip_text(try_state_);
  // Off when a press would change nothing: the piece is already worn, or it is not owned and
  // already in the preview. An owned piece that is merely previewed keeps the button on, because
  // pressing can still wear it.
  try_button.set_disabled(model_->inventory || item == nullptr || dressed || (!owned && previewed));
  button("b_store_buy")->set_disabled(model_->inventory || item == nullptr || owned || !can_buy(*item));
}

// One affordable currency is enough, and a price of 0 means the piece is not sold in that
// currency. With a gold price of 500, no cash price and 499 gold, the answer is false however much
// cash there is. Ownership is not looked at here; update_try_and_buy tests it separately.
bool AvatarShop::can_buy(const AvatarItem& item) const {
  // Pieces from this source must also be marked buyable and have their art; pieces from other
  // sources are judged on price alone.
  if (item.source == AvatarCatalog::KVD_SOURCE && (!item.buyable || !item.art_available)) return false;
  const Profile& profile = *host_->profile;
  return (item.gold_price > 0 && profile.gold() >= item.gold_price) ||
         (item.cash_price > 0 && profile.cash() >= item.cash_price);
}

void AvatarShop::try_selected() {
  int64_t page = model_->page;
  if (model_->try_selected()) {
    update_gender_caption();
    // The page is looked up again only after a success; a failure redraws the page the player was
    // on.
    page = model_->page_for(model_->selected_key, model_->category);
    set_status(host_->profile->owns(model_->selected_key) ? "Avatar vestido e salvo"
                                                          : "Prévia temporária · compre para vestir");
  } else {
    set_status("Não foi possível salvar o avatar");
  }
  refresh(model_->category, page);
}

void AvatarShop::equip_inventory(std::string_view pressed) {
  // The row that was pressed is rebuilt below: keep the key.
  const std::string key(pressed);
  Profile& profile = *host_->profile;
  if (!profile.equip(key, true)) {
    set_status("Não foi possível salvar o avatar");
    return;
  }
  // The preview is replaced by the whole saved outfit, so pieces that were only being tried on are
  // dropped along with the change.
  model_->preview = profile.equipped_set();
  model_->preview_gender = profile.gender();
  update_gender_caption();
  model_->selected_key = key;
  // Cleared before page_for and refresh run, so both work with an empty query.
  model_->query.clear();
  set_status("Avatar vestido e salvo");
  const AvatarItem* item = model_->catalog().find(key);
  // A key the catalog does not know keeps the current category instead of dereferencing null.
  const int64_t category = item != nullptr ? item->category : model_->category;
  refresh(category, model_->page_for(key, category));
}

void AvatarShop::toggle_gender() {
  Profile& profile = *host_->profile;
  // Subtracting from 1 swaps the two values 0 and 1. When the save fails the method returns before
  // the preview, caption or page is touched.
  if (!profile.set_gender(1 - profile.gender())) {
    set_status("Não foi possível salvar o gênero");
    return;
  }
  model_->reset_preview();
  update_gender_caption();
  refresh(model_->category, 0);
}

// Entering or leaving the owned list resets the preview and starts at page 0, but keeps the
// category.
void AvatarShop::switch_tab(bool inventory) {
  model_->inventory = inventory;
  model_->reset_preview();
  refresh(model_->category, 0);
}

// ---- The purchase dialog ----

void AvatarShop::open_buy() {
  const engine::TextureButton* buy = button("b_store_buy");
  // The buy button's disabled flag stands in for the purchase rules worked out in
  // update_try_and_buy, so a call that does not come from a press obeys them too.
  if (dialog_open() || buy == nullptr || buy->is_disabled()) return;
  const AvatarItem* item = model_->catalog().find(model_->selected_key);
  if (item == nullptr) return;
  // Must come before the dialog is built: the walk covers the whole screen, so dialog buttons that
  // already existed would be disabled as well.
  block_controls(*this);
  // The key is copied so that the purchase concerns the piece shown in the dialog, whatever the
  // selection is by then.
  purchase_key_ = item->key;
  auto& shade = content_->add_child<engine::ColorRect>(engine::Color{0.0f, 0.0f, 0.0f, PURCHASE_SHADE});
  shade.name = "PurchaseModal";
  shade.set_size(CANVAS);
  modal_ = &shade;
  auto& panel = shade.add_child<Drawer>([this](engine::Canvas& view) { art_.draw(view, PURCHASE_BACK, {}); });
  panel.name = "PurchasePanel";
  panel.set_mouse_filter(engine::MouseFilter::stop);
  const Vec2 panel_size = art_.size(PURCHASE_BACK);
  panel.set_rect({(CANVAS - panel_size) * 0.5f, panel_size});
  if (engine::TextureRect* portrait = portrait_rect(panel, *item, PURCHASE_PORTRAIT)) portrait->name = "PurchasePortrait";
  // The drawing function keeps a pointer into the catalog, so the catalog's items must stay in
  // place for as long as the dialog can be drawn.
  auto& details = panel.add_child<Drawer>([this, item](engine::Canvas& view) { paint_purchase(view, *item); });
  details.name = "PurchaseDetails";
  details.set_size(panel_size);
  build_purchase_actions(panel, *item);
}

// Offers one button for each currency with a positive price, followed by cancel, so the row holds
// one to three buttons centred in the panel.
void AvatarShop::build_purchase_actions(engine::Control& panel, const AvatarItem& item) {
  struct Action {
    std::string_view id;
    std::string_view button;
    std::string_view currency_word;
    int64_t price;
    int64_t balance;
  };
  const Profile& profile = *host_->profile;
  std::vector<Action> actions;
  if (item.gold_price > 0) actions.push_back({"gold", "GoldPurchase", "Gold", item.gold_price, profile.gold()});
  if (item.cash_price > 0) actions.push_back({"cash", "CashPurchase", "Cash", item.cash_price, profile.cash()});
  actions.push_back({"cancel", "CancelPurchase", {}, 0, 0});
  const float step = art_.size("b_storewindow_cancel:0").x + PURCHASE_GAP;
  // Each step includes a gap, and the one after the last button is taken off again. With buttons
  // 60 wide, a gap of 8 and a panel of 300, three buttons span 3 * 68 - 8 = 196 and start at x =
  // 52. The cancel image's width is used for all of them.
  float x = (panel.size().x - (step * static_cast<float>(actions.size()) - PURCHASE_GAP)) * 0.5f;
  for (const Action& action : actions) {
    const std::string currency(action.id);
    const bool cancel = action.id == "cancel";
    std::function<void()> press = [this] { close_buy(); };
    // The currency is captured by value because the action list and this loop's strings are gone
    // by the time the button is pressed.
    if (!cancel) press = [this, currency] { buy_with(currency); };
    engine::TextureButton& node = image_button(panel, "b_storewindow_" + currency, {x, PURCHASE_ACTIONS_Y}, press);
    node.name = std::string(action.button);
    if (!cancel) {
      node.set_disabled(action.balance < action.price);
      // The formatted numbers are temporaries that live until the end of this statement, which
      // keeps their c_str() pointers valid during the call.
      node.set_tooltip_text(filled(display_text("Pagar %s %s · saldo %s"), format_number(action.price).c_str(),
                                   std::string(action.currency_word).c_str(), format_number(action.balance).c_str()));
    }
    x += step;
  }
}

void AvatarShop::buy_with(const std::string& currency) {
  // A retired button lives until the end of the frame, so a late press can still arrive here;
  // without an open dialog it buys nothing.
  if (modal_ == nullptr) return;
  // Has to run before close_buy, which clears purchase_key_.
  const std::string result = model_->confirm_buy(purchase_key_, currency);
  // Closing puts back the button states recorded at opening. Done after the refresh, it could
  // overwrite newer states with those from before the purchase.
  close_buy();
  if (result == "ok") {
    set_status("Compra concluída");
  } else {
    set_status("Compra não concluída: ", result);
  }
  refresh(model_->category, model_->page);
}

bool AvatarShop::close_buy() {
  if (modal_ == nullptr) return false;
  // The dialog's own button may be the one running this.
  retire(*modal_);
  modal_ = nullptr;
  restore_controls();
  purchase_key_.clear();
  return true;
}

// ---- Blocking ----

void AvatarShop::block_controls(engine::Node& node, const engine::Node* except_node) {
  if (&node == except_node) return;
  if (auto* pressable = dynamic_cast<engine::BaseButton*>(&node)) {
    blocked_.emplace_back(pressable->instance_id(), pressable->is_disabled());
    pressable->set_disabled(true);
  }
  for (const auto& child : node.children()) block_controls(*child, except_node);
}

void AvatarShop::restore_controls() {
  // Each button gets its recorded state back rather than simply being enabled, so one that was
  // disabled before the dialog opened stays disabled.
  for (const auto& [id, disabled] : blocked_) {
    if (auto* pressable = dynamic_cast<engine::BaseButton*>(engine::Node::from_instance_id(id))) {
      pressable->set_disabled(disabled);
    }
  }
  blocked_.clear();
}

// ---- The attribute dialog ----

engine::Label& AvatarShop::label(engine::Control& parent, std::string text, Vec2 pos, Vec2 area, int font_size) {
  auto& node = parent.add_child<engine::Label>(std::move(text));
  node.set_rect({pos, area});
  node.add_theme_font_override("font", host_->ui.bold());
  node.add_theme_font_size_override("font_size", font_size);
  node.add_theme_color_override("font_color", DIALOG_TEXT);
  node.add_theme_color_override("font_outline_color", DIALOG_OUTLINE);
  node.add_theme_constant_override("outline_size", DIALOG_OUTLINE_SIZE);
  node.set_vertical_alignment(engine::VAlign::center);
  // Keeps the text from catching mouse input meant for the controls around it.
  node.set_mouse_filter(engine::MouseFilter::ignore);
  return node;
}

engine::Button& AvatarShop::text_button(engine::Control& parent, std::string text, Vec2 pos, Vec2 area,
                                        std::function<void()> action) {
  auto& node = parent.add_child<engine::Button>(std::move(text));
  // The position in this list is also the state number given to KvdShopStyle, so the order
  // matters.
  static constexpr std::array<const char*, 4> STYLES{"normal", "hover", "pressed", "disabled"};
  for (int state = 0; state < 4; ++state) {
    node.add_theme_style_override(STYLES[static_cast<size_t>(state)], std::make_shared<KvdShopStyle>("button", state));
  }
  node.add_theme_color_override("font_color", engine::Color::hex(0x003d57));
  node.add_theme_color_override("font_hover_color", engine::Color::hex(0x003d57));
  node.add_theme_color_override("font_disabled_color", engine::Color::hex(0x535d5f));
  node.add_theme_font_override("font", host_->ui.bold());
  node.add_theme_font_size_override("font_size", DIALOG_BUTTON_FONT);
  node.set_focus_mode(engine::FocusMode::none);
  node.set_rect({pos, area});
  if (action) node.on_pressed = std::move(action);
  return node;
}

// Builds the dialog once, hidden, and keeps pointers to the parts that change. Until it has run,
// open_attributes, update_attributes and close_attributes return early on their null checks.
void AvatarShop::build_attributes() {
  auto& layer = content_->add_child<engine::ColorRect>(engine::Color{0.0f, 0.0f, 0.0f, ATTRIBUTE_SHADE});
  layer.name = "AttributesPanel";
  layer.set_size(CANVAS);
  layer.set_visible(false);
  attributes_panel_ = &layer;
  auto& box = layer.add_child<engine::Panel>();
  box.name = "AttributeBox";
  box.add_theme_style_override("panel", std::make_shared<KvdShopStyle>("panel"));
  box.set_rect({(CANVAS - ATTRIBUTE_BOX) * 0.5f, ATTRIBUTE_BOX});
  attribute_box_ = &box;
  label(box, "Atributos do piloto", {16.0f, 12.0f}, {330.0f, 26.0f}, 18);
  points_label_ = &label(box, "", {16.0f, 44.0f}, {330.0f, 22.0f}, 12);
  // update_attributes translates the pattern itself before filling in the numbers, so the finished
  // text must not be looked up again.
  points_label_->set_auto_translate(false);
  for (size_t row = 0; row < ATTRIBUTE_ROWS.size(); ++row) build_attribute_row(box, row);
  attributes_feedback_ = &label(box, "", {16.0f, 178.0f}, {328.0f, 16.0f}, 10);
  text_button(box, "Salvar", {92.0f, 195.0f}, {90.0f, 28.0f}, [this] { save_attributes(); }).name = "SaveAttributes";
  text_button(box, "Cancelar", {192.0f, 195.0f}, {90.0f, 28.0f}, [this] { close_attributes(); }).name =
      "CancelAttributes";
}

void AvatarShop::build_attribute_row(engine::Control& box, size_t row) {
  const AttributeRow& shown = ATTRIBUTE_ROWS[row];
  // Even rows go left and odd rows right, two to a line. Row 5 lands at x = 16 + 166 = 182 and y =
  // 80 + 2 * 25 = 130. The last line starts at y = 155 and is 22 high, ending just above the
  // feedback text at 178.
  const Vec2 p(16.0f + 166.0f * static_cast<float>(row % 2), 80.0f + 25.0f * static_cast<float>(row / 2));
  auto& icon = box.add_child<engine::TextureRect>(
      engine::TextureFace{art_.texture("store_icon:" + std::to_string(shown.icon)), {}});
  icon.name = "AttributeIcon" + std::to_string(row);
  icon.set_rect({p + Vec2(0.0f, 3.0f), {17.0f, 14.0f}});
  icon.set_stretch_mode(engine::StretchMode::keep_aspect_centered);
  icon.set_mouse_filter(engine::MouseFilter::ignore);
  label(box, shown.label, p + Vec2(20.0f, 0.0f), {65.0f, 22.0f}, 10);
  // The row number is used directly as the attribute index, so reordering ATTRIBUTE_ROWS alone
  // would make these buttons change a different attribute from the one named.
  const auto index = static_cast<int64_t>(row);
  remove_buttons_[row] = &text_button(box, "−", p + Vec2(85.0f, 0.0f), {22.0f, 22.0f}, [this, index] {
    adjust(index, -1);
  });
  engine::Label& value = label(box, "0", p + Vec2(110.0f, 0.0f), {25.0f, 22.0f}, 11);
  value.set_horizontal_alignment(engine::HAlign::center);
  value.set_auto_translate(false);
  attribute_labels_[row] = &value;
  add_buttons_[row] = &text_button(box, "+", p + Vec2(135.0f, 0.0f), {22.0f, 22.0f}, [this, index] {
    adjust(index, 1);
  });
}

void AvatarShop::open_attributes() {
  if (attributes_panel_ == nullptr || dialog_open()) return;
  // Editing works on a draft copied from the saved points; the profile is not changed until
  // save_attributes commits it.
  model_->draft_attributes = host_->profile->attributes();
  attributes_feedback_->set_text("");
  // The panel is left out because its buttons must work while it is open, and update_attributes
  // sets their states.
  block_controls(*this, attributes_panel_);
  update_attributes();
  // Last among its siblings, the panel is drawn over anything added to the content since it was
  // built.
  content_->move_child(*attributes_panel_, content_->children().size() - 1);
  attributes_panel_->set_visible(true);
}

void AvatarShop::adjust(int64_t index, int64_t delta) {
  if (index < 0 || index >= player_attributes::COUNT) return;
  // The change is made on a copy and kept only if the whole set is valid for the player's level,
  // so a rejected step leaves the draft as it was.
  player_attributes::Points draft = model_->draft_attributes;
  draft[static_cast<size_t>(index)] += delta;
  if (player_attributes::valid(points_list(draft), host_->profile->level())) model_->draft_attributes = draft;
  update_attributes();
}

void AvatarShop::update_attributes() {
  if (points_label_ == nullptr) return;
  const int64_t level = host_->profile->level();
  const player_attributes::Points& draft = model_->draft_attributes;
  // What the level grants less what the draft spends: a budget of 10 with 3 and 4 points placed
  // leaves 3. The int64_t zero makes the sum run in 64 bits.
  const int64_t remaining = player_attributes::budget(level) - std::accumulate(draft.begin(), draft.end(), int64_t{0});
  points_label_->set_text(filled(display_text("Nível %d · %d pontos restantes"), static_cast<int>(level),
                                 static_cast<int>(remaining)));
  for (size_t row = 0; row < draft.size(); ++row) {
    attribute_labels_[row]->set_text(std::to_string(draft[row]));
    // Adding stops when the budget is used up or this attribute is at its maximum; removing stops
    // at zero.
    add_buttons_[row]->set_disabled(remaining <= 0 || draft[row] >= player_attributes::POINT_MAX);
    remove_buttons_[row]->set_disabled(draft[row] <= 0);
  }
}

// Success closes the dialog. Failure keeps it open with the draft intact, so the player can press
// save again, and repeats the message inside the dialog.
void AvatarShop::save_attributes() {
  if (host_->profile->commit_attributes(points_list(model_->draft_attributes))) {
    set_status("Atributos salvos");
    close_attributes();
  } else {
    set_status("Falha ao salvar atributos");
    attributes_feedback_->set_text("Não foi possível salvar. Tente novamente.");
  }
  update_attributes();
}

bool AvatarShop::close_attributes() {
  if (attributes_panel_ == nullptr || !attributes_panel_->visible()) return false;
  attributes_panel_->set_visible(false);
  // Drops unsaved edits by reloading the profile's points. After a successful save this reads back
  // the points just committed, so both ways of closing share the same path.
  model_->draft_attributes = host_->profile->attributes();
  restore_controls();
  update_attributes();
  return true;
}
