/*
 * Drives a CameraBlender frame by frame and checks where it puts the main camera while virtual
 * cameras are switched on and off. The blender notices a switch during a frame, not at the moment
 * of the call, so the tests run one frame after Switch before they look. That first frame starts a
 * blend without moving the camera; the frames after it carry the blend forward. Rig builds the
 * scene and starts with camera 0 live and no blend running.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera_module.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "tests/support/expect_near.h"

namespace engine {
namespace {

constexpr float kFrame = engine::kReferenceFrame;

using testing_support::ExpectNear;

// The game's rig: "Main Camera" with its blender, and three virtual cameras switched the way the game does it
// (deactivate all, activate one, then set the blend time).
struct Rig {
  // world has to stay the first member: members are initialised in this order, and camera and
  // blender refer to objects inside it.
  World world;
  Camera& camera;
  CameraBlender& blender;
  VirtualCamera* vcams[3];

  Rig()
      : camera(world.CreateObject("Main Camera").AddComponent<Camera>()),
        blender(camera.object().AddComponent<CameraBlender>()) {
    const glm::vec3 positions[3] = {{0, 0, -10}, {20, 4, -10}, {-6, 10, -2}};
    const glm::vec3 angles[3] = {{0, 0, 0}, {0, 90, 0}, {30, 0, 0}};
    for (int i = 0; i < 3; ++i) {
      SceneObject& object = world.CreateObject("CM vcam" + std::to_string(i));
      object.transform().SetPosition(positions[i]);
      object.transform().SetEulerAngles(angles[i]);
      vcams[i] = &object.AddComponent<VirtualCamera>();
      // The fields of view are 40, 50 and 60 degrees, so a blend between two cameras can be seen
      // in this value as well.
      vcams[i]->fieldOfView = 40.0f + 10.0f * static_cast<float>(i);
    }
    // Creating the cameras leaves more than one active. Switching to 0 and running a frame settles
    // the rig before a test changes it.
    Switch(0, 0.0f);
    world.Frame(kFrame);
  }
  void Switch(int index, float blendTime) {
    // All are switched off first, so that the chosen camera is the one activated last even if it
    // was active before.
    for (VirtualCamera* vcam : vcams) vcam->object().SetActive(false);
    vcams[index]->object().SetActive(true);
    blender.defaultBlendTime = blendTime;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(kFrame);
  }
  glm::vec3 position() const { return camera.transform().position(); }
  void ExpectAt(const VirtualCamera& vcam) const {
    const CameraPose pose = vcam.State();
    EXPECT_EQ(position(), pose.position);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(camera.transform().rotation(), pose.rotation)), 1.0f, 1e-6f);
    EXPECT_EQ(camera.fieldOfView, pose.fieldOfView);
  }
};

TEST(CameraBlender, FirstLiveCameraAndZeroBlendTimeCut) {
  Rig rig;
  EXPECT_EQ(rig.blender.LiveCamera(), rig.vcams[0]);
  rig.ExpectAt(*rig.vcams[0]);
  rig.Switch(2, 0.0f);
  rig.Frames(1);
  EXPECT_FALSE(rig.blender.IsBlending());
  rig.ExpectAt(*rig.vcams[2]);
}

TEST(CameraBlender, TwoSecondBlendIsHalfwayAtOneAndArrivesAtTwo) {
  Rig rig;
  const glm::vec3 from = rig.position();
  const glm::vec3 to = rig.vcams[1]->State().position;
  rig.Switch(1, 2.0f);
  rig.Frames(1);  // the switch is noticed: the blend starts where the camera is
  EXPECT_TRUE(rig.blender.IsBlending());
  EXPECT_EQ(rig.position(), from);

  // A 2 s blend takes 120 frames, so 60 bring it halfway: from (0, 0, -10) to (20, 4, -10) that is
  // (10, 2, -10), and the field of view is 45 between 40 and 50.
  rig.Frames(60);
  ExpectNear(rig.position(), (from + to) * 0.5f, 1e-3f);
  EXPECT_NEAR(rig.camera.fieldOfView, 45.0f, 1e-3f);
  // This makes 119 frames of the blend, one short of its end; the next frame must finish it.
  rig.Frames(59);
  EXPECT_TRUE(rig.blender.IsBlending());
  rig.Frames(1);
  EXPECT_FALSE(rig.blender.IsBlending());
  rig.ExpectAt(*rig.vcams[1]);
}

TEST(CameraBlender, BlendEasesInAndOut) {
  Rig rig;
  rig.Switch(1, 2.0f);
  rig.Frames(1);
  const glm::vec3 start = rig.position();
  rig.Frames(12);  // a tenth of the way in time
  const float early = glm::length(rig.position() - start);
  const float total = glm::length(rig.vcams[1]->State().position - start);
  // Steady motion would have covered a tenth of the way by now. Easing in must keep it under half
  // of that, about 1.02 of the 20.4 units.
  EXPECT_LT(early, 0.1f * total * 0.5f);
  EXPECT_GT(early, 0.0f);
}

TEST(CameraBlender, SwitchingBackMidBlendStartsFromWhereTheCameraIs) {
  Rig rig;
  rig.Switch(1, 2.0f);
  // One frame to notice the switch and 30 of the blend: a quarter of its time, with the camera
  // between the two poses.
  rig.Frames(31);
  const glm::vec3 midway = rig.position();
  const glm::quat midwayRotation = rig.camera.transform().rotation();
  rig.Switch(0, 2.0f);
  rig.Frames(1);
  EXPECT_TRUE(rig.blender.IsBlending());
  EXPECT_EQ(rig.position(), midway);  // no jump back to the start or on to the old target
  EXPECT_NEAR(std::abs(glm::dot(rig.camera.transform().rotation(), midwayRotation)), 1.0f, 1e-6f);
  rig.Frames(120);  // a full blend from there, not what was left of the old one
  rig.ExpectAt(*rig.vcams[0]);
}

TEST(CameraBlender, BlendTimeInForceWhenTheSwitchIsNoticedIsUsed) {
  struct Case {
    float before, after;
    bool blends;
  };
  // Switch overwrites the first value before a frame runs, so the second one decides: 2 s then 0
  // cuts, 0 then 2 s blends.
  for (const Case c : {Case{2.0f, 0.0f, false}, Case{0.0f, 2.0f, true}}) {
    Rig rig;
    rig.blender.defaultBlendTime = c.before;
    rig.Switch(1, c.after);
    rig.Frames(1);
    EXPECT_EQ(rig.blender.IsBlending(), c.blends) << "blend time " << c.before << " then " << c.after;
  }
}

TEST(CameraBlender, FallsBackToThePreviousActiveCameraAndTracksIt) {
  Rig rig;
  // Switch is not used here because it would turn camera 0 off, and the test needs it active to
  // fall back to.
  rig.vcams[2]->object().SetActive(true);  // 0 still active, 2 now newest
  rig.blender.defaultBlendTime = 0.0f;
  rig.Frames(1);
  EXPECT_EQ(rig.blender.LiveCamera(), rig.vcams[2]);

  rig.vcams[2]->object().SetActive(false);
  // Set before the frame that notices the change, this makes the fall back a blend of 1 s, or 60
  // frames.
  rig.blender.defaultBlendTime = 1.0f;
  rig.Frames(1);
  EXPECT_EQ(rig.blender.LiveCamera(), rig.vcams[0]);
  EXPECT_TRUE(rig.blender.IsBlending());
  rig.Frames(60);
  rig.ExpectAt(*rig.vcams[0]);

  rig.vcams[0]->transform().SetPosition({3.0f, 3.0f, 3.0f});  // between blends it follows at once
  rig.Frames(1);
  rig.ExpectAt(*rig.vcams[0]);

  rig.vcams[0]->object().SetActive(false);  // none left: the camera stays put
  rig.Frames(1);
  EXPECT_EQ(rig.blender.LiveCamera(), nullptr);
  EXPECT_EQ(rig.position(), glm::vec3(3.0f, 3.0f, 3.0f));
}

TEST(CameraBlender, WithoutCameraMovesOnlyTheTransformAndSaysSoOnce) {
  World world;
  CameraBlender& blender = world.CreateObject("rig").AddComponent<CameraBlender>();
  SceneObject& vcam = world.CreateObject("vcam");
  vcam.transform().SetPosition({1.0f, 2.0f, 3.0f});
  vcam.AddComponent<VirtualCamera>();
  // The capture has to be in place before the first frame, and the second frame shows that the
  // message is not repeated.
  LogCapture log;
  world.Frame(kFrame);
  world.Frame(kFrame);
  EXPECT_EQ(blender.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(log.CountContaining("camera: engine::CameraBlender on 'rig' has no Camera"), 1);
}

}  // namespace
}  // namespace engine
