// The road of one shot through the match: aim limits and shot parameters, firing, the fixed
// flight tick and the per-shell step, and the impact dispatcher with its blasts.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "mobiles/classic_flight.hpp"
#include "mobiles/davara_effect.hpp"
#include "mobiles/dodav_flight.hpp"
#include "mobiles/gelo_effects.hpp"
#include "mobiles/kuzo_effect.hpp"
#include "mobiles/mobiles.hpp"
#include "mobiles/razaz_combat.hpp"
#include "mobiles/razaz_effect.hpp"
#include "mobiles/razaz_weather.hpp"
#include "mobiles/rorurizuz_combat.hpp"
#include "mobiles/roza_combat.hpp"
#include "mobiles/roza_weather_effects.hpp"
#include "mobiles/rurada_flight.hpp"
#include "mobiles/shell_preparation.hpp"
#include "mobiles/vadir_combat.hpp"
#include "mobiles/vadir_flight.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "mobiles/vevavuv_combat.hpp"
#include "mobiles/zoraz_effect.hpp"
#include "mobiles/zuva_combat.hpp"
#include "mobiles/zuva_flight.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/combat.hpp"
#include "rules/contact_record.hpp"
#include "rules/crater_span.hpp"
#include "rules/damage.hpp"
#include "rules/gold_tracker.hpp"
#include "rules/item_effects.hpp"
#include "rules/items.hpp"
#include "rules/jewel_combat.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/match_mode.hpp"
#include "rules/native_data.hpp"
#include "rules/player_attributes.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"
#include "rules/turn_table.hpp"

