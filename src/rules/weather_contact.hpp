#pragma once

class Match;
struct ShellState;
struct WeatherColumn;

// The weather columns acting on a shell in ordinary flight, tested once per flight tick at the
// shell's position before it moves. A force column strengthens a shell once, an electricity
// column charges it for lightning at its impact, a tornado column catches it. Native shells
// only have their columns recorded here: they meet the columns along their own contact walk.
namespace weather_contact {

// Entries into and exits from every column standing now.
void apply(Match& model, ShellState& shell);
// The effect of one entry into the column, with its "weather_hit" event.
void interact(Match& model, ShellState& shell, const WeatherColumn& column);

}  // namespace weather_contact
