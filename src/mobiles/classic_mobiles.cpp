/*
 * Builds the definitions of the classic mobiles from two sources: a table row with the body's
 * numbers, and a function per mobile that composes its three weapons. body() joins the two by id,
 * adds the values all of them share and derives a few others from the row, and definitions() then
 * corrects two mobiles afterwards. A weapon starts as a plain shot and is wrapped with a flight
 * text and a list of shells where it needs them. emission() later turns such a weapon into the
 * entries to fire. Nothing is cached, so each call builds new values.
 */
#include "mobiles/classic_mobiles.hpp"

#include <array>
#include <initializer_list>
#include <numbers>
#include <string>

#include "mobiles/vadir_combat.hpp"

namespace classic_mobiles {

namespace {

constexpr uint32_t CLASSIC_COLOR = 0xf2d48a;
constexpr double OFFSET_STANCE = 23.0;  // mobiles standing this high carry their box 10 px lower

// Limits of the aim in degrees. A row has one pair per weapon, in the order shot 1, shot 2, SS.
struct Aim {
  float low;
  float high;
};

// One classic mobile's body; its weapons come from `weapons_of`.
struct BodyRow {
  int64_t id;
  const char* name;
  const char* kind;
  int64_t hp;
  int64_t shield;
  int64_t shield_regen;
  // The weight of the time spent in a turn: 12 for Rorero, 10 for the others.
  int64_t time_delay;
  // Also decides regeneration and protection, see body().
  bool bionic;
  engine::Vec2 box;
  // Compared with OFFSET_STANCE to place the box. Only Vovo, at 20, stays below it.
  double stance;
  double beacon_delay;
  bool smoke;
  std::array<Aim, 3> aim;
  // Portuguese text that repeats numbers of its row, such as life and shield, so a change to those
  // must be made here too.
  const char* summary;
  bool rear;
};

// The size must equal the number of rows. A larger one would fill up with zeroed rows of id 0, and
// definitions() would make a mobile of them.
constexpr std::array<BodyRow, 13> BODIES{{
    {4, "Vadir", "vadir", 1000, 0, 0, 10, false, {30, 40}, 25.0, 0.1, true,
     {{{10, 55}, {10, 50}, {10, 50}}}, "1000 de vida · SS abre no ar.", false},
    {5, "Dodav", "dodav", 1050, 0, 0, 10, true, {40, 33}, 25.0, 0.7, false,
     {{{10, 50}, {10, 50}, {20, 40}}}, "1050 de vida · S2 em três componentes · SS com oito impactos.", false},
    {6, "Rurada", "rurada", 1000, 0, 0, 10, true, {40, 34}, 25.0, 0.0, false,
     {{{10, 90}, {10, 90}, {10, 90}}}, "1000 de vida · mira larga 10–90°.", false},
    {7, "Vovo", "vovo", 1050, 0, 0, 10, false, {30, 38}, 20.0, 0.7, true,
     {{{10, 50}, {10, 50}, {10, 50}}}, "1050 de vida · S2 e SS plantam mina.", false},
    {8, "Rorurizuz", "rorurizuz", 750, 300, 20, 10, false, {41, 30}, 23.0, 0.0, true,
     {{{18, 40}, {18, 40}, {23, 35}}}, "750 de vida · 300 de escudo · raio no impacto.", false},
    {9, "Kuzo", "kuzo", 700, 250, 30, 10, false, {40, 34}, 25.0, 0.0, false,
     {{{15, 55}, {15, 55}, {15, 55}}}, "700 de vida · 250 de escudo.", false},
    {10, "ZOraz", "zoraz", 750, 200, 30, 10, false, {40, 34}, 25.0, 0.0, false,
     {{{20, 60}, {20, 60}, {25, 55}}}, "750 de vida · 200 de escudo.", false},
    {11, "Gelo", "gelo", 1200, 0, 0, 10, true, {40, 33}, 25.0, 0.7, false,
     {{{20, 70}, {20, 70}, {30, 60}}}, "1200 de vida · S2 e SS aumentam a vulnerabilidade por tipo.", false},
    {12, "Rorero", "rorero", 960, 0, 0, 12, true, {38, 33}, 23.0, 0.0, false,
     {{{25, 50}, {25, 50}, {25, 50}}}, "960 de vida · o tempo gasto pesa 12.", false},
    {13, "Zuva", "zuva", 1000, 0, 0, 10, true, {28, 24}, 25.0, 0.0, false,
     {{{30, 60}, {30, 60}, {30, 60}}}, "1000 de vida · S2 e SS ricocheteiam.", false},
    {14, "Serpo", "serpo", 1000, 0, 0, 10, false, {40, 34}, 25.0, 0.0, false,
     {{{30, 60}, {30, 60}, {30, 60}}}, "1000 de vida · S2 em quatro · SS chama cinco dragões.", false},
    {15, "Davara", "davara", 1000, 0, 0, 10, false, {40, 34}, 25.0, 0.0, false,
     {{{10, 80}, {10, 80}, {10, 80}}}, "1000 de vida · Ion dispara leques de 3/5/8.", false},
    {16, "Razaz", "razaz", 1000, 0, 0, 10, false, {40, 34}, 25.0, 0.0, false,
     {{{10, 50}, {10, 50}, {10, 50}}}, "1000 de vida · atira pelas costas.", true},
}};

// The common base of the weapons: one shell and no flight text set. Damage or radius may be 0
// where the harm is done by something else, such as a planted mine or a child shell.
WeaponRules shot(const char* name, double damage, double radius, int64_t cost) {
  WeaponRules rules;
  rules.name = name;
  rules.damage = damage;
  rules.radius = radius;
  rules.cost = cost;
  rules.count = 1;
  rules.color = CLASSIC_COLOR;
  return rules;
}

// Takes and returns the rules by value, as with_shells does, so the calls can be nested around
// shot().
WeaponRules with_flight(WeaponRules rules, const char* flight) {
  rules.flight = flight;
  return rules;
}

// One entry per shell fired; the list's length sets how many a shot sends out.
WeaponRules with_shells(WeaponRules rules, std::vector<EmissionEntry> shells) {
  rules.shells = std::move(shells);
  return rules;
}

EmissionEntry at_spawn(double spawn) {
  EmissionEntry entry;
  entry.spawn = spawn;
  return entry;
}

EmissionEntry native(int64_t native_angle, int64_t native_power) {
  EmissionEntry entry;
  entry.native_angle = native_angle;
  entry.native_power = native_power;
  return entry;
}

std::vector<EmissionEntry> spawns(std::initializer_list<double> times) {
  std::vector<EmissionEntry> entries;
  for (const double t : times) entries.push_back(at_spawn(t));
  return entries;
}

// The SS opens in flight: from then on it deals 280 + 50 = 330, within a radius of 25 instead of
// 35.
std::vector<WeaponRules> vadir() {
  WeaponRules ss = with_flight(shot("SS", 280, 35, 1320), "open");
  ss.transform_at = 2.0;
  ss.extra_damage = 50;
  ss.extra_radius = 25.0;
  const WeaponRules t1 = shot("Tiro 1", static_cast<double>(vadir_combat::POWER),
                              static_cast<double>(vadir_combat::DIMENSION) * 0.5, 770);
  return {t1, shot("Tiro 2", 236, 28, 960), ss};
}

std::vector<WeaponRules> dodav() {
  std::vector<EmissionEntry> parts(3);
  // The three shells differ only in their component number, 0 to 2, by which the flight tells them
  // apart.
  for (int64_t c = 0; c < 3; ++c) parts[static_cast<size_t>(c)].dodav_component = c;
  return {shot("Tiro 1", 200, 35, 740), with_shells(with_flight(shot("Tiro 2", 150, 24, 890), "dodav_t2"), parts),
          with_flight(shot("SS", 256, 60, 1290), "dodav_ss")};
}

std::vector<WeaponRules> rurada() {
  WeaponRules t1 = with_shells(shot("Tiro 1", 254, 24, 730), spawns({0.4}));
  // Four shells, a tenth apart from 0.4 to 0.7.
  WeaponRules t2 = with_shells(shot("Tiro 2", 118, 21, 880), spawns({0.4, 0.5, 0.6, 0.7}));
  WeaponRules ss = with_shells(shot("SS", 350, 23, 1280), spawns({0.4}));
  for (WeaponRules* rules : {&t1, &t2, &ss}) rules->rurada = true;
  ss.rurada_ss = true;
  // Twice the SS's radius of 23; the two should change together.
  ss.rurada_diameter = 46;
  return {t1, t2, ss};
}

std::vector<WeaponRules> vovo() {
  std::vector<EmissionEntry> parts(3);
  for (int64_t c = 0; c < 3; ++c) parts[static_cast<size_t>(c)].vovo_component = c;
  WeaponRules t1 = with_shells(with_flight(shot("Tiro 1", 90, 27, 750), "vovo_orbit"), parts);
  // The mine shells themselves have no damage or radius. Those belong to the mine each one plants
  // and take effect in classic_flight::detonate_mine. Shot 2 plants two mines of 200 with opposite
  // power offsets, the SS a single one of 400.
  WeaponRules t2 = with_shells(with_flight(shot("Tiro 2", 0, 0, 900), "mine"), {native(0, 15), native(0, -15)});
  t2.mine_damage = 200;
  t2.mine_radius = 21.0;
  t2.skip_actors = true;
  WeaponRules ss = with_shells(with_flight(shot("SS", 0, 0, 1300), "mine"), {native(0, 15)});
  ss.mine_damage = 400;
  ss.mine_radius = 21.0;
  ss.mine_crawl = true;
  ss.skip_actors = true;
  return {t1, t2, ss};
}

WeaponRules bolts(WeaponRules rules, double bolt, double extra) {
  rules.bolt = bolt;
  rules.bolt_extra = extra;
  rules.bolt_radius = 25.0;
  rules.bolt_extra_radius = 25.0;
  return rules;
}

std::vector<WeaponRules> rorurizuz() {
  constexpr double pi = std::numbers::pi;
  WeaponRules t1 = bolts(shot("Tiro 1", 230, 27, 750), 95.0, 55.0);
  t1.bolt_angles = std::vector<double>{pi / 2};
  WeaponRules t2 = bolts(shot("Tiro 2", 240, 20, 800), 100.0, 35.0);
  // Must match the four angles below, which are the diagonals at 45, 135, 225 and 315 degrees.
  t2.bolt_count = 4;
  t2.bolt_angles = std::vector<double>{pi / 4, 3 * pi / 4, 5 * pi / 4, 7 * pi / 4};
  WeaponRules ss = bolts(shot("SS", 230, 20, 1300), 95.0, 55.0);
  ss.bolt_count = -1;
  ss.bolt_reach = 100.0;
  return {t1, t2, ss};
}

std::vector<WeaponRules> kuzo() {
  return {shot("Tiro 1", 180, 32, 740), with_flight(shot("Tiro 2", 240, 27, 830), "crystal"),
          with_flight(shot("SS", 0, 15, 1290), "crystal")};
}

std::vector<WeaponRules> zoraz() {
  // The guiding shells have zero damage of their own; it sits in child_damage, falling from 190 to
  // 140 across the three weapons.
  WeaponRules t1 = with_flight(shot("Tiro 1", 0, 27, 730), "zoraz_guide");
  WeaponRules t2 = with_flight(shot("Tiro 2", 0, 23, 880), "zoraz_guide");
  WeaponRules ss = with_flight(shot("SS", 0, 22, 1280), "zoraz_guide");
  t1.child_damage = 190;
  t2.child_damage = 160;
  ss.child_damage = 140;
  return {t1, t2, ss};
}

std::vector<WeaponRules> gelo() {
  return {shot("Tiro 1", 220, 33, 740), shot("Tiro 2", 310, 28, 890), shot("SS", 350, 30, 1290)};
}

std::vector<WeaponRules> rorero() {
  std::vector<EmissionEntry> waves(2);
  // The first wave keeps its default phase, and the second starts at 180, half a cycle on.
  waves[1].wave_phase = 180;
  WeaponRules ss = with_flight(shot("SS", 300, 23, 1290), "open");
  ss.transform_at = 2.2;
  // This count decides the opening, since open_shell prefers ticks to transform_at. The two agree
  // for ticks of 0.05 s: 44 * 0.05 = 2.2.
  ss.transform_ticks = 44;
  ss.transform_hold = 0.5;
  ss.extra_damage = 0;
  ss.extra_radius = 23.0;
  // After the pause of 0.5 the shell splits into six, 12 degrees apart, a fan of 60 degrees in
  // all. As extra_damage is 0, each child carries the full 300.
  ss.burst = 6;
  ss.burst_spread = 12.0;
  return {shot("Tiro 1", 230, 28, 740), with_shells(with_flight(shot("Tiro 2", 224, 23, 890), "rorero_wave"), waves),
          ss};
}

std::vector<WeaponRules> zuva() {
  std::vector<EmissionEntry> fan{native(0, 5), native(0, 0), native(0, -5), native(0, -10)};
  // One angle per entry of the fan, in the same order: a fifth of the entry's native power, so 5
  // gives 1.0 and -10 gives -2.0.
  const double angles[] = {1.0, 0.0, -1.0, -2.0};
  for (size_t i = 0; i < fan.size(); ++i) fan[i].angle = angles[i];
  WeaponRules ss = with_shells(with_flight(shot("SS", 26, 18, 1290), "zuva_ss"), {native(2, 0)});
  ss.skip_actors = true;
  return {with_shells(shot("Tiro 1", 190, 25, 740), {native(2, 0)}),
          with_shells(with_flight(shot("Tiro 2", 94, 19, 890), "zuva_t2"), fan), ss};
}

std::vector<WeaponRules> serpo() {
  WeaponRules ss = with_shells(with_flight(shot("SS", 160, 27, 1390), "serpo_ss"), {native(0, 10)});
  // The same values as the defaults in serpo_children, which apply when these are not positive.
  ss.serpo_step = 30;
  ss.serpo_radius = 200;
  return {with_shells(with_flight(shot("Tiro 1", 290, 29, 800), "serpo_sparks"), {native(0, 10)}),
          with_shells(with_flight(shot("Tiro 2", 200, 27, 950), "serpo_sparks"),
                      {native(1, 10), native(1, -10), native(-1, 10), native(-1, -10)}),
          ss};
}

std::vector<WeaponRules> davara() {
  // No weapon here lists shells, so emission() gives a single entry for each; the fans named in
  // the summary are not built from this table.
  return {with_flight(shot("Tiro 1", 136, 24, 800), "davara_guide"),
          with_flight(shot("Tiro 2", 128, 20, 950), "davara_guide"),
          with_flight(shot("SS", 126, 20, 1390), "davara_guide")};
}

// Razaz's shot 2 takes the catalog's own three-shell list.
std::vector<WeaponRules> razaz() {
  return {shot("Tiro 1", 152, 32, 760), with_flight(shot("Tiro 2", 0, 0, 910), "razaz"),
          with_flight(shot("SS", 0, 0, 1310), "razaz")};
}

// Every list has the SS in third place. The default serves Razaz, id 16, but also any id without a
// case, so a new row needs its own case or it silently gets Razaz's weapons.
std::vector<WeaponRules> weapons_of(int64_t id) {
  switch (id) {
    case 4: return vadir();
    case 5: return dodav();
    case 6: return rurada();
    case 7: return vovo();
    case 8: return rorurizuz();
    case 9: return kuzo();
    case 10: return zoraz();
    case 11: return gelo();
    case 12: return rorero();
    case 13: return zuva();
    case 14: return serpo();
    case 15: return davara();
    default: return razaz();
  }
}

// Copies the row, then sets what the classic mobiles have in common. Exceptions to these shared
// values are made afterwards by the finish functions.
MobileDefinition body(const BodyRow& row) {
  MobileDefinition d;
  d.name = row.name;
  d.kind = row.kind;
  d.hp = row.hp;
  d.shield = row.shield;
  d.shield_regen = row.shield_regen;
  d.time_delay = row.time_delay;
  d.bionic = row.bionic;
  d.box = row.box;
  d.stance = row.stance;
  d.beacon_delay = row.beacon_delay;
  d.smoke = row.smoke;
  d.rear = row.rear;
  d.weapons = weapons_of(row.id);
  for (const Aim& aim : row.aim) d.aim_limits.emplace_back(aim.low, aim.high);
  d.summary = row.summary;
  d.move = 90.0;
  d.delay = 0.0;
  d.color = CLASSIC_COLOR;
  // A bionic body regains 10 life and has 70 protection; any other has no regeneration and 35.
  d.hp_regen = row.bionic ? 10 : 0;
  d.protection = row.bionic ? 70 : 35;
  d.box_offset = row.stance >= OFFSET_STANCE ? engine::Vec2(0, 10) : engine::Vec2(0, 0);
  d.spread_after_clamp = false;
  d.generic_trail = false;
  d.shot_sound_on = "fire";
  d.death = 1.15;
  d.hurt = 1.05;
  // The index of the SS in the weapons above.
  d.special = 2;
  return d;
}

// Zuva is built as bionic but keeps neither regeneration nor protection.
void finish_zuva(MobileDefinition& d) {
  d.spread_after_clamp = true;
  // Has to follow body(), which gave it 10 and 70. A plain false in the table row would not do the
  // same, as protection would then be 35 and not 0.
  d.bionic = false;
  d.hp_regen = 0;
  d.protection = 0;
}

void finish_serpo(MobileDefinition& d) { d.spread_after_clamp = true; }

}  // namespace

std::map<int64_t, MobileDefinition> definitions() {
  std::map<int64_t, MobileDefinition> all;
  // emplace keeps the first entry, so a second row with the same id would be ignored.
  for (const BodyRow& row : BODIES) all.emplace(row.id, body(row));
  // Indexing adds an empty definition when the id is absent, so rows 13 and 14 must stay in the
  // table.
  finish_zuva(all[13]);
  finish_serpo(all[14]);
  return all;
}

// Never returns an empty list: a weapon without shells yields one default entry, and that one does
// not get the weapon's flight text. Otherwise the list is copied and each entry receives the
// flight, which leaves the rules untouched.
std::vector<EmissionEntry> emission(const WeaponRules& rules) {
  if (rules.shells.empty()) return {EmissionEntry{}};
  std::vector<EmissionEntry> entries = rules.shells;
  for (EmissionEntry& entry : entries) entry.flight = rules.flight;
  return entries;
}

}  // namespace classic_mobiles