namespace {

using engine::Vec2;
using engine::Vec2i;
namespace Physics = classic_ballistics;
using namespace vehicle_ids;

constexpr double EPSILON = Match::TIME_EPSILON;
constexpr size_t TRAIL_LENGTH = 28;
constexpr double MUZZLE_LENGTH = 38.0;
// Distance from the mobile's position to the cannon's pivot, measured along the tilted body and
// not straight up the screen.
constexpr double PIVOT_HEIGHT = 14.0;
// Fixed-point units per px/s: 256 x 0.05, as the float rules divide by it.
constexpr float FP_PER_PIXEL_SECOND = 12.8f;
// The slot of the shell being stepped carries this id while its record is out of the list.
constexpr int64_t STEPPING_SLOT = std::numeric_limits<int64_t>::min();


// The fixed-point velocity counts 1/256 pixel per tick, so 256 units become 256 / 12.8 = 20 px/s.
// The division can round, which is why the exact units are also kept on the shell at launch.
engine::Vec2 fp_to_pixels_per_second(Vec2i velocity) {
  return {static_cast<float>(velocity.x) / FP_PER_PIXEL_SECOND,
          static_cast<float>(velocity.y) / FP_PER_PIXEL_SECOND};
}

Vec2i floor_pixels(Vec2 point) {
  return {static_cast<int32_t>(std::floor(point.x)), static_cast<int32_t>(std::floor(point.y))};
}

// Rounds toward zero, unlike floor_pixels: -0.5 becomes 0. Impacts use this form for the crater
// and the native damage centre.
Vec2 truncate_pixels(Vec2 point) { return {std::trunc(point.x), std::trunc(point.y)}; }

Vec2i world_size_i(const Terrain& terrain) {
  const Vec2 world = terrain.world_size();
  return {static_cast<int32_t>(world.x), static_cast<int32_t>(world.y)};
}

// A shell without an owner of its own belongs to the mobile that fired the current shot, so
// shot_actor must be valid while shells are stepped.
int64_t shooter_of(const Match& m, const ShellState& shell) { return shell.owner.value_or(m.shot_actor); }

int64_t vehicle_of(const Match& m, const ShellState& shell) {
  if (shell.vehicle) return *shell.vehicle;
  return m.actors[static_cast<size_t>(m.shot_actor)].vehicle;
}

double round_half_away(double v) { return std::round(v); }

// ---- Per-mobile rules -------------------------------------------------------------------
// Each rule that the shot builder, the flight step and the impact dispatcher hand a shell to is
// reached through exactly one of these operations. Until a mobile's own rule is in place, the
// operation gives plain behaviour: plain ballistic flight, the ordinary trace, a round crater
// and the generic blast, so every weapon flies, cuts its crater and deals damage.

// Whether Orvath is in force, which marks the shells launched now.
bool orvath_in_force(const Match& m) { return m.weather.orvath.active; }

// Flight modes.
bool classic_flight_tick_chain(ShellState&, double /*travel*/) { return false; }
Vec2 classic_flight_advance_chain(ShellState& shell) { return shell.hit_pos; }
bool classic_flight_begin_chain(ShellState&, Vec2 /*contact*/, double /*facing*/) { return false; }
// ---- Rules of this file --------------------------------------------------------------------

// Shells of Vadir's first weapon, Roza, Rurada and Vevavuv take their weather at the impact
// from their own rules instead of the explosion actions.
bool natively_attached(const Match& m, const ShellState& shell) {
  if (shell.beacon) return false;
  const int64_t vehicle = vehicle_of(m, shell);
  if (vehicle == VADIR) return shell.weapon == 0;
  return vehicle == ROZA || vehicle == RURADA || vehicle == VEVAVUV;
}

// At most one set of native parameters, from the shell's own mobile, fired by `shooter`.
std::optional<NativeData> native_parameters(int64_t vehicle, ShellState& shell, const ActorState& shooter) {
  // A beacon gets no native parameters; if one reaches an ordinary impact, it takes the round
  // crater and the generic blast.
  if (shell.beacon) return std::nullopt;
  switch (vehicle) {
    case RAZAZ: return shell.weapon == 0 ? std::optional(razaz_combat::t1_parameters(shell, shooter)) : std::nullopt;
    case VADIR: return shell.weapon == 0 ? std::optional(vadir_combat::parameters(shell, shooter)) : std::nullopt;
    case ROZA: return roza_combat::parameters(shell, shooter);
    case RURADA: return rurada_flight::parameters(shell, shooter);
    // Child shells of this mobile fall back to the plain crater and blast; the other mobiles in
    // the switch do not test the child flag here.
    case ZUVA: return shell.child ? std::nullopt : std::optional(zuva_combat::parameters(shell, shooter));
    case VEVAVUV: return vevavuv_combat::parameters(shell, shooter);
    case GELO: return gelo_effects::active(shell) ? std::optional(gelo_effects::parameters(shell, shooter)) : std::nullopt;
    default: return std::nullopt;
  }
}

int64_t crater_percent(int64_t vehicle, const ShellState& shell) {
  switch (vehicle) {
    case ROZA: return shell.roza_crater_percent;
    case VADIR: return shell.vadir_crater_percent;
    case RURADA: return shell.rurada_crater_percent;
    case VEVAVUV: return shell.vevavuv_crater_percent;
    case GELO: return shell.gelo_crater_percent;
    // Covers the mobiles without a case above. In the impact code the percentage matters just for
    // a shell that got native parameters and is not Zuva's, which here leaves Razaz.
    default: return shell.razaz_crater_percent;
  }
}

void remember_trail_point(ShellState& shell) {
  shell.trail.push_back(shell.hit_pos);
  // The oldest point goes first: the 29th push drops the first point, so the trail holds the
  // latest 28 hit points in flight order.
  if (shell.trail.size() > TRAIL_LENGTH) shell.trail.erase(shell.trail.begin());
}

// Tells whether the owner still has a mine on the move. The flight tick asks this before it
// settles, so a crawling mine keeps the flight phase open after the last shell is gone.
bool crawling_mine_of(const Match& m, int64_t owner) {
  return std::any_of(m.mines.begin(), m.mines.end(), [owner](const MineRecord& mine) {
    return mine.vovo_mine && mine.crawl && mine.owner == owner;
  });
}

// Mines, bursts and the Kuzo crystal that an ordinary impact leaves behind. (The impact beams
// belong to keys that no shell reaching this step carries.)
void follow_ups(Match& m, const ShellState& shell, Vec2 position) {
  classic_flight::plant_mine(m, shell, position);
  classic_flight::burst(m, shell, position, shell.velocity);
  if (shell.flight != std::string_view("crystal")) return;
  const int64_t owner = shooter_of(m, shell);
  // The owner's earlier crystal goes before the new one is added, so this path leaves one crystal
  // per owner; crystals of other owners stay.
  std::erase_if(m.battle_effects, [owner](const BattleEffect& effect) {
    return effect.kind == std::string_view("kuzo_crystal") && effect.owner == owner;
  });
  m.battle_effects.push_back(kuzo_effect::create(shell, position, owner));
}

// The ordinary impact: crater, "explosion", jewels, damage, follow-ups and the explosion
// actions. has_shell is false for an impact without a shell record.
void ordinary_impact(Match& m, Vec2 position, int64_t collided_actor, const ShellState& shell, bool has_shell) {
  // Taken before anything is appended, so the gold count at the end covers the events of this
  // whole impact, weather, jewels and follow-ups included.
  const size_t event_start = m.events.size();
  if (natively_attached(m, shell)) roza_weather_effects::impact(m, shell, position);
  const int64_t weapon = shell.weapon;
  // Rules come from the firing mobile, while the native parameters below follow the shell's own
  // vehicle. The radius and damage in these rules are used just when no shell record exists.
  const WeaponRules rules = m.weapon_rules(m.shot_actor, weapon);
  // A copy: the blast below changes the shooter's record too.
  const ActorState shooter = m.actors[static_cast<size_t>(m.shot_actor)];
  const std::string item = shooter.turn_item;
  // A shell carries its own radius, which may differ from the weapon's rule after an item or a
  // split has changed it.
  const double radius = has_shell ? shell.blast_radius : rules.radius;
  const int64_t vehicle = vehicle_of(m, shell);
  // Zuva's parameters may stamp a shell that was never prepared; the impact works on its copy.
  ShellState stamped = shell;
  const std::optional<NativeData> native = native_parameters(vehicle, stamped, shooter);
  // Craters and native damage work on whole pixels; the event, the jewels and the generic blast
  // keep the fractional position.
  const Vec2 whole = truncate_pixels(position);
  const Vec2i whole_i{static_cast<int32_t>(whole.x), static_cast<int32_t>(whole.y)};
  int64_t removed = 0;
  if (native && vehicle == ZUVA) {
    // Zuva's spans come from the stamped copy, since its parameters may have just been written
    // there and the original shell does not have them.
    removed = m.terrain->carve_native(zuva_combat::crater_spans(stamped, whole_i));
  } else if (native) {
    // The shell's percentage scales the crater alone: a dimension of 40 at 75 percent cuts 30. The
    // damage code below still receives the unscaled native set.
    const int64_t dimension = Physics::quot(native->dimension * crater_percent(vehicle, shell), 100);
    removed = m.terrain->carve_native(razaz_combat::crater_spans(whole_i, dimension, native->aspect));
  } else {
    // Dig points of the shooter and the dig of the item used this turn add up and widen the plain
    // crater; native craters take neither.
    const int64_t dig = player_attributes::points(shooter.attributes, player_attributes::DIG) +
                        static_cast<int64_t>(items::dig(item));
    removed = m.terrain->carve(whole, player_attributes::crater(radius, dig));
  }
  if (m.display_events) {
    // The direction of flight at the burst, in radians with y pointing down the screen. Without a
    // shell there is no velocity, so pi / 2 stands for straight down.
    const double heading = has_shell ? std::atan2(static_cast<double>(shell.velocity.y),
                                                  static_cast<double>(shell.velocity.x))
                                     : std::numbers::pi / 2.0;
    m.events.push_back(match_event::make("explosion", {{"position", position},
                                                       {"radius", radius},
                                                       {"weapon", weapon},
                                                       {"vehicle", shooter.vehicle},
                                                       {"child", shell.child},
                                                       {"ss_state", shell.ss_state},
                                                       {"collided_actor", collided_actor},
                                                       {"removed", removed},
                                                       {"angle", heading}}));
  } else {
    // A prediction reads only where the shell burst and whom it struck.
    m.events.push_back(match_event::make("explosion", {{"position", position}, {"collided_actor", collided_actor}}));
  }
  // Jewels are dealt with after the explosion event and before the mobiles' damage, so their
  // events lie between the two in the list. A null shell is passed on for an impact without a
  // record.
  jewel_combat::impact(m, position, has_shell ? &shell : nullptr, native);
  if (native && vehicle == GELO) {
    m.gelo_impact(stamped, whole_i, *native);
  } else if (native && vehicle == ZUVA) {
    zuva_combat::apply(m.actors, m.events, whole_i, stamped, shooter);
  } else if (native && vehicle == ROZA) {
    roza_combat::apply(m.actors, m.events, whole_i, stamped, shooter);
  } else if (native) {
    razaz_combat::apply(m.actors, m.events, whole_i, *native);
  } else {
    const int64_t shell_damage = has_shell ? shell.damage : static_cast<int64_t>(rules.damage);
    // Negative damage is raised to 0, so a shell cannot heal through the generic blast.
    const double base = std::max(0.0, static_cast<double>(shell_damage));
    damage::blast(m.actors, m.events, position, radius, base, rules.emp, items::attack(item),
                  static_cast<int>(m.shot_actor), gelo_effects::attack_mask(vehicle, weapon));
  }
  // Mines, bursts and crystals are built from the shell's keys, so an impact without a record
  // leaves none.
  if (has_shell) follow_ups(m, shell, position);
  m.explode_actions(position, has_shell ? &shell : nullptr, event_start);
  // These are the shells that take their own weather, less Roza's. The mines go off last, after
  // the blast and the gold count for this impact; without native parameters an empty set is
  // passed.
  if ((vehicle == VADIR && weapon == 0) || vehicle == RURADA || vehicle == VEVAVUV) {
    m.detonate_vovo_mines(whole_i, shell, native.value_or(NativeData{}));
  }
}

enum class Outcome { keep, remove };

// The owners whose effect of one kind was stepped this tick: the first few held in place, as a
// tick steps one or two.
class SteppedOwners {
 public:
  // True the first time `owner` is seen.
  bool first(int64_t owner) {
    // count_ goes on growing past the array, so the searched range is capped at its size. With six
    // owners seen, four are compared in held_ and two in more_; with two seen, the unused zeros
    // are left out and owner 0 is not mistaken for a repeat.
    const auto held = held_.begin() + static_cast<std::ptrdiff_t>(std::min(count_, held_.size()));
    if (std::find(held_.begin(), held, owner) != held || std::find(more_.begin(), more_.end(), owner) != more_.end()) {
      return false;
    }
    if (count_ < held_.size()) {
      held_[count_] = owner;
    } else {
      more_.push_back(owner);
    }
    ++count_;
    return true;
  }

