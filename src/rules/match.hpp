#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/rng.hpp"
#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/actor_state.hpp"
#include "rules/battle_effect.hpp"
#include "rules/forecast_entry.hpp"
#include "rules/jewel_state.hpp"
#include "rules/match_event.hpp"
#include "rules/mine_record.hpp"
#include "rules/mobile_definition.hpp"
#include "rules/native_data.hpp"
#include "rules/roza_weather.hpp"
#include "rules/satellite_record.hpp"
#include "rules/shell_ids.hpp"
#include "rules/shell_state.hpp"
#include "rules/shot_choice.hpp"
#include "rules/shot_gold.hpp"
#include "rules/shot_prediction.hpp"
#include "rules/weapon_rules.hpp"

struct AimSearchPlan;
struct TurnOrderEntry;
class Terrain;

// A pending notice of a shot's second volley: seconds after the shot, and its weapon.
struct VolleyNotice {
  double time = 0.0;
  int64_t weapon = 0;
  bool operator==(const VolleyNotice&) const = default;
};

// The model of one one-against-one match, without drawing. The main node keeps one for the
// program's life, calls `start` for every match, `tick` every frame with the (capped) frame
// time, and then hands out and empties `events`. Every rule of the simulation reads and writes
// the public fields; all of them advance in whole 0.05 s steps, so one seed and one set of
// inputs always replay the same match. A flight snapshot is a second Match filled from this one.
//
// The operations are grouped by the rule that owns them; their bodies live in match.cpp
// (turn cycle, walking, falls, end), match_shot.cpp (firing, flight, explosions),
// match_weather.cpp (the weather's set-up, turn step and strikes) and the files of the later
// rules.
class Match final {
 public:
  static constexpr int64_t PLAYER = 0;
  static constexpr int64_t CPU = 1;
  static constexpr std::string_view PHASE_MENU = "menu";
  static constexpr std::string_view PHASE_AIM = "aim";
  static constexpr std::string_view PHASE_MINES = "mines";
  static constexpr std::string_view PHASE_FLIGHT = "flight";
  static constexpr std::string_view PHASE_SETTLE = "settle";
  static constexpr std::string_view PHASE_FINISHED = "finished";
  static constexpr double TURN_TIME = 30.0;           // seconds of aiming per turn
  static constexpr int64_t RANDOM_OPENING = -1;       // `opening` value asking for a coin flip
  static constexpr double WORLD_MARGIN = 24.0;        // px kept free at each side of the world
  static constexpr double RESOLVE_WAIT = 0.55;        // seconds of the settle wait
  static constexpr double TIME_EPSILON = 0.0000001;   // tolerance of summed time against a step
  static constexpr double STEP = 0.05;                // seconds of one simulation step
  static constexpr int64_t SPECIAL_WEAPON = 2;
  static constexpr double WALK_SPEED = 60.0;          // px per second for one held control
  static constexpr double WALK_STEP = 2.0;            // longest walking step, px
  static constexpr double WALK_CLIMB = 12.0;          // highest climb of one walking step, px
  static constexpr double WALK_CLEARANCE = 60.0;      // closest a walk may come to the other mobile
  static constexpr double FALL_INITIAL_SPEED = 3.0;   // px per fall step at the start of a fall
  static constexpr double FALL_SPEED_STEP = 0.15;     // added to the fall speed after every step
  static constexpr double FALL_WIND_DIVISOR = 45.0;   // wind x / this = drift per fall step
  static constexpr std::array<int64_t, 16> PLAYABLE_VEHICLES = {1, 2,  3,  4,  5,  6,  7,  8,
                                                                9, 10, 11, 12, 13, 14, 15, 16};
  static constexpr std::array<int64_t, 10> PROCEDURAL_WEATHER = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
  static constexpr std::array<int64_t, 10> ALL_WEATHER = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

  Match();
  ~Match();
  Match(const Match&) = delete;
  Match& operator=(const Match&) = delete;
  Match(Match&&) noexcept;
  Match& operator=(Match&&) noexcept;

