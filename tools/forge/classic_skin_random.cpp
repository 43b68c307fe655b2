// The 4x sheet of the room's random figure. Its native strip belongs to the mobile_rig family
// (which runs after this one), so the 4x is drawn here by the same routine at four times.
#include "classic_skin.hpp"
#include "mobile_rig.hpp"

namespace forge::classic_skin {
namespace {

void add_random(SkinWriter& w) {
  w.substitute("hd/classic/room_random_4x/", "room_random_mobile", {"CharacterSpritesheet.png", 28, 47, 12, std::nullopt},
               "assets/quorvelle/random/", [] { return mobile_rig::random_figure_strip(4); });
}

}  // namespace

CLASSIC_SKIN_PART("random", add_random);

}  // namespace forge::classic_skin
