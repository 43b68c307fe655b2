#pragma once

struct ActorState;
struct ShellState;

namespace shell_preparation {

// Every mobile's own stamp on a shell its actor fires, in the shot builder's order; each rule
// leaves shells of other mobiles as they are.
void prepare(ShellState& shell, const ActorState& actor);

}  // namespace shell_preparation