  // ---- State (initial values as on a fresh object) ----
  std::string mode = "solo";                    // "solo" or "jewel"
  std::optional<JewelState> jewel_state;        // jewel mode state; none in solo mode
  std::unique_ptr<Terrain> terrain;             // collision masks, craters, world size
  std::vector<ActorState> actors;               // [PLAYER, CPU]
  std::vector<ShellState> projectiles;          // the current shot's shells
  std::vector<MineRecord> mines;                // planted mines
  std::vector<BattleEffect> battle_effects;     // effects stepped during flight
  std::map<int64_t, SatelliteRecord> satellites;  // owner index -> satellite or Ion
  std::vector<MatchEvent> events;               // since the main node last emptied the list
  // False while a prediction flies: the events only the battle's display reads (spark sweeps and
  // samples, shell launches, volleys, weather hits and bolts) are then not built, and an
  // explosion carries only where it burst and whom it struck. No rule reads more.
  bool display_events = true;
  engine::Rng rng;                              // spawns, opening coin flip, computer opponent
  int64_t active = 0;                           // whose turn it is
  std::string phase = std::string(PHASE_MENU);
  engine::Vec2 wind;                            // length = force, direction on screen (y down)
  RozaWeather weather;                          // forecast, columns, wind and Orvath
  double clock = 0.0;                           // ready time of the acting mobile, delay units
  double turn_time = TURN_TIME;                 // aiming seconds left this turn
  double movement_left = 90.0;                  // px the active mobile may still walk
  int64_t difficulty = 1;                       // computer difficulty 0..2
  int64_t winner = -1;                          // -1 while running and for a draw
  int64_t total_turns = 0;                      // turns begun, both sides
  double accumulator = 0.0;                     // frame time not yet spent in steps
  double projectile_accumulator = 0.0;          // time not yet spent by advance_projectiles
  int64_t spark_tick = 0;                       // steps since start, idle and flight
  int64_t shot_actor = 0;                       // kept across starts until the first shot
  int64_t shot_weapon = 0;
  int64_t shot_elapsed = 0;                     // whole aiming seconds charged to the shot
  bool cpu_thinking = false;                    // the computer's aim search runs
  double resolve_wait = 0.0;                    // seconds left of the settle wait
  double flight_elapsed = 0.0;                  // seconds since the shot, in steps
  std::vector<VolleyNotice> volleys;            // pending second-volley notice
  std::array<std::optional<ShotChoice>, 2> last_shots;  // empty before a mobile's first shot
  std::string map_id;                           // "" on procedural ground
  std::optional<ShotGold> shot_gold;            // the current shot's gold record; empty between shots
  ShellIds shell_ids;                           // numbers the shells of every shot

  // The seed the generator was given at `start` (or chose itself): read by the weather, Orvath
  // and the jewels, never the generator's running state.
  uint64_t match_seed() const { return rng.get_seed(); }

  // ---- Class-wide ----
  // Loads the catalogs and tables every match reads; once, on the main thread, before any
  // match starts (start calls it too). Later calls repeat the first answer. False when a
  // required table is missing or broken (already logged with its path): the program must stop.
  static bool static_setup();
  // Vehicle id -> catalog row, for the turn costs, the HUD and the main node.
  static const std::map<int64_t, MobileDefinition>& VEHICLES();
  // The packaged native weather stage record (loaded, never used); null when not packaged.
  static const engine::Value& NATIVE_STAGE();
  // The id when the mobile catalog knows it, else 2.
  static int64_t normalize_vehicle(int64_t vehicle);
  static int64_t other(int64_t index) { return 1 - index; }

  // ---- Start and the turn cycle ----
  // Sets up a match and begins its first turn. seed_value < 0 seeds at random; map "" or an
  // unloadable map plays on procedural ground; mask is the terrain to use (a new one when null);
  // spawn_override with two or more points gives the player's and the computer's spawns.
  // Answers false, and starts nothing, when the physics tables or catalogs failed to load.
  bool start(int64_t vehicle, int64_t cpu_difficulty = 1, int64_t seed_value = -1,
             std::string_view map = "davidi_town_a", std::string_view weather_mode = "original",
             std::unique_ptr<Terrain> mask = nullptr, const std::vector<std::string>& loadout = {},
             const engine::List& attributes_by_actor = {},
             const engine::List& gear_bonuses_by_actor = {}, int64_t opening = PLAYER,
             int64_t cpu_vehicle = -1, const std::vector<engine::Vec2>& spawn_override = {},
             std::string_view match_mode = "solo");
  void begin_turn();
  // The per-frame driver; delta is the frame time in seconds.
  void tick(double delta);
  // One step outside flight (delta is always STEP).
  void advance_idle_tick(double delta);
  // The walking allowance of the active mobile per turn, px.
  double movement_budget() const;
  // Walks the active mobile; direction in -2..+2 scales the speed, delta is the frame time.
  void move_actor(double direction, double delta);
  // Pixels from the mobile's position down to its feet.
  double stance_of(int64_t index) const;
  // The mobile's tilt in radians from the ground under it, positive clockwise on screen.
  double body_rotation(int64_t index) const;
  void stamp_tilt();
  // The match's part of a weather change: the wind, then a "weather" event.
  void apply_weather(const ForecastEntry& entry);