 private:
  std::array<int64_t, 4> held_{};
  size_t count_ = 0;
  std::vector<int64_t> more_;
};

// The shell being stepped, at `index` of the match's shells. It is stepped in place while only
// its own keys and the events change; before any rule that may add or remove shells (contact,
// split, chain, Zuva), `detach` moves the record out of the list, so shells appended meanwhile
// cannot move it, and marks its slot. `finish` puts it back unless its step removed it, or a
// rule removed or replaced the marked slot.
class ShellSlot {
 public:
  ShellSlot(Match& m, size_t index) : m_(m), index_(index) {}

  size_t index() const { return index_; }
  // The reference holds until shells are added, removed or detached. After detach, a reference
  // taken earlier points at the marked slot with moved-out contents, so callers must go on with
  // the one detach returns.
  ShellState& record() { return detached_ ? *detached_ : m_.projectiles[index_]; }
  ShellState& detach() {
    if (!detached_) {
      detached_.emplace(std::move(m_.projectiles[index_]));
      // The mark is set after the move, so the slot carries it and the detached record keeps its
      // real id, which comes back with the record in finish.
      m_.projectiles[index_].id = STEPPING_SLOT;
    }
    return *detached_;
  }
  void finish(Outcome outcome) {
    // A slot that is gone or has lost its mark was changed by a rule during the step. Writing back
    // or erasing then would hit another shell, so the detached record is dropped. A shell stepped
    // in place skips this test.
    if (detached_ && (index_ >= m_.projectiles.size() || m_.projectiles[index_].id != STEPPING_SLOT)) return;
    if (outcome == Outcome::remove) {
      m_.projectiles.erase(m_.projectiles.begin() + static_cast<std::ptrdiff_t>(index_));
    } else if (detached_) {
      m_.projectiles[index_] = std::move(*detached_);
    }
  }

