/*
 * Keeps the fixed table of match items and answers every question about an item by looking its id
 * up there. The table is built on the first lookup and is only read afterwards. The number queries
 * all go through `definition`, which turns an unknown id into an empty row, so they need no check
 * of their own. `color` takes a second step, from the row's category to the category colours.
 * Loadouts are measured by summing slots, and repaired by one pass that keeps what still fits.
 */
#include "rules/items.hpp"

#include "rules/delay_units.hpp"

namespace items {

namespace {

using Table = std::map<std::string, ItemDefinition, std::less<>>;

// Fills only the columns that each item has. Effect, shot and the percentages keep the defaults of
// ItemDefinition until a wrapper or `build_table` sets them, so an item without a bonus needs no
// mention of it.
ItemDefinition row(const char* name, const char* file, int64_t slot_count, const char* category, int64_t cost,
                   std::vector<std::string> description) {
  ItemDefinition item;
  item.name = name;
  item.file = file;
  item.slots = slot_count;
  item.category = category;
  item.cost = cost;
  item.description = std::move(description);
  return item;
}

// Takes the item by value and returns the changed copy, so the call can be wrapped round `row` in
// one expression. `mixed` matters for a second volley: it makes that volley use the other primary
// weapon.
ItemDefinition with_shot(ItemDefinition item, const char* shot, bool mixed = false) {
  item.shot = shot;
  item.mixed = mixed;
  return item;
}

ItemDefinition with_effect(ItemDefinition item, const char* effect) {
  item.effect = effect;
  return item;
}

// The keys are the ids that loadouts store and that ORDER and DEFAULT_LOADOUT spell out. An id
// renamed here alone would fail `has_id` and be dropped by `sanitize`. Percentages are stored as
// plain percent, so 30.0 means 30%.
Table build_table() {
  Table table;
  table["dual"] = with_shot(row("Dual", "Dual", 2, "red", 600,
                                {"A mobile shoots two of the same primary projectiles.",
                                 "You will not be able to use SS this turn. Effects",
                                 "are dismissed when the turn is over."}),
                            "second_volley");
  table["dual_plus"] = with_shot(row("Dual+", "DualPlus", 2, "red", 250,
                                     {"A mobile shoots two different primary projectiles,",
                                      "the first is always the one you have selected. You",
                                      "will not be able to use SS this turn. Effects are",
                                      "dismissed when the turn is over."}),
                                 "second_volley", true);
  table["thunder"] = with_shot(row("Thunder", "Thunder", 2, "red", 200,
                                   {"Embodies thunder property on each fired shot. Does",
                                    "not stack with weather's thunder. You will not be",
                                    "able to use SS this turn. Effects are dismissed",
                                    "when the turn is over."}),
                               "electric");
  ItemDefinition energy_up_2 = with_effect(row("Energy Up 2", "EnergyUp2", 2, "green", 300,
                                               {"Recovers 30% of the mobile's maximum energy. Does",
                                                "not replenish shield. Bionic mobiles receive an",
                                                "extra 3% of health at no extra cost."}),
                                           "heal");
  // Both energy items share the "heal" effect and differ only in this percentage. The bionic extra
  // is not part of it; that is ENERGY_UP_EXTRA.
  energy_up_2.heal_percent = 30.0;
  table["energy_up_2"] = energy_up_2;
  table["team_teleport"] = row("Team Teleport", "TeamTeleport", 2, "purple", 50,
                               {"Switches position with the most wounded teammate",
                                "(Remaining energy), excluding yourself. Shields are", "not accounted for."});
  table["teleport"] = with_shot(row("Teleport", "Teleport", 2, "purple", 100,
                                    {"Turns the projectile into a Teleportation beacon.",
                                     "The mobile is teleported to the position where the",
                                     "beacon has hit the floor. Effects are dismissed", "when the turn is over."}),
                                "beacon");
  // Blood works in two places: the "health_cost" effect takes the 8 percent when the item is used,
  // while the 33 percent reaches the shot through `attack`.
  ItemDefinition blood = with_effect(row("Blood", "Blood", 1, "red", 0,
                                         {"Exchanges 8% of mobile's energy for an extra 33%",
                                          "projectile power. This item can not set user's",
                                          "energy to 0. You will not be able to use SS this",
                                          "turn. Effects are dismissed when the turn is over."}),
                                     "health_cost");
  blood.health_cost = 8.0;
  blood.attack = 33.0;
  table["blood"] = blood;
  ItemDefinition bunge_shot = row("Bunge Shot", "BungeShot", 1, "red", 50,
                                  {"Increases the explosion's area of influence by 25%.",
                                   "Not increasing damage but destroying more land."});
  // This item has neither an effect nor a shot change; its whole bonus is the percentage that
  // `dig` returns.
  bunge_shot.dig = 25.0;
  table["bunge_shot"] = bunge_shot;
  ItemDefinition power_up = row("Power Up", "PowerUp", 1, "red", 150,
                                {"Increases a projectile destructible power. Adds 30%",
                                 "more damage into the next projectile."});
  power_up.attack = 30.0;
  table["power_up"] = power_up;
  ItemDefinition change_wind = with_effect(
      row("Change Wind", "ChangeWind", 1, "blue", 150, {"Instantly changes the wind to it's opposite", "direction."}),
      "turn_wind");
  // Half a turn in degrees, so a wind heading of 30 is turned to 210.
  change_wind.wind_degrees = 180;
  table["change_wind"] = change_wind;
  ItemDefinition energy_up_1 = with_effect(row("Energy Up 1", "EnergyUp1", 1, "green", 100,
                                               {"Recovers 12% of the mobile's maximum energy. Does",
                                                "not replenish shield. Bionic mobiles receive an",
                                                "extra 3% of health at no extra cost."}),
                                           "heal");
  energy_up_1.heal_percent = 12.0;
  table["energy_up_1"] = energy_up_1;
  return table;
}

}  // namespace

// A local static is built on the first call, even with several threads calling, and so does not
// depend on the order in which globals of other files are set up. Nothing changes the map later,
// so references to its rows stay valid while the program runs.
const Table& DEFINITIONS() {
  static const Table table = build_table();
  return table;
}

// The keys view string literals, which outlive the map. A new category in `build_table` needs an
// entry here too, or its items get the fallback colour.
const std::map<std::string_view, Rgb8, std::less<>>& CATEGORY_COLORS() {
  static const std::map<std::string_view, Rgb8, std::less<>> colors = {
      {"red", RED}, {"green", GREEN}, {"blue", BLUE}, {"purple", PURPLE}};
  return colors;
}

// Use this to tell a real item from an unknown id, since `definition` returns a row in both cases.
bool has_id(std::string_view id) { return DEFINITIONS().find(id) != DEFINITIONS().end(); }

const ItemDefinition& definition(std::string_view id) {
  // One shared empty row stands in for each unknown id, so the returned reference never points at
  // a temporary.
  static const ItemDefinition none;
  const auto found = DEFINITIONS().find(id);
  return found != DEFINITIONS().end() ? found->second : none;
}

// An unknown id still counts as one slot, the default of the empty row, so test `has_id` first
// where that matters.
int64_t slots(std::string_view id) { return definition(id).slots; }

double delay(std::string_view id, int64_t reduction) { return delay_units::from_original(definition(id).cost, reduction); }

Rgb8 color(std::string_view id) {
  const auto found = CATEGORY_COLORS().find(definition(id).category);
  // A category without a colour gives three zeros, which is black.
  return found != CATEGORY_COLORS().end() ? found->second : Rgb8{};
}

double attack(std::string_view id) { return definition(id).attack; }

double dig(std::string_view id) { return definition(id).dig; }

// Counts the list as it stands, unknown ids included, so the total may exceed MAX_SLOTS before
// `sanitize` has run. The default loadout adds up to 2 + 2 + 1 + 1 = 6 and fills the bar exactly.
int64_t used_slots(const std::vector<std::string>& loadout) {
  int64_t total = 0;
  for (const auto& id : loadout) total += slots(id);
  return total;
}

std::vector<std::string> sanitize(const std::vector<std::string>& loadout) {
  std::vector<std::string> kept;
  int64_t total = 0;
  for (const auto& id : loadout) {
    // The id test comes first because an unknown id would otherwise take up a slot. An item that
    // does not fit is skipped without ending the loop: with dual, thunder, blood, teleport and
    // power_up the total reaches 5, teleport would make it 7 and is left out, and power_up then
    // brings it to 6.
    if (!has_id(id) || total + slots(id) > MAX_SLOTS) continue;
    total += slots(id);
    kept.push_back(id);
  }
  return kept;
}

std::vector<std::string> sanitize(const engine::List& loadout) {
  std::vector<std::string> names;
  for (const auto& entry : loadout) {
    // The type is checked before the entry is read as a string. All the other rules are left to
    // the overload above, so both forms of loadout are repaired alike.
    if (entry.is_string()) names.push_back(entry.as_string());
  }
  return sanitize(names);
}

}  // namespace items