  // ---- Turn order (forwarded to turn_table) ----
  void schedule(int64_t index, double delay);
  void pass_turn();
  std::vector<TurnOrderEntry> current_order() const;
  std::vector<TurnOrderEntry> initiative_preview(int64_t weapon) const;

  // ---- Falls, settling and the end ----
  // Lands or drops every living mobile, then stamps the tilt of both.
  void settle_actors();
  // Walks a fall of `drop` px for mobile `index` and writes only its new x.
  void drift_fall(int64_t index, double drop);
  // The mobile is lost by falling (knocked out instead in jewel mode).
  void kill_by_fall(int64_t index);
  // True when the match is over; the first true sets `winner`, the finished phase and emits
  // one "finished".
  bool check_end();
  // A knocked-out mobile's return column in jewel mode.
  bool choose_respawn(int64_t index, double x);

  // ---- Firing (shot rules) ----
  bool fire(double angle, double power, int64_t weapon);
  static std::vector<VolleyNotice> second_volley(const std::vector<ShellState>& shells);
  WeaponRules weapon_rules(int64_t index, int64_t weapon) const;
  engine::Vec2 aim_limits(int64_t index, int64_t weapon = 0) const;
  double minimum_power(int64_t index) const;
  engine::Vec2i shot_velocity_fp(int64_t index, double angle, double power, int64_t weapon,
                                 double angle_offset = 0.0, double power_offset = 0.0,
                                 int64_t native_offset = 0) const;
  engine::Vec2 shot_velocity(int64_t index, double angle, double power, int64_t weapon,
                             double angle_offset = 0.0, double power_offset = 0.0,
                             int64_t native_offset = 0) const;
  std::vector<ShellState> projectile_parameters(int64_t index, double angle, double power,
                                                int64_t weapon) const;
  std::vector<ShellState> shot_shells(int64_t index, double angle, double power,
                                      int64_t weapon) const;
  engine::Vec2 cannon_pivot(int64_t index) const;
  engine::Vec2 muzzle(int64_t index, double angle, int64_t weapon = 0) const;
  bool can_use_special(int64_t index) const;

  // ---- Flight (shot rules) ----
  void launch_projectile(ShellState& shell);
  void seed_projectile(ShellState& shell);
  void advance_projectiles(double delta);
  void advance_projectile_tick(double delta);
  void advance_battle_effects();

  // ---- Impacts (shot rules) ----
  void explode(engine::Vec2 position, int64_t collided_actor = -1,
               const ShellState* projectile = nullptr);
  void explode_actions(engine::Vec2 position, const ShellState* projectile, size_t event_start);
  int64_t blast(engine::Vec2 position, double radius, double damage, double emp = 0.0,
               double attack = 0.0, int64_t shooter = -1, int64_t attack_flags = -1);
  int64_t deal_damage(int64_t index, int64_t damage, std::string_view kind = "");
  void land_beacon(engine::Vec2 position, engine::Vec2 previous, const ShellState& projectile);
  void detonate_vovo_mines(engine::Vec2i impact, const ShellState& projectile,
                           const NativeData& native);
  // Gelo's native blast and its raising of the per-type bonuses (defined with gelo_effects).
  void gelo_impact(ShellState& shell, engine::Vec2i impact, const NativeData& native);
  void orvath_strike(engine::Vec2 impact);
  void rorurizuz_strike(engine::Vec2 impact);
  void apply_weather_contact(ShellState& projectile);
  void advance_zuva(ShellState& shell, size_t index, double travel);

  // ---- Items and weather locks (item rules) ----
  // Whether mobile `index` may use the item in `slot` now: while aiming on its own turn, alive
  // and in play, outside the eclipse, with an unused slot of its bar and no item yet this turn.
  bool can_use_item(int64_t index, int64_t slot) const;
  // The active mobile uses the item in `slot`: its delay is charged at once, its instant effect
  // happens and an "item" event is appended. False, changing nothing, when it may not.
  bool use_item(int64_t slot);
  // True while the weather in force is the eclipse ("ignorance").
  bool items_locked() const;