 private:
  Match& m_;
  size_t index_;
  std::optional<ShellState> detached_;
};

// The new position, velocity and hit point of one moving tick, before they are stored.
struct Motion {
  Vec2 position;
  Vec2 velocity;
  Vec2 hit;
  // Starts as the shell's own state and turns true if the shell goes under during this tick.
  bool underground = false;
  // True just for the tick of entry, in which no acceleration is added to the velocity set at the
  // entry.
  bool entered = false;
};

// Ghost and burrowing shells pass through ground, so mobiles and jewels are traced without
// terrain. A burrowing shell also looks for the point where it leaves the ground again.
std::optional<ContactRecord> trace_ghost_or_underground(const Match& m, const ShellState& shell, Vec2 from,
                                                        Vec2 to, const Motion& motion, int ignored) {
  auto contact = combat::trace_actors(from, to, m.actors, ignored);
  if (!shell.skip_actors && jewel_combat::enabled(m)) contact = jewel_combat::contact(m, from, to, contact);
  if (!motion.underground) return contact;
  const auto exit = combat::burrow_exit(*m.terrain, from, to);
  // The earlier event along the segment wins: an exit at fraction 0.3 beats a mobile at 0.6, while
  // an exit at 0.8 leaves the mobile hit in place. A contact without a fraction counts as lying at
  // the end, 1.0. The exit is recorded with actor -1, as hitting nobody.
  if (exit && (!contact || *exit->fraction < contact->fraction.value_or(1.0))) {
    contact = ContactRecord{exit->position, -1, exit->fraction, std::nullopt};
  }
  return contact;
}

// A burrowing shell touching ground goes under it: half its vertical speed, pulled upward
// at twice its gravity, and the contact is dropped for this tick.
void enter_ground(Match& m, ShellState& shell, Motion& motion, Vec2 point) {
  shell.underground = true;
  motion.underground = true;
  motion.entered = true;
  motion.position = point;
  motion.velocity = {motion.velocity.x,
                     static_cast<float>(static_cast<double>(motion.velocity.y) * combat::BURROW_ENTRY_DAMPING)};
  // Position and velocity changed outside the fixed-point step, so the shell's fixed-point state
  // is brought in line before the new acceleration is written.
  Physics::import_external_motion(shell, motion.position, motion.velocity);
  const int64_t g = mobiles::gravity_native(m.actors[static_cast<size_t>(m.shot_actor)].vehicle);
  // y grows downward, so the negative value pulls up. A gravity of 50 gives 50 * 2 * 256 / 100 =
  // 256 units, stored as -256; wind gets no share, as x is 0.
  shell.fp_acceleration = {0, static_cast<int32_t>(-Physics::quot(g * 2 * 256, 100))};
  // Both previous points move to the entry, so the next segment starts there and not above the
  // ground.
  shell.previous_draw_pos = point;
  shell.previous_hit_pos = point;
  motion.hit = point;
  m.events.push_back(match_event::make("burrow", {{"position", point}}));
}

// Picks one tracer for the shell. Vadir's flight comes first, then Dodav's, then shells under
// native weather, then ghost or buried ones, and last the ordinary segment trace. The order
// matters because a shell may meet several of these tests.
std::optional<ContactRecord> find_contact(Match& m, ShellState& shell, Motion& motion, bool native,
                                          int ignored) {
  const Vec2 from = shell.hit_pos;
  const Vec2 to = motion.hit;
  if (vadir_flight::active(shell)) return vadir_flight::contact(shell, *m.terrain, m.actors, &m);
  // The shift by 8 drops the 256ths and rounds down for negative values too: 384 gives 1 and -128
  // gives -1.
  const Vec2i from_px{Physics::position_fp(from).x >> 8, Physics::position_fp(from).y >> 8};
  const Vec2i to_px{Physics::position_fp(to).x >> 8, Physics::position_fp(to).y >> 8};
  // An empty list that lives as long as the program, so a shell that passes mobiles can be traced
  // against a reference without copying the real list.
  static const std::vector<ActorState> no_actors;
  if (dodav_flight::active(shell)) return razaz_combat::projectile_contact(from_px, to_px, *m.terrain, m.actors, nullptr, &m);
  if (native) {
    const std::vector<ActorState>& actors = shell.skip_actors ? no_actors : m.actors;
    return razaz_combat::projectile_contact(from_px, to_px, *m.terrain, actors, &shell, &m);
  }
  if (shell.ghost || motion.underground) return trace_ghost_or_underground(m, shell, from, to, motion, ignored);
  const bool passes_mobiles = shell.beacon || shell.skip_actors;
  auto contact = combat::trace_segment(from, to, *m.terrain, passes_mobiles ? no_actors : m.actors, ignored);
  // Outside jewel mode the jewels leave the contact as it is: it is not copied through them.
  if (!passes_mobiles && jewel_combat::enabled(m)) contact = jewel_combat::contact(m, from, to, contact);
  // Ground alone lets a burrowing shell under: a contact with a mobile (actor 0 or more) or with a
  // jewel is returned and bursts the shell.
  if (shell.burrow && contact && contact->actor < 0 && !contact->jewel) {
    enter_ground(m, shell, motion, contact->position);
    return std::nullopt;
  }
  return contact;
}

void emit_spark_sweep(Match& m, const ShellState& shell, Vec2 previous,
                      const std::optional<ContactRecord>& contact, Vec2 new_hit) {
  const Vec2i from = floor_pixels(previous);
  // On a contact the sweep ends at the struck point, not at the end of the tick's path.
  const Vec2i to = floor_pixels(contact ? contact->position : new_hit);
  m.events.push_back(match_event::make(
      "serpo_spark_sweep",
      {{"tick", m.spark_tick},
       {"key", std::to_string(shell.volley) + ":" + std::to_string(shell.sound_group)},
       {"first", shell.flight_ticks <= 1},
       {"from", engine::List{int64_t{from.x}, int64_t{from.y}}},
       {"to", engine::List{int64_t{to.x}, int64_t{to.y}}}}));
}

// What a contact does to the shell; true when the shell flies on as if untouched.
Outcome handle_contact(Match& m, ShellState& shell, const ContactRecord& contact, Vec2 previous, bool& flies_on) {
  const Vec2 point = contact.position;
  // The contact point is written into the shell before any branch, since the branches below hand
  // the shell on to the impact code.
  if (vadir_flight::active(shell) || vadir_combat::active(shell)) vadir_flight::write_contact(shell, point);
  // Tested before every explosion: a beacon moves its owner and cuts no crater.
  if (shell.beacon) {
    m.land_beacon(point, previous, shell);
    return Outcome::remove;
  }
  if (dodav_flight::active(shell) && shell.flight == dodav_flight::SS) {
    // The actions read electric and orvath, so they run before both are cleared. With them
    // cleared, the copies made for the sub-impacts do not set off the same strikes again.
    m.explode_actions(point, &shell, m.events.size());
    shell.electric = false;
    shell.orvath = false;
    dodav_flight::begin_ss(shell, point);
    m.events.push_back(match_event::make(
        "dodav_ss_start", {{"position", shell.hit_pos}, {"weapon", int64_t{2}}, {"vehicle", int64_t{5}}}));
    return Outcome::keep;
  }
  const double facing = static_cast<double>(m.actors[static_cast<size_t>(m.shot_actor)].facing);
  if (classic_flight_begin_chain(shell, point, facing)) {
    m.explode(point, contact.actor, &shell);
    return Outcome::keep;
  }
  m.explode(point, contact.actor, &shell);
  // Decided after the explosion has run on this record. A shell that goes on still gets its end of
  // tick from move_shell, including acceleration and the test for leaving the world.
  if (!vadir_flight::after_impact(shell)) return Outcome::remove;
  flies_on = true;
  return Outcome::keep;
}

// The end of a tick without contact: acceleration, the mode's end of tick, and the flight area.
Outcome finish_free_tick(Match& m, ShellState& shell, bool native, bool entered) {
  // The test before the question mark is the whole condition: a shell under native weather, or in
  // a native tornado, lets razaz_weather::finish decide; the rest accelerate.
  const bool accelerate = native || (shell.tornado && shell.tornado->native) ? razaz_weather::finish(shell) : true;
  // In the tick of entry the damped velocity stays as set; the upward pull starts with the next
  // tick.
  Physics::finish_tick(shell, accelerate && !entered);
  classic_flight::finish_tick(shell);
  if (shell.rurada) rurada_flight::finish_tick(shell, accelerate);
  // Dodav's shells are tested by their visible hit point, the others by their fixed-point
  // position, which for a shell with an offset path is the carrier and not the drawn point.
  const Vec2i test = dodav_flight::active(shell) ? Physics::position_fp(shell.hit_pos) : shell.fp_pos;
  // Either leaving the flight area or growing too old ends the shell as a miss. The age limit ends
  // a shell that would otherwise stay inside the area for good.
  if (Physics::outside(test, world_size_i(*m.terrain)) || shell.age > combat::MAX_FLIGHT_AGE) {
    m.events.push_back(match_event::make("miss", {{"position", shell.hit_pos}}));
    return Outcome::remove;
  }
  return Outcome::keep;
}

// Steps 9 to 24 of a shell's tick: it moves, tests contact and explodes, flies on or misses.
Outcome move_shell(Match& m, ShellSlot& slot, double travel) {
  ShellState& shell = slot.record();
  Motion motion;
  motion.underground = shell.underground;
  // A Rurada shell may spend a tick without moving. Its age still advances, so the age limit goes
  // on counting.
  if (shell.rurada && !rurada_flight::advance_state(shell)) {
    shell.age += travel;
    return Outcome::keep;
  }
  if (!motion.underground) m.apply_weather_contact(shell);
  // Read after the weather contact, so it reflects the shell as that call left it. A buried shell
  // skips the contact but is still tested.
  const bool native = razaz_weather::active(shell);
  if (shell.rurada) {
    if (!rurada_flight::begin_tick(shell, !shell.tornado, false)) {
      shell.age += travel;
      return Outcome::keep;
    }
  } else {
    shell.flight_ticks += 1;
  }
  Physics::move(shell);
  motion.position = shell.pos;
  motion.velocity = shell.velocity;
  // Uses the age before this tick's travel is added, while the sampled position below uses the age
  // at the tick's end.
  const int ignored = combat::ignored_shooter(shell.age, static_cast<int>(m.shot_actor));
  classic_flight::open_shell(shell);
  const Vec2 carrier = combat::sample_position(motion.position, motion.velocity, shell.age + travel, shell.helix,
                                               shell.phase);
  motion.hit = classic_flight::hit_point(shell, carrier);
  const auto contact = find_contact(m, shell, motion, native, ignored);
  // Saved before hit_pos is overwritten: the spark sweep starts here, and a landing beacon takes
  // its column and height from here.
  const Vec2 previous = shell.hit_pos;
  if (m.display_events && shell.flight == classic_flight::SERPO_SPARKS && !shell.beacon) {
    emit_spark_sweep(m, shell, previous, contact, motion.hit);
  }
  // The motion is stored before the contact is handled, so the impact reads this tick's velocity
  // for its heading. A burrow entry has already replaced the motion with its own values.
  shell.hit_pos = motion.hit;
  shell.age += travel;
  shell.pos = motion.position;
  shell.velocity = motion.velocity;
  remember_trail_point(shell);
  if (!contact) return finish_free_tick(m, shell, native, motion.entered);
  // From here shell refers to the emptied slot, so the remaining steps use held. An explosion may
  // append shells and move the list, which would leave a reference into it dangling.
  ShellState& held = slot.detach();
  bool flies_on = false;
  const Outcome outcome = handle_contact(m, held, *contact, previous, flies_on);
  return flies_on ? finish_free_tick(m, held, native, motion.entered) : outcome;
}

// The Dodav special shot after its contact counts out its sub-impacts.
Outcome tick_dodav_sub_impacts(Match& m, ShellState& shell, double travel) {
  shell.age += travel;
  // One tick of the special shot may yield a sub-impact position, the end of the shot, both or
  // neither.
  const DodavSsAction action = dodav_flight::tick_ss(shell);
  if (action.position) {
    const Vec2 p = *action.position;
    const Vec2 world = m.terrain->world_size();
    // Left, right and bottom are cut at the world's edge, but a burst up to 200 pixels above the
    // top still counts. Bursts outside are skipped without ending the sequence.
    if (p.x >= 0.0f && p.x < world.x && p.y > -201.0f && p.y < world.y) {
      // The explosion gets a copy marked as a normal child, so the counting shell keeps its
      // special state for the next sub-impact.
      ShellState copy = shell;
      copy.child = true;
      copy.ss_state = "normal";
      m.explode(p, -1, &copy);
    }
  }
  return action.finished ? Outcome::remove : Outcome::keep;
}

// The chain mode's later explosions.
Outcome tick_chain(Match& m, ShellState& shell, double travel) {
  if (classic_flight_tick_chain(shell, travel) && shell.chain_wait <= 0.0) {
    m.explode(classic_flight_advance_chain(shell), -1, &shell);
    if (shell.chain_left <= 0) return Outcome::remove;
  }
  return Outcome::keep;
}

// One shell's whole tick.
Outcome step_shell(Match& m, ShellSlot& slot, double delta) {
  // Runs the first stage that claims the shell: waiting for launch, Dodav's sub-impacts, a hold
  // with its split, the chain, Davara's wait, Zuva's own flight, and last the ordinary move.
  // Stages that can change the shell list get the detached record.
  ShellState& shell = slot.record();
  double travel = delta;
  if (!shell.launched) {
    if (shell.spawn_at > m.flight_elapsed + EPSILON) return Outcome::keep;
    m.launch_projectile(shell);
    // A shell due within the tick moves just for the rest of it. With 0.10 s elapsed, a spawn at
    // 0.09 and a delta of 0.05, it travels 0.01 s. The elapsed time already includes this tick.
    travel = std::clamp(m.flight_elapsed - shell.spawn_at, 0.0, delta);
    if (travel <= EPSILON) return Outcome::keep;
  }
  if (dodav_flight::active(shell) && shell.dodav_ss_tick >= 0) {
    return tick_dodav_sub_impacts(m, slot.detach(), travel);
  }
  // While the hold lasts the shell skips ordinary movement; it goes away once it has split.
  if (classic_flight::hold(shell, travel)) {
    return classic_flight::split_open_shell(m, slot.detach()) ? Outcome::remove : Outcome::keep;
  }
  if (shell.chaining) return tick_chain(m, slot.detach(), travel);
  // Does nothing for a shell seeded at launch; it catches shells that entered the list already
  // launched but without fixed-point state.
  m.seed_projectile(shell);
  // Set before the move, so the previous points are those at the tick's start.
  shell.previous_draw_pos = shell.pos;
  shell.previous_hit_pos = shell.hit_pos;
  if (davara_effect::waiting(shell)) {
    shell.age += travel;
    return Outcome::keep;
  }
  if (zuva_flight::active(shell)) {
    // The index goes along because Zuva's step works on the match's list itself. Returning keep is
    // harmless if that step removed or replaced the marked slot, as finish then leaves the list
    // alone.
    m.advance_zuva(slot.detach(), slot.index(), travel);
    return Outcome::keep;
  }
  return move_shell(m, slot, travel);
}

}  // namespace

