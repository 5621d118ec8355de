/*
 * Checks how an Animator chooses and plays clips, by stepping a small figure through fixed frames
 * of 0.1 s. Each test step sets the integer parameter, runs some frames and compares the pose with
 * a value worked out from the keys. The steps share one figure, so each pose depends on the frames
 * played before it.
 */
#include "engine/animation/animation.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

// A figure with a body and a leg, and a controller: 0 keeps the leg straight, 1 swings it (looping), 2 raises
// the body once and holds.
struct Figure {
  // Declared first because the object references below are initialised from it, in declaration
  // order.
  World world;
  SceneObject& root = world.CreateObject("Runner");
  SceneObject& body = world.CreateObject("Body");
  SceneObject& leg = world.CreateObject("Leg");
  Animator* animator = nullptr;

  Figure() {
    // The names and this nesting form the paths used by the clips, which start below the root:
    // "Body/Leg", without "Runner".
    body.SetParent(&root, false);
    leg.SetParent(&body, false);
    auto controller = std::make_shared<AnimatorController>();
    controller->parameter = "state";
    // A key holds a time, an optional position and an optional rotation. The nullopt leaves the
    // leg's position out of the clip.
    controller->clips.push_back({"idle", 0, 1.0f, true, {{"Body/Leg", {{0.0f, std::nullopt, glm::vec3(0.0f)}}}}});
    controller->clips.push_back({"run",
                                 1,
                                 1.0f,
                                 true,
                                 {{"Body/Leg",
                                   {{0.0f, std::nullopt, glm::vec3(-40, 0, 0)},
                                    {0.5f, std::nullopt, glm::vec3(40, 0, 0)},
                                    {1.0f, std::nullopt, glm::vec3(-40, 0, 0)}}}}});
    // "Body/Tail" names a part this figure lacks, so playing the clip also shows that such a track
    // does not disturb the others.
    controller->clips.push_back(
        {"victory",
         2,
         0.4f,
         false,
         {{"Body", {{0.0f, glm::vec3(0), std::nullopt}, {0.4f, glm::vec3(0, 1, 0), std::nullopt}}},
          {"Body/Tail", {{0.0f, glm::vec3(0), std::nullopt}}}}});
    animator = &root.AddComponent<Animator>();
    animator->controller = controller;
  }
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }
  float LegAngle() const {
    const float x = leg.transform().localEulerAngles().x;
    // Folds angles above 180 to negative ones, so 352 reads as -8 and can be compared with the
    // keys.
    return x > 180.0f ? x - 360.0f : x;
  }
};

TEST(Animator, TheIntegerParameterPicksTheClip) {
  Figure figure;
  figure.Play(1);
  ASSERT_NE(figure.animator->currentClip(), nullptr);
  EXPECT_EQ(figure.animator->currentClip()->name, "idle") << "an unset parameter reads 0";

  figure.animator->SetInteger("state", 1);
  figure.Play(3);  // 0.3 s into the swing, between -40 and 40
  EXPECT_EQ(figure.animator->currentClip()->name, "run");
  // At 0.3 s of the 0.5 s between keys: -40 + 80 × 0.6 = 8. The frame that notices the switch
  // already counts; otherwise this would be 0.2 s and -8.
  EXPECT_NEAR(figure.LegAngle(), 8.0f, 0.01f);
  figure.Play(10);  // looped round to 0.3 s again
  EXPECT_NEAR(figure.LegAngle(), 8.0f, 0.01f);

  figure.animator->SetInteger("state", 2);
  figure.Play(2);
  EXPECT_EQ(figure.animator->currentClip()->name, "victory");
  EXPECT_NEAR(figure.body.transform().localPosition().y, 0.5f, 1e-4f) << "started from its beginning: 0.2 s in";
  figure.Play(10);
  EXPECT_NEAR(figure.body.transform().localPosition().y, 1.0f, 1e-5f) << "a clip that does not loop holds";
  EXPECT_NEAR(figure.LegAngle(), 8.0f, 0.01f) << "parts the clip does not pose keep theirs";

  // No clip has the value 7: the current clip becomes null, while the parameter keeps what was
  // set.
  figure.animator->SetInteger("state", 7);
  figure.Play(1);
  EXPECT_EQ(figure.animator->currentClip(), nullptr);
  EXPECT_EQ(figure.animator->GetInteger("state"), 7);
}

}  // namespace
}  // namespace engine
