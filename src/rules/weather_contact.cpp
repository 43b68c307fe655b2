/*
 * Turns a shell's position into one-time contacts with the weather columns. `apply` compares each
 * column's inner zone with the ids marked in `shell.inside` and calls `interact` on a fresh entry,
 * which changes the shell by column type and appends an event. The marks go by column id and can
 * be cleared, while `shell.influenced` goes by type and only grows here, so a second entry can
 * report a hit without strengthening the shell again.
 */
#include "rules/weather_contact.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "mobiles/razaz_weather.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/shell_state.hpp"
#include "rules/weather_column.hpp"

namespace weather_contact {

namespace {

constexpr double FORCE_FACTOR = 1.2;
constexpr double FORCE_BONUS = 10.0;

bool column_kind(std::string_view kind) { return kind == "force" || kind == "tornado" || kind == "electricity"; }

}  // namespace

void apply(Match& model, ShellState& shell) {
  // `interact` adds events only, so the columns stand still while they are walked.
  for (const WeatherColumn& column : model.weather.columns) {
    const bool inner = Weather::inside_inner(column, shell.pos);
    const bool marked = !shell.inside.empty() && shell.inside.contains(column.id);
    // The mark makes an entry count once however many ticks the shell stays inside. A tornado's
    // mark is not erased by this loop.
    if (inner && !marked) {
      shell.inside[column.id] = true;
      interact(model, shell, column);
    } else if (marked && !inner && column.type != std::string_view("tornado") && model.weather.inside_outer(column, shell.pos)) {
      // Leaving sideways clears the mark, so the shell can enter the column again later.
      shell.inside.erase(column.id);
    }
  }
}

void interact(Match& model, ShellState& shell, const WeatherColumn& column) {
  const std::string& kind = column.type;
  // Returns before the event too, though the mark `apply` has just set remains.
  if (razaz_weather::active(shell) && column_kind(kind)) return;
  const bool first = std::find(shell.influenced.begin(), shell.influenced.end(), kind) == shell.influenced.end();
  // A tornado is left out of the list; the `shell.tornado` test below guards its capture instead.
  if (first && kind != std::string_view("tornado")) shell.influenced.push_back(kind);
  if (kind == std::string_view("force") && first && shell.damage != 0) {
    // The cast drops the fraction: 33 damage gives 39.6 + 10 = 49.6, stored as 49.
    shell.damage = static_cast<int64_t>(static_cast<double>(shell.damage) * FORCE_FACTOR + FORCE_BONUS);
  } else if (kind == std::string_view("electricity") && first) {
    shell.electric = true;
  } else if (kind == std::string_view("tornado") && !shell.tornado) {
    const engine::Vec2i span = razaz_weather::geometry(column);
    shell.tornado = TornadoCapture{true, column.id, 0, span.x, span.y};
  }
  model.events.push_back(
      match_event::make("weather_hit", {{"weather", kind}, {"position", shell.pos}, {"extra", column.extra}}));
}

}  // namespace weather_contact