// ---- Aim limits and shot parameters -----------------------------------------------------------

WeaponRules Match::weapon_rules(int64_t index, int64_t weapon) const {
  // The index is not checked here or in the helpers below, so callers must pass a valid actor.
  const ActorState& actor = actors[static_cast<size_t>(index)];
  return mobiles::weapon(actor.vehicle, weapon, player_attributes::points(actor.attributes, player_attributes::SHOT_DELAY));
}

engine::Vec2 Match::aim_limits(int64_t index, int64_t weapon) const {
  return mobiles::aim_limits(actors[static_cast<size_t>(index)].vehicle, weapon);
}

double Match::minimum_power(int64_t index) const {
  return mobiles::minimum_power(actors[static_cast<size_t>(index)].vehicle);
}

engine::Vec2i Match::shot_velocity_fp(int64_t index, double angle, double power, int64_t weapon,
                                      double angle_offset, double power_offset, int64_t native_offset) const {
  return framed_velocity_fp(index, shot_frame(index, weapon), angle, power, angle_offset, power_offset, native_offset);
}

engine::Vec2i Match::framed_velocity_fp(int64_t index, const ShotFrame& frame, double angle, double power,
                                        double angle_offset, double power_offset, int64_t native_offset) const {
  const ActorState& actor = actors[static_cast<size_t>(index)];
  // The offset is added after the clamp, so a spread may pass the limits: with limits 20 to 60, an
  // angle of 70 and an offset of 5, the result is 65.
  const double aim = std::max(static_cast<double>(frame.limits.x), std::min(static_cast<double>(frame.limits.y), angle)) +
                     angle_offset;
  return combat::launch_velocity_fp(aim, power, actor.facing, frame.rotation, power_offset,
                                    mobiles::force_max(actor.vehicle), native_offset);
}

engine::Vec2 Match::shot_velocity(int64_t index, double angle, double power, int64_t weapon, double angle_offset,
                                  double power_offset, int64_t native_offset) const {
  return fp_to_pixels_per_second(
      shot_velocity_fp(index, angle, power, weapon, angle_offset, power_offset, native_offset));
}

engine::Vec2 Match::cannon_pivot(int64_t index) const { return framed_pivot(index, body_rotation(index)); }

engine::Vec2 Match::framed_pivot(int64_t index, double rotation) const {
  const ActorState& actor = actors[static_cast<size_t>(index)];
  // With no rotation the lift is (0, -14), straight up the screen. A tilted body moves the pivot
  // sideways by the sine of its rotation.
  const Vec2 lift(static_cast<float>(PIVOT_HEIGHT * std::sin(rotation)),
                  static_cast<float>(-PIVOT_HEIGHT * std::cos(rotation)));
  return actor.pos + lift;
}

engine::Vec2 Match::muzzle(int64_t index, double angle, int64_t weapon) const {
  return framed_muzzle(index, shot_frame(index, weapon), angle);
}

