/*
 * Fills two sets of callbacks, StartUpWiring and PlayWiring, and places them among the world's
 * services, where other code finds them by type. Installing runs none of the callbacks: each acts
 * later, on the object or world its caller hands it. GameSession installs them in its constructor,
 * before Boot builds the scene.
 */
#include "game/boot/game_wiring.h"

#include "game/core/event_manager.h"
#include "game/core/res_manager.h"
#include "game/core/start_up_wiring.h"
#include "game/course/ball.h"
#include "game/course/exit_tube.h"
#include "game/drawing/line_3d.h"
#include "game/drawing/line_3d_manager.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/game/play_wiring.h"
#include "game/game/save_manager.h"
#include "game/ui/board_target.h"
#include "game/ui/main_ui.h"
#include "game/ui/rescue_prompt.h"
#include "game/ui/vibrator.h"

namespace game {

void InstallGameWiring(engine::World& world) {
  StartUpWiring startUp;
  startUp.addServices = [](engine::SceneObject& launch) {
    // Each service's creation runs as it is added, so every one finds those before it in place.
    launch.AddComponent<ResManager>();
    launch.AddComponent<SaveManager>();
    launch.AddComponent<EventManager>();
    launch.AddComponent<DataManager>();
    launch.AddComponent<Line3dManager>();
    launch.AddComponent<Game>();
  };
  startUp.enterGameScene = [] {
    // With no Game instance, entering the scene does nothing.
    if (Game* game = Game::Instance()) game->EnterGameScene();
  };
  world.services().Emplace<StartUpWiring>(std::move(startUp));

  PlayWiring play;
  // The caller gets the new Ball only as a PooledBall, so it needn't know the concrete type.
  play.addBall = [](engine::SceneObject& ball) -> PooledBall& { return ball.AddComponent<Ball>(); };
  play.showBallsToRelease = [](engine::SceneObject& tube) {
    if (auto* exitTube = tube.GetComponent<ExitTube>()) exitTube->SetBallNum();
  };
  play.destroyAllLines = [](engine::World& lines) {
    // Destroys the whole object that carries the line, not just its Line3D component.
    for (Line3D* line : lines.FindObjectsOfType<Line3D>()) lines.Destroy(line->object());
  };
  play.addInterface = [](engine::SceneObject& ui) {
    ui.AddComponent<MainUI>();
    ui.AddComponent<RescuePrompt>();
    ui.AddComponent<BoardTarget>();
  };
  play.vibrate = [](float intensity) { Vibrator::SetVibrator(intensity); };
  world.services().Emplace<PlayWiring>(std::move(play));
}

}  // namespace game