  // ---- Jewels, gold, prediction, computer opponent (their own rules) ----
  // In jewel mode: the jewels' whole steps for delta, under the match's wind, and their events
  // appended to the match's.
  void step_jewels(double delta);
  // Gold of the shot in play (gold_tracker): the damage events since event_start, the shot's
  // closing credit, and the player's reward for the match.
  void collect_gold_damage(size_t event_start, engine::Vec2 impact, const ShellState* projectile);
  void finish_gold_shot();
  int64_t player_gold_reward() const;
  // Flies the shot of mobile `index` on a flight snapshot of this match, which stays as it was.
  ShotPrediction predict_shot(int64_t index, double angle, double power, int64_t weapon) const;
  // The computer's turn: choose the weapon and take the snapshot (main thread), search it
  // (worker task, touching only the plan), spoil the best shot by the difficulty (main thread).
  AimSearchPlan begin_cpu_plan();
  static void search_cpu_plan(AimSearchPlan& plan);
  ShotChoice finish_cpu_plan(AimSearchPlan& plan);

  // ---- Flight state (flight snapshots) ----
  // Copies from source every field a flight snapshot takes from its match, deeply, except the
  // terrain. This is the one list of the state a flight reads and writes: a rule that adds
  // such state to the match adds it here.
  void copy_flight_fields(const Match& source);
  // This match back to the state of `Match()` followed by copy_flight_fields(source), keeping
  // its terrain and the memory its lists hold: every field outside that list is set to a fresh
  // match's value. A field added to the match is added here too.
  void refill_flight_state(const Match& source);

 private:
  // One ground probe of a mobile, kept while the masks (by their stamp) and what else the probe
  // reads stay the same; a stamp of 0 is never drawn, so a new record matches nothing.
  struct GroundMemo {
    uint64_t stamp = 0;
    float x = 0.0f, y = 0.0f;
    int64_t vehicle = 0;
    double value = 0.0;
    bool matches(uint64_t mask_stamp, const ActorState& actor) const {
      return stamp == mask_stamp && x == actor.pos.x && y == actor.pos.y && vehicle == actor.vehicle;
    }
  };
  // The tilt (stamp_tilt) and the settling floor (settle_actors) of each mobile.
  std::array<GroundMemo, 2> tilt_memo_{};
  std::array<GroundMemo, 2> floor_memo_{};
  double remembered(std::array<GroundMemo, 2>& memo, size_t index, double (Match::*probe)(size_t) const);
  double tilt_probe(size_t index) const { return ground_rotation(static_cast<int64_t>(index)); }
  // body_rotation measured on the ground, keeping nothing.
  double ground_rotation(int64_t index) const;
  // What every shell of one shot shares, measured once per shot: the aim limits and the tilt.
  struct ShotFrame {
    engine::Vec2 limits;
    double rotation = 0.0;
  };
  ShotFrame shot_frame(int64_t index, int64_t weapon) const { return {aim_limits(index, weapon), body_rotation(index)}; }
  engine::Vec2i framed_velocity_fp(int64_t index, const ShotFrame& frame, double angle, double power,
                                   double angle_offset, double power_offset, int64_t native_offset) const;
  engine::Vec2 framed_muzzle(int64_t index, const ShotFrame& frame, double angle) const;
  engine::Vec2 framed_pivot(int64_t index, double rotation) const;
  double floor_probe(size_t index) const;
  // Everything settle_actors and stamp_tilt read of the match, bit for bit: the masks (by their
  // stamp) and, per mobile, position, tilt, vehicle, life and whether it waits. Only a match of
  // at most two mobiles has one (`valid`).
  struct GroundKey {
    uint64_t stamp = 0;
    const Terrain* terrain = nullptr;
    std::array<std::array<uint64_t, 5>, 2> actors{};
    bool valid = false;
    bool same_but_tilt(const GroundKey& other) const;
  };
  GroundKey ground_key() const;
  // The key after the last stamp_tilt, and after the last settle that moved no mobile but by
  // its tilt: a call that finds the match at its key would write what the match already holds.
  GroundKey tilted_{};
  GroundKey settled_{};

  void choose_map_spawns(const std::vector<engine::Vec2>& spawn_override,
                         std::array<engine::Vec2, 2>& spawns);
  void build_actors(int64_t vehicle, int64_t cpu_vehicle, const std::vector<std::string>& loadout,
                    const engine::List& attributes_by_actor,
                    const engine::List& gear_bonuses_by_actor,
                    const std::array<engine::Vec2, 2>& spawns);
  void reset_match_state(int64_t cpu_difficulty);
  void setup_weather(std::string_view weather_mode);
  void weather_turn_step();
  bool any_queued_vovo_mine() const;
  bool any_hp_lost() const;
  // Runs the whole idle steps of a frame; true when the frame ends there.
  bool run_idle_steps(double delta);
  void tick_aim(double delta);
  void tick_flight(double delta);
  void tick_settle(double delta);
  bool blocks_walk(double from_x, double to_x) const;
  // One walking step of the active mobile; false when walking stops.
  bool walk_step(double dx);
};
