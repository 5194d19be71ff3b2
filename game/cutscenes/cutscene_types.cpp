/*
 * Adds the folder's component classes to the type registry, each under a name spelled exactly like
 * its class.
 */
#include "game/cutscenes/cutscene_types.h"

#include "game/cutscenes/car_drop_cut_scene.h"
#include "game/cutscenes/chat_box.h"
#include "game/cutscenes/cut_scene_manager.h"
#include "game/cutscenes/cut_scenes.h"
#include "game/cutscenes/eye_cut_scene.h"
#include "game/cutscenes/tutorial.h"
#include "game/cutscenes/updated_cut_scene.h"
#include "game/cutscenes/use_eye_cut.h"

namespace fd {

// A new component class needs its own add call here as well as its include above, or the registry
// will not know its name.
void register_cutscene_types(TypeRegistry& registry) {
  registry.add<CutSceneManager>("CutSceneManager");
  registry.add<CutScenes>("CutScenes");
  registry.add<UpdatedCutScene>("UpdatedCutScene");
  registry.add<EyeCutScene>("EyeCutScene");
  registry.add<ChatBox>("ChatBox");
  registry.add<Tutorial>("Tutorial");
  registry.add<UseEyeCut>("UseEyeCut");
  registry.add<CarDropCutScene>("CarDropCutScene");
}

}  // namespace fd