engine::Vec2 Match::framed_muzzle(int64_t index, const ShotFrame& frame, double angle) const {
  // Full power is used whatever power the player chose, as just the direction is wanted. A long
  // vector loses least to the whole fixed-point units.
  const Vec2 direction =
      fp_to_pixels_per_second(framed_velocity_fp(index, frame, angle, combat::MAX_POWER, 0.0, 0.0, 0)).normalized();
  const Vec2 barrel_end = framed_pivot(index, frame.rotation) + direction * static_cast<float>(MUZZLE_LENGTH);
  const ActorState& actor = actors[static_cast<size_t>(index)];
  // Rurada's muzzle depends on position, facing and rotation but not on the aim angle.
  return actor.vehicle == RURADA ? rurada_flight::muzzle(actor.pos, actor.facing, frame.rotation) : barrel_end;
}

std::vector<ShellState> Match::projectile_parameters(int64_t index, double angle, double power,
                                                     int64_t weapon) const {
  const ActorState& actor = actors[static_cast<size_t>(index)];
  const WeaponRules rules = weapon_rules(index, weapon);
  const std::vector<EmissionEntry> entries = mobiles::emission(actor.vehicle, weapon);
  // Decides where the spread angle enters. With limits 10 to 50, an angle of 48 and a turn of 5,
  // adding after the clamp gives 53 and adding before gives 50.
  const bool spread_after = mobiles::spread_after_clamp(actor.vehicle);
  // Nothing the shells are built from changes between them.
  const ShotFrame frame = shot_frame(index, weapon);
  const double clamped = std::max(static_cast<double>(frame.limits.x), std::min(static_cast<double>(frame.limits.y), angle));
  // Uses the clamped angle without any spread; Vevavuv's velocity and Dodav's preparation take the
  // spread from the entry instead.
  const int64_t theta = combat::launch_theta(clamped, actor.facing, frame.rotation);
  std::vector<ShellState> shells;
  shells.reserve(entries.size());
  for (size_t component = 0; component < entries.size(); ++component) {
    const EmissionEntry& entry = entries[component];
    // The native part is multiplied by the facing, so the same entry mirrors when the mobile turns
    // round; entry.angle is added as it is.
    const double turn = entry.angle + static_cast<double>(entry.native_angle * actor.facing);
    // When the spread comes after the clamp, the shells share one muzzle point; otherwise each
    // turned angle gives its own.
    const Vec2 start = spread_after ? framed_muzzle(index, frame, angle) : framed_muzzle(index, frame, angle + turn);
    Vec2i velocity = spread_after
                         ? framed_velocity_fp(index, frame, angle, power, turn, entry.power, entry.native_power)
                         : framed_velocity_fp(index, frame, angle + turn, power, 0.0, 0.0, entry.native_power);
    if (actor.vehicle == VEVAVUV) {
      const int64_t native_power = Physics::native_power(power, mobiles::force_max(VEVAVUV));
      // Replaces the common velocity altogether; the start point computed above stays.
      velocity = vevavuv_combat::launch_velocity_fp(theta, native_power, entry);
    }
    ShellState shell = shell_state::create(start, fp_to_pixels_per_second(velocity), entry.spawn, rules, weapon,
                                           static_cast<int64_t>(component), 0);
    shell.owner = index;
    // Remembers where the mobile stood, so a shell that spawns later can be shifted if the mobile
    // has moved by then.
    shell.launch_actor_pos = actor.pos;
    shell.vehicle = actor.vehicle;
    // Without a group of its own, each component forms one, numbered by its place in the emission.
    shell.sound_group = entry.sound_group.value_or(static_cast<int64_t>(component));
    shell.sound = entry.sound;
    shell.pose_start_at = entry.pose_start_at;
    // Keeps the exact units, since the px/s velocity is rounded; seeding uses them as long as the
    // two still agree.
    shell.launch_velocity_fp = velocity;
    classic_flight::prepare(shell, entry);
    if (dodav_flight::active(shell)) dodav_flight::prepare(shell, entry, theta);
    shell_preparation::prepare(shell, actor);
    shells.push_back(std::move(shell));
  }
  return shells;
}

std::vector<ShellState> Match::shot_shells(int64_t index, double angle, double power, int64_t weapon) const {
  std::vector<ShellState> shells = projectile_parameters(index, angle, power, weapon);
  const std::string& item = actors[static_cast<size_t>(index)].turn_item;
  // With no item, or an id outside the table, the shells go out unchanged.
  if (!items::has_id(item)) return shells;
  return item_effects::modify_shells(*this, index, angle, power, weapon, items::definition(item), std::move(shells));
}

bool Match::can_use_special(int64_t index) const {
  const ActorState& actor = actors[static_cast<size_t>(index)];
  // The special shot needs its lock run down and no item used this turn.
  return actor.ss_lock <= 0 && actor.turn_item.empty();
}

// Gives at most one notice, for the shells of volley 1, or none if the shot has no such shell. Its
// time is the earliest among them, with the pose start used in place of the spawn time where one
// is set.
std::vector<VolleyNotice> Match::second_volley(const std::vector<ShellState>& shells) {
  const auto first = std::find_if(shells.begin(), shells.end(), [](const ShellState& s) { return s.volley == 1; });
  if (first == shells.end()) return {};
  double time = std::numeric_limits<double>::infinity();
  for (const ShellState& s : shells) {
    if (s.volley == 1) time = std::min(time, s.pose_start_at.value_or(s.spawn_at));
  }
  return {VolleyNotice{time, first->weapon}};
}

// ---- Firing ---------------------------------------------------------------------------------

bool Match::fire(double angle, double power, int64_t weapon) {
  // The refusals come before the first write, so a rejected shot leaves the match as it was.
  if (phase != PHASE_AIM || active < 0 || static_cast<size_t>(active) >= actors.size()) return false;
  ActorState& shooter = actors[static_cast<size_t>(active)];
  if (shooter.jewel_waiting) return false;
  if (weapon < 0 || weapon >= mobiles::weapon_count(shooter.vehicle)) return false;
  const bool special = mobiles::is_special(shooter.vehicle, weapon);
  if (special && !can_use_special(active)) return false;

  // Set before the shells are built and launched: launching and seeding read shot_actor.
  shot_weapon = weapon;
  shot_actor = active;
  // Taken while the phase is still aiming, before the state changes below.
  shot_elapsed = turn_table::elapsed_seconds(*this);
  // Added after the lock test above, so this shot is allowed and the next special one has to wait.
  if (special) shooter.ss_lock += mobiles::SS_LOCK;
  const Vec2 limits = aim_limits(active, weapon);
  angle = std::max(static_cast<double>(limits.x), std::min(static_cast<double>(limits.y), angle));
  power = std::max(minimum_power(active), std::min(combat::MAX_POWER, power));
  // Stores the clamped angle and power, that is, the shot as flown and not as asked for.
  last_shots[static_cast<size_t>(active)] = ShotChoice{angle, power, weapon};
  projectiles = shot_shells(active, angle, power, weapon);
  // Ids are handed out here and not in the const builder, so shells built without firing use up
  // none.
  for (ShellState& shell : projectiles) shell.id = shell_ids.take();
  shot_gold = gold_tracker::begin(*this, angle, power, weapon);
  volleys = second_volley(projectiles);
  phase = std::string(PHASE_FLIGHT);
  // The clocks restart with the shot, so spawn and volley times count from the moment of firing.
  accumulator = 0.0;
  flight_elapsed = 0.0;
  projectile_accumulator = 0.0;
  events.push_back(match_event::make("fire", {{"actor", active},
                                              {"vehicle", shooter.vehicle},
                                              {"weapon", weapon},
                                              {"item", shooter.turn_item}}));
  for (size_t i = 0; i < projectiles.size(); ++i) {
    // Shells due at once launch here, after the fire event; later ones wait for step_shell to
    // reach their spawn time.
    if (projectiles[i].spawn_at <= 0.0) launch_projectile(projectiles[i]);
  }
  return true;
}

