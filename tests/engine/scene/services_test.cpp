/*
 * Checks which world counts as current and how long a service stays reachable through its world.
 * Services are looked up by type; an installed one belongs to the caller and is tied to the
 * returned installation, while an emplaced one is owned and destroyed by the world. Pointer
 * comparisons show which object is registered, and destructors writing to a journal show the order
 * in which owned services die.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace engine {
namespace {

struct Counter {
  int value = 0;
};

// Writes its name into a shared journal when destroyed.
struct Journaled {
  // The journal is shared because these destructors run during world teardown and the test reads
  // the entries afterwards.
  Journaled(std::shared_ptr<std::vector<std::string>> journal, std::string name)
      : journal(std::move(journal)), name(std::move(name)) {}
  ~Journaled() { journal->push_back(name); }
  std::shared_ptr<std::vector<std::string>> journal;
  std::string name;
};
// Services are keyed by type, so two that live side by side need two distinct types; a second
// First would replace the first one.
struct First : Journaled {
  using Journaled::Journaled;
};
struct Second : Journaled {
  using Journaled::Journaled;
};

TEST(WorldCurrent, NamesTheNewestLiveWorldWhateverOrderWorldsDieIn) {
  // Holds only if no other world is alive in the process when the test starts.
  EXPECT_EQ(World::Current(), nullptr);
  auto first = std::make_unique<World>();
  auto second = std::make_unique<World>();
  EXPECT_EQ(World::Current(), second.get());
  first.reset();  // the older one goes first
  EXPECT_EQ(World::Current(), second.get());
  second.reset();
  EXPECT_EQ(World::Current(), nullptr);  // not the freed first world

  auto a = std::make_unique<World>();
  auto b = std::make_unique<World>();
  auto c = std::make_unique<World>();
  b.reset();  // from the middle
  EXPECT_EQ(World::Current(), c.get());
  c.reset();
  EXPECT_EQ(World::Current(), a.get());
  a.reset();
  EXPECT_EQ(World::Current(), nullptr);
}

TEST(WorldServices, InstalledServiceStaysWhileItsInstallationLives) {
  World world;
  EXPECT_EQ(world.services().Get<Counter>(), nullptr);
  Counter counter;
  {
    ServiceInstallation installation = world.services().Install(counter);
    EXPECT_EQ(world.services().Get<Counter>(), &counter);
    EXPECT_TRUE(installation.installed());
    ServiceInstallation moved = std::move(installation);
    // The move hands over the registration, so the emptied source must not remove the service when
    // it is destroyed.
    EXPECT_FALSE(installation.installed());
    EXPECT_EQ(world.services().Get<Counter>(), &counter);
  }
  EXPECT_EQ(world.services().Get<Counter>(), nullptr);
}

TEST(WorldServices, ReplacedServiceIsNotRemovedByItsOldInstallation) {
  World world;
  Counter older;
  Counter newer;
  ServiceInstallation first = world.services().Install(older);
  ServiceInstallation second = world.services().Install(newer);
  EXPECT_FALSE(first.installed());
  // The slot for this type now holds newer, so the outdated installation must leave it alone.
  first.Remove();
  EXPECT_EQ(world.services().Get<Counter>(), &newer);
}

TEST(WorldServices, InstallationMayOutliveItsWorld) {
  Counter counter;
  // Declared outside the block so that it is destroyed after the world.
  ServiceInstallation installation;
  {
    World world;
    installation = world.services().Install(counter);
  }
  EXPECT_FALSE(installation.installed());
  installation.Remove();  // nothing left to touch
}

TEST(WorldServices, OwnedServicesGoWithTheWorldNewestFirstAfterItsObjects) {
  auto journal = std::make_shared<std::vector<std::string>>();
  struct Marker : Component {
    std::shared_ptr<std::vector<std::string>> journal;
    void OnDestroy() override {
      // The services are still there while the objects go.
      journal->push_back(world().services().Get<First>() ? "object saw first" : "object saw nothing");
    }
  };
  {
    World world;
    world.services().Emplace<First>(journal, "first");
    world.services().Emplace<Second>(journal, "second");
    // The journal is set only after the component was added, which is early enough because only
    // OnDestroy reads it.
    world.CreateObject("marker").AddComponent<Marker>().journal = journal;
    EXPECT_EQ(world.services().GetOrEmplace<Counter>().value, 0);  // made on first ask, owned too
  }
  EXPECT_EQ(*journal, (std::vector<std::string>{"object saw first", "second", "first"}));
}

TEST(WorldServices, EmplacingAgainDestroysTheOldOne) {
  auto journal = std::make_shared<std::vector<std::string>>();
  World world;
  world.services().Emplace<First>(journal, "old");
  world.services().Emplace<First>(journal, "new");
  EXPECT_EQ(*journal, std::vector<std::string>{"old"});
  EXPECT_EQ(world.services().Get<First>()->name, "new");
}

}  // namespace
}  // namespace engine
