/*
 * Runs the resource service on the fixture content to check its atlas cache, its loads by kind and
 * its bundle lookup, then boots whole sessions to check the start-up order and the refusal of a
 * bad scene. Several tests also count log lines, because a warning, or silence, is part of the
 * expected result.
 */
#include <gtest/gtest.h>

#include "engine/content/material.h"
#include "engine/content/template.h"
#include "engine/platform/log.h"
#include "engine/time/clock.h"
#include "game/boot/game_session.h"
#include "game/core/res_manager.h"

namespace game {
namespace {

class ResManagerTest : public ::testing::Test {
 protected:
  // Members are made in order, so the session and its world exist before Instance is asked for the
  // service.
  GameSession session{{.contentRoot = INKFALL_TEST_FIXTURES "/content"}};
  ResManager& res = *ResManager::Instance();
};

TEST_F(ResManagerTest, AtlasIsLoadedOnceAndServedFromTheCache) {
  engine::LogCapture log;
  auto star = res.LoadSprite("ui", "ui_star", true);
  ASSERT_TRUE(star);
  EXPECT_EQ(star->rect.width, 32);
  ASSERT_EQ(res.m_atlasDic.size(), 1u);
  // The address of the cached sprites is kept because a reload would be expected to put them in
  // new storage; finding the same address later shows the cache was used.
  const engine::Sprite* cachedFirst = res.m_atlasDic.at("ui").data();
  EXPECT_TRUE(res.LoadSprite("ui", "ui_star_gray", true));
  EXPECT_EQ(res.m_atlasDic.at("ui").data(), cachedFirst);  // not reloaded
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResManagerTest, MissingSpriteWarnsForTheCacheAndTheReload) {
  res.LoadSprite("ui", "ui_star", true);
  engine::LogCapture log;
  // The atlas is already cached, so the name is missed once in the cache and once more after a
  // reload: two warnings. The capture starts after the first load, so only this call is counted.
  EXPECT_FALSE(res.LoadSprite("ui", "ui_moon", true));
  EXPECT_EQ(log.Count("No elves named ui_moon were found in the atlas"), 2);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
  res.DeleteAtlas("ui");
  EXPECT_TRUE(res.m_atlasDic.empty());
}

TEST_F(ResManagerTest, LoadAssetByKind) {
  engine::LogCapture log;
  EXPECT_TRUE(res.LoadAsset<engine::Material>("Materials/3DLine", "3DLine"));
  EXPECT_EQ(res.LoadAsset<engine::Template>("Maps/level99", "level99"), nullptr);
  EXPECT_TRUE(log.lines().empty());  // nothing at a path is not worth a line
  // A path with nothing at it gives null, but an asset of another kind throws: 3DLine loads as a
  // material above and is refused as a template here.
  EXPECT_THROW(res.LoadAsset<engine::Template>("Materials/3DLine", "3DLine"), engine::ResourceKindError);
}

TEST_F(ResManagerTest, BundlesWithoutAManifestOrFolder) {
  engine::LogCapture log;
  EXPECT_EQ(res.LoadAssetBundle("levels"), nullptr);
  // A name that climbs out of its folder is answered like an unknown one, with null and the same
  // log line.
  EXPECT_EQ(res.LoadAssetBundle("../Scenes"), nullptr);
  EXPECT_EQ(log.CountContaining("no asset bundle named"), 2);
}

TEST(GameBoot, StartUpCreatesTheServicesInOrderOnOnePersistentObject) {
  GameSession session({.contentRoot = INKFALL_TEST_FIXTURES "/content"});
  ASSERT_TRUE(session.Boot()) << session.failure();
  engine::SceneObject* launcher = session.world().Find("Launcher");
  ASSERT_NE(launcher, nullptr);
  std::vector<std::string> types;
  for (const auto& component : launcher->components()) types.push_back(component->TypeName());
  // The whole list is compared in order, so adding, dropping or moving a start-up service means
  // changing it here too.
  EXPECT_EQ(types,
            (std::vector<std::string>{"engine::Transform", "game::GameLaunch", "game::ResManager", "game::SaveManager",
                                      "game::EventManager", "game::DataManager", "game::Line3dManager", "game::Game"}));
  EXPECT_TRUE(launcher->persistent());
  EXPECT_EQ(launcher->parent(), nullptr);
  session.Frame(engine::kReferenceFrame);
  EXPECT_EQ(session.world().time().targetFrameRate, 60);
}

TEST(GameBoot, BrokenSceneIsRefusedWithItsReason) {
  GameSession missing({.contentRoot = INKFALL_TEST_FIXTURES "/content", .scene = "Scenes/Nowhere"});
  EXPECT_FALSE(missing.Boot());
  EXPECT_NE(missing.failure().find("Scenes/Nowhere"), std::string::npos);
  // This path does hold an asset, but a material. Boot reports that by returning false, where
  // LoadAsset throws.
  GameSession wrongKind({.contentRoot = INKFALL_TEST_FIXTURES "/content", .scene = "Materials/3DLine"});
  EXPECT_FALSE(wrongKind.Boot());
}

}  // namespace
}  // namespace game