// ---- Flight ---------------------------------------------------------------------------------

void Match::launch_projectile(ShellState& shell) {
  if (shell.launch_actor_pos) {
    const int64_t owner = shell.owner.value_or(shot_actor);
    // If the mobile went from x 100 to x 90 after the shells were built, everything positional on
    // the shell moves by -10, trail included, so the path still starts at the muzzle.
    const Vec2 offset = actors[static_cast<size_t>(owner)].pos - *shell.launch_actor_pos;
    if (offset != Vec2{}) {
      shell.pos += offset;
      shell.hit_pos += offset;
      shell.previous_draw_pos += offset;
      shell.previous_hit_pos += offset;
      for (Vec2& point : shell.trail) point += offset;
      if (shell.fp_ready) shell.fp_pos = Physics::position_fp(shell.pos);
    }
    // Cleared so that the shift is applied once.
    shell.launch_actor_pos.reset();
  }
  shell.launched = true;
  seed_projectile(shell);
  // A child keeps the mark it was created with; other shells take the state at their own launch,
  // so shells of one shot may differ.
  if (!shell.child) shell.orvath = orvath_in_force(*this);
  // The state above is set with or without display events; what follows is the notice alone.
  if (!display_events) return;
  events.push_back(match_event::make("projectile_launch", {{"actor", shooter_of(*this, shell)},
                                                           {"vehicle", vehicle_of(*this, shell)},
                                                           {"weapon", shell.weapon},
                                                           {"time", shell.spawn_at},
                                                           {"beacon", shell.beacon},
                                                           {"child", shell.child},
                                                           {"sound", shell.sound},
                                                           {"sound_group", shell.sound_group},
                                                           {"volley", shell.volley}}));
}

void Match::seed_projectile(ShellState& shell) {
  // Seeding happens once. A second pass would throw away the fixed-point position and velocity
  // reached in flight.
  if (shell.fp_ready) return;
  const double force = round_half_away(static_cast<double>(wind.length()) * shell.wind_scale);
  // The sign is turned because y grows downward: a wind of (0, -5) blows up the screen and gives
  // 90 degrees. A force that rounds to 0 takes heading 0.
  const double heading = force > 0.0 ? round_half_away(-std::atan2(static_cast<double>(wind.y),
                                                                   static_cast<double>(wind.x)) *
                                                       180.0 / std::numbers::pi)
                                     : 0.0;
  // Gravity comes from the firing mobile, even when the shell names another vehicle.
  const int64_t g = mobiles::gravity_native(actors[static_cast<size_t>(shot_actor)].vehicle);
  Vec2i velocity = Physics::velocity_fp(shell.velocity);
  // The exact launch units are valid just while the velocity still matches them. If an item or a
  // split has changed the velocity, the comparison fails and the units are derived from the new
  // value.
  if (shell.launch_velocity_fp && fp_to_pixels_per_second(*shell.launch_velocity_fp) == shell.velocity) {
    velocity = *shell.launch_velocity_fp;
  }
  Physics::seed(shell, Physics::position_fp(shell.pos), velocity,
                Physics::acceleration_fp(g, static_cast<int64_t>(force), static_cast<int64_t>(heading)));
  shell.launch_speed = static_cast<double>(shell.velocity.length());
  // The mobiles' own flight state starts from the seeded values, so these calls must follow
  // Physics::seed.
  if (shell.rurada) rurada_flight::seed(shell);
  const int64_t kind = zuva_flight::kind_of(shell);
  if (kind != 0) zuva_flight::begin(shell, kind);
}

void Match::advance_projectiles(double delta) {
  projectile_accumulator += delta;
  // Runs whole steps and keeps the rest: a delta of two and a half steps runs two ticks and leaves
  // half a step. The tolerance stops rounding from delaying a tick by a frame. The phase is tested
  // each round, since a tick may end the flight.
  while (projectile_accumulator + EPSILON >= STEP && phase == PHASE_FLIGHT) {
    projectile_accumulator = std::max(0.0, projectile_accumulator - STEP);
    advance_projectile_tick(STEP);
  }
}

// One fixed tick. Mines, satellites, ions, Orvath and battle effects move before the shells;
// Rorurizuz's strikes, the settling of mobiles and the jewels follow them. The end tests come
// last, when the lists are final for this tick.
void Match::advance_projectile_tick(double delta) {
  spark_tick += 1;
  classic_flight::crawl_mines(*this, delta);
  zoraz_effect::step_satellites(*this);
  davara_effect::step_ions(*this);
  razaz_effect::step_orvath(*this);
  advance_battle_effects();
  stamp_tilt();
  // Advanced before the shells are stepped, as they compare their spawn time with it.
  flight_elapsed += delta;
  // The notice is removed when due even without display events, so it cannot come up again.
  if (!volleys.empty() && flight_elapsed + EPSILON >= volleys.front().time) {
    const ActorState& shooter = actors[static_cast<size_t>(shot_actor)];
    if (display_events) {
      events.push_back(match_event::make(
          "volley", {{"actor", shot_actor}, {"vehicle", shooter.vehicle}, {"weapon", volleys.front().weapon}}));
    }
    volleys.erase(volleys.begin());
  }
  // Going backwards, removing the current shell shifts just those already stepped, and shells
  // appended at the end wait for the next tick. The bound is tested again because a step may
  // shorten the list.
  for (size_t i = projectiles.size(); i-- > 0;) {
    if (i >= projectiles.size()) continue;
    ShellSlot slot(*this, i);
    slot.finish(step_shell(*this, slot, delta));
  }
  rorurizuz_combat::resolve(*this);
  settle_actors();
  step_jewels(delta);
  // Returns at once, so a match finished by score is not set back to the settle phase below.
  if (mode == match_mode::JEWEL && check_end()) return;
  // The flight ends when no shell, no battle effect and no crawling mine of the shooter is left.
  if (projectiles.empty() && battle_effects.empty() && !crawling_mine_of(*this, shot_actor)) {
    phase = std::string(PHASE_SETTLE);
    resolve_wait = RESOLVE_WAIT;
  }
}

