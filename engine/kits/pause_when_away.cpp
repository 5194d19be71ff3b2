#include "engine/kits/pause_when_away.h"

#include "engine/scene/world.h"

namespace fd {

void PauseWhenAway::on_enable() { world().app().set_hold_when_away(true); }

void PauseWhenAway::on_disable() { world().app().set_hold_when_away(false); }

// Leaving the scene destroys the component; the next scene must not stand still because of it.
void PauseWhenAway::on_destroy() { world().app().set_hold_when_away(false); }

}  // namespace fd