void Match::advance_battle_effects() {
  SteppedOwners zoraz_owners;
  SteppedOwners davara_owners;
  std::vector<size_t> finished;
  // The count is fixed before the loop, so effects added by a step start with the next tick.
  const size_t count = battle_effects.size();
  enum class Kind { zoraz, davara, kuzo_crystal, razaz, other };
  for (size_t i = 0; i < count && i < battle_effects.size(); ++i) {
    BattleEffect& effect = battle_effects[i];
    // Read before the step, which may move the list.
    const std::string_view name = effect.kind;
    const Kind kind = name == "zoraz"          ? Kind::zoraz
                      : name == "davara"       ? Kind::davara
                      : name == "kuzo_crystal" ? Kind::kuzo_crystal
                      : name == "razaz"        ? Kind::razaz
                                               : Kind::other;
    const int64_t owner = effect.owner;
    // Effects of a kind with no branch below stay false and are removed at the end of this pass.
    bool alive = false;
    if (kind == Kind::zoraz) {
      // One effect per owner is stepped each tick, the first in the list. The skipped ones stay
      // alive and move up once it is finished.
      if (!zoraz_owners.first(owner)) continue;
      alive = zoraz_effect::step(effect, *this);
    } else if (kind == Kind::davara) {
      if (!davara_owners.first(owner)) continue;
      alive = davara_effect::step(effect, *this);
    } else if (kind == Kind::kuzo_crystal) {
      const size_t event_start = events.size();
      alive = kuzo_effect::step(effect, *this);
      // Looked up again by index, because the step may have moved the list and left effect
      // dangling.
      const BattleEffect& stepped = battle_effects[i];
      collect_gold_damage(event_start, stepped.pos, stepped.projectile ? &*stepped.projectile : nullptr);
    } else if (kind == Kind::razaz) {
      alive = razaz_effect::tick(*this, effect);
    }
    if (!alive) finished.push_back(i);
  }
  // Erased from the highest index down, so the lower ones stay right: for 1 and 3, number 3 goes
  // first.
  for (auto it = finished.rbegin(); it != finished.rend(); ++it) {
    if (*it < battle_effects.size()) battle_effects.erase(battle_effects.begin() + static_cast<std::ptrdiff_t>(*it));
  }
  // Marked mines go off after the effects have been stepped. The loop runs backwards and tests the
  // bound again, since a detonation may shorten the list.
  for (size_t i = mines.size(); i-- > 0;) {
    if (i < mines.size() && mines[i].kuzo_detonate) classic_flight::detonate_mine(*this, i);
  }
}

// ---- Impacts --------------------------------------------------------------------------------

void Match::explode(engine::Vec2 position, int64_t collided_actor, const ShellState* projectile) {
  ShellState none;
  const bool has_shell = projectile != nullptr;
  if (!has_shell) {
    // Without a shell, a blank record carries the weapon of the current shot, so the code below
    // can read a shell in either case; has_shell keeps the difference.
    none.weapon = shot_weapon;
    projectile = &none;
  }
  const ShellState& shell = *projectile;
  const int64_t vehicle = vehicle_of(*this, shell);
  if (vehicle == RORURIZUZ && !shell.beacon) {
    rorurizuz_combat::impact(*this, shell, position);
    return;
  }
  if (shell.flight == std::string_view("razaz")) {
    const size_t event_start = events.size();
    // A copy, as the impact takes a record it may change and the caller's is const. The actions
    // then run on the copy, and are skipped when the impact returns false.
    ShellState struck = shell;
    if (razaz_effect::impact(*this, struck, position)) explode_actions(position, &struck, event_start);
    return;
  }
  if (davara_effect::guide(shell)) {
    const size_t event_start = events.size();
    // The effect carries the attack on from here. While it is in the list the flight phase stays
    // open, even with no shells left.
    battle_effects.push_back(davara_effect::begin(*this, shell, position));
    explode_actions(position, &shell, event_start);
    return;
  }
  if (zoraz_effect::guide(shell)) {
    const size_t event_start = events.size();
    BattleEffect effect = zoraz_effect::begin(*this, shell, position);
    // The shell's own marks set off their strikes in the actions just below, so the effect starts
    // without them and does not repeat them.
    effect.electric = false;
    effect.orvath = false;
    battle_effects.push_back(std::move(effect));
    explode_actions(position, &shell, event_start);
    return;
  }
  if (shell.flight == std::string_view("mine") && !shell.beacon) {
    const size_t event_start = events.size();
    // The shell turns into a mine without crater or blast; the actions still run at the landing
    // point.
    classic_flight::plant_mine(*this, shell, position);
    explode_actions(position, &shell, event_start);
    return;
  }
  ordinary_impact(*this, position, collided_actor, shell, has_shell);
}

void Match::explode_actions(engine::Vec2 position, const ShellState* projectile, size_t event_start) {
  // Natively attached shells have had their weather at the impact, so a strike here would count it
  // twice. The gold is collected for all of them.
  if (projectile && !natively_attached(*this, *projectile)) {
    if (projectile->orvath) orvath_strike(position);
    if (projectile->electric) rorurizuz_strike(position);
  }
  collect_gold_damage(event_start, position, projectile);
}

int64_t Match::blast(engine::Vec2 position, double radius, double damage, double emp, double attack,
                     int64_t shooter, int64_t attack_flags) {
  const bool has_shooter = shooter >= 0 && static_cast<size_t>(shooter) < actors.size();
  // A negative value asks for the flags of the shooter's mobile and the current weapon. With no
  // valid shooter they are 0; a value of 0 or more is used as given.
  if (attack_flags < 0) {
    attack_flags = has_shooter ? gelo_effects::attack_mask(actors[static_cast<size_t>(shooter)].vehicle, shot_weapon) : 0;
  }
  jewel_combat::bridge(*this, position, radius, damage, shooter, attack);
  return damage::blast(actors, events, position, radius, damage, emp, attack, static_cast<int>(shooter),
                       attack_flags);
}

int64_t Match::deal_damage(int64_t index, int64_t amount, std::string_view kind) {
  return damage::deal_damage(actors, events, static_cast<int>(index), amount, kind);
}

void Match::land_beacon(engine::Vec2 position, engine::Vec2 previous, const ShellState& projectile) {
  // The weather strikes come first and may bring down the shooter itself, which is why its hit
  // points are tested after this call.
  explode_actions(position, &projectile, events.size());
  const int64_t index = shooter_of(*this, projectile);
  ActorState& shooter = actors[static_cast<size_t>(index)];
  if (shooter.hp <= 0) return;
  const double width = static_cast<double>(terrain->world_size().x);
  // Uses the point before the contact, kept WORLD_MARGIN inside both edges, so the mobile does not
  // arrive inside the wall or slope that stopped the beacon.
  const double x = std::clamp(static_cast<double>(previous.x), WORLD_MARGIN, width - WORLD_MARGIN);
  // The search for ground starts at the beacon's last height, or at 0 if it was above the top.
  const double floor = terrain->surface_at(x, std::max(0.0, static_cast<double>(previous.y)));
  const Vec2 from = shooter.pos;
  // The position lies above the surface by the mobile's stance, so that much is taken off the
  // floor's y.
  shooter.pos = {static_cast<float>(x), static_cast<float>(floor - stance_of(index))};
  events.push_back(match_event::make(
      "teleport", {{"actor", index}, {"from", from}, {"to", shooter.pos}, {"position", position}}));
  // A column without ground still takes the mobile, and the teleport event goes out before the
  // fall is handled.
  if (terrain->is_void(floor)) kill_by_fall(index);
}
