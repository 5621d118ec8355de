/*
 * Boots the real game without a player and checks the shop's rules about gold, ownership and what
 * is worn. Most tests start a session on the shipped content, put gold in through the data manager
 * or the store, act through the wardrobe or the pause panel's buttons, then read the store, the
 * balls' renderers or a reopened save file. The order is fixed: gold first, then the purchase,
 * then the choice, since a look that is not owned cannot be chosen. The last test needs no session
 * and feeds small JSON texts straight to the catalogue parser.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "engine/content/json_read.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/log.h"
#include "engine/render/sphere_impostor.h"
#include "engine/render/trail_renderer.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "game/boot/game_session.h"
#include "game/core/game_platform.h"
#include "game/course/ball.h"
#include "game/economy/wardrobe.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/ui/pause_panel.h"
#include "game/ui/worn_looks.h"
#include "tests/support/content_root.h"

namespace game {
namespace {

constexpr float kFrame = engine::kReferenceFrame;

// The shipped shop on level 1, progress kept in `dataDir` (in memory when empty).
struct ShopRun {
  // Uses EXPECT because a constructor cannot hold a fatal gtest assertion. A failed boot is
  // therefore recorded, but the test carries on into its body.
  explicit ShopRun(const std::filesystem::path& dataDir = {})
      : session({.contentRoot = testing_support::ContentRoot(), .dataDir = dataDir, .level = 1}) {
    EXPECT_TRUE(session.Boot()) << session.failure();
    session.Frame(kFrame);
  }
  Wardrobe& wardrobe() { return Wardrobe::Of(session.world()); }
  // The store the running game itself uses, so tests can read the raw saved numbers instead of
  // trusting what the shop reports.
  engine::KeyValueStore& store() { return *GamePlatform::Of(session.world()).store; }
  // Gives a look that has to be bought: the parser refuses a second free look of a kind, so with
  // two or more in a kind the dearest costs something. Equal prices keep the first one found. A
  // kind without looks would dereference null. The result refers to the catalogue's own entry, so
  // its address can be compared with what Worn returns, but it must not outlive the run.
  const Look& Dearest(LookKind kind) {
    const Look* dearest = nullptr;
    for (const Look* look : wardrobe().catalogue()->OfKind(kind))
      if (!dearest || look->price > dearest->price) dearest = look;
    return *dearest;
  }

  GameSession session;
};

TEST(Shop, TheShippedCatalogueHasTwentyFourLooksOrMoreInThreeKindsOneOfEachOwned) {
  ShopRun run;
  const Catalogue* catalogue = run.wardrobe().catalogue();
  ASSERT_NE(catalogue, nullptr);
  EXPECT_GE(catalogue->looks.size(), 24u);
  for (LookKind kind : {LookKind::Ball, LookKind::Ink, LookKind::Trail}) {
    EXPECT_GE(catalogue->OfKind(kind).size(), 2u) << ToString(kind);
    EXPECT_EQ(run.wardrobe().Worn(kind), &catalogue->Starter(kind));
    EXPECT_TRUE(run.wardrobe().Owns(catalogue->Starter(kind)));
  }
  EXPECT_GT(catalogue->hintPrice, 0);
}

TEST(Shop, BuyingWithEnoughGoldSpendsThePriceOnceAndOwnsTheLook) {
  ShopRun run;
  const Look& look = run.Dearest(LookKind::Ball);
  // The 5 on top makes the remainder exact: price + 5 must fall to 5 at the first purchase and
  // stay there at the second.
  DataManager::Instance()->Gold(look.price + 5);
  EXPECT_EQ(run.wardrobe().Missing(look), 0);
  EXPECT_EQ(run.wardrobe().Buy(look.id), Purchase::Bought);
  EXPECT_EQ(run.store().GetInt("GOLD", 0), 5);
  EXPECT_TRUE(run.wardrobe().Owns(look));
  // With 5 gold left, a look dearer than that must still answer AlreadyOwned and not
  // NotEnoughGold, so ownership has to be decided before the gold is looked at.
  EXPECT_EQ(run.wardrobe().Buy(look.id), Purchase::AlreadyOwned);
  EXPECT_EQ(run.store().GetInt("GOLD", 0), 5);
}

TEST(Shop, BuyingShortOfGoldSpendsNothingAndSaysWhatIsMissing) {
  ShopRun run;
  const Look& look = run.Dearest(LookKind::Trail);
  // Needs a trail that costs at least 30. At a price of 20 the balance would be below zero, which
  // counts as none, and 20 would be missing instead of 30.
  DataManager::Instance()->Gold(look.price - 30);
  EXPECT_EQ(run.wardrobe().Missing(look), 30);
  EXPECT_EQ(run.wardrobe().Buy(look.id), Purchase::NotEnoughGold);
  EXPECT_EQ(run.store().GetInt("GOLD", 0), look.price - 30);
  EXPECT_FALSE(run.wardrobe().Owns(look));
  EXPECT_FALSE(run.wardrobe().Choose(look.id));  // not owned: not worn
  EXPECT_EQ(run.wardrobe().Buy("no_such_look"), Purchase::NoSuchLook);
}

// Gold a hand-edited file holds below zero reads as none: the shop asks for the whole price (150 - INT_MIN once
// overflowed here) and sells nothing.
TEST(Shop, StoredGoldBelowZeroReadsAsNoneAndBuysNothing) {
  ShopRun run;
  const Look& look = run.Dearest(LookKind::Ball);
  for (const int stored : {INT_MIN, -1}) {
    // Written straight to the store, past the data manager, as an edited file would deliver it.
    run.store().SetInt("GOLD", stored);
    EXPECT_EQ(run.wardrobe().Missing(look), look.price) << stored;
    EXPECT_EQ(run.wardrobe().Buy(look.id), Purchase::NotEnoughGold) << stored;
    EXPECT_FALSE(run.wardrobe().Owns(look));
  }
}

// The save is overwritten with noise, or deleted, while the shop is open at level 7: the purchase writes the whole
// state the game holds to a fresh file, not only its own two values, so the next start is at level 7 with all of it.
TEST(Shop, APurchaseIntoALostFileSavesTheWholeStateAgain) {
  // The process id keeps test processes that run at the same time out of each other's folders.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("inkfall-shop-lost-" + std::to_string(getpid()));
  const std::pair<const char*, std::function<void(const std::filesystem::path&)>> losses[] = {
      {"overwritten", [](const std::filesystem::path& file) { std::ofstream(file, std::ios::trunc) << "noise"; }},
      {"deleted", [](const std::filesystem::path& file) { std::filesystem::remove(file); }},
  };
  for (const auto& [kind, lose] : losses) {
    SCOPED_TRACE(kind);
    std::filesystem::remove_all(folder);
    engine::SetLogThreshold(engine::LogLevel::Error);
    ShopRun run(folder);
    const Look& look = run.Dearest(LookKind::Ink);
    // Keys the purchase itself has no reason to touch. They are set while the file is still good,
    // so after the loss the running game is the one place that still holds them.
    const std::pair<const char*, int> state[] = {{"LEVELID", 7}, {"LASTLEVELID", 6},  {"STARS_3", 2},
                                                 {"SOUND", 0},   {"DAILYWON", 20821}, {"DAILYSTREAK", 4}};
    for (const auto& [key, value] : state) run.store().SetInt(key, value);
    DataManager::Instance()->Gold(look.price + 40);

    lose(folder / "progress.sqlite");
    ASSERT_EQ(run.wardrobe().Buy(look.id), Purchase::Bought);
    // A second store on the same path sees what reached the disk, whatever the run still has in
    // memory.
    const engine::KeyValueStore saved = engine::KeyValueStore::Open(folder / "progress.sqlite");
    // The fallback is -9 because no expected value equals it. With 0, a lost SOUND entry would
    // pass as the stored 0.
    for (const auto& [key, value] : state) EXPECT_EQ(saved.GetInt(key, -9), value) << key;
    EXPECT_EQ(saved.GetInt("GOLD", 0), 40);
    EXPECT_EQ(saved.GetInt(Wardrobe::OwnedKey(look.id), 0), 1);
  }
  std::filesystem::remove_all(folder);
}

// A purchase is one transaction: a process killed after any of its writes leaves the gold and the look together.
TEST(Shop, APurchaseKilledAtAnyWriteLeavesBothOrNeither) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "WebAssembly has no process to fork and kill";
#endif
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("inkfall-shop-kill-" + std::to_string(getpid()));
  // Copies, because the look belongs to a catalogue that goes away with the run in the inner scope
  // below.
  std::string id;
  int price = 0;
  // Each round kills one write later. When the purchase makes fewer writes than killAfter, the
  // child reaches its normal exit and the round checks a completed purchase instead.
  for (int killAfter = 1; killAfter <= 3; ++killAfter) {
    std::filesystem::remove_all(folder);
    {
      // This run ends with its scope, before the fork, because an open SQLite connection must not
      // be carried into a child process.
      ShopRun run(folder);
      const Look& look = run.Dearest(LookKind::Ink);
      id = look.id;
      price = look.price;
      run.store().SetInt("GOLD", price + 10);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::SetLogThreshold(engine::LogLevel::Error);
      ShopRun run(folder);
      int writes = 0;
      // Set after the boot, so that writes made while starting up do not use up the count.
      engine::KeyValueStore::SetWriteObserver([&](std::string_view) {
        // _exit skips destructors and exit handlers, so nothing gets a chance to finish or undo
        // the purchase. Status 7 tells the kill apart from a child that lived to the end.
        if (++writes == killAfter) _exit(7);  // as if the power went here
      });
      run.wardrobe().Buy(id);
      // Without this the child would run on into the parent's checks and the remaining tests.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Holds for both 7 and 0, and fails if the child died of a signal such as a crash.
    ASSERT_TRUE(WIFEXITED(status));
    const engine::KeyValueStore store = engine::KeyValueStore::Open(folder / "progress.sqlite");
    const bool owned = store.GetInt(Wardrobe::OwnedKey(id), 0) == 1;
    const int gold = store.GetInt("GOLD", 0);
    // Rules out the two torn results: the look owned with price + 10 still there, and the gold
    // down to 10 with no look.
    EXPECT_TRUE((owned && gold == 10) || (!owned && gold == price + 10))
        << "killed after write " << killAfter << ": owned " << owned << ", gold " << gold;
    if (WEXITSTATUS(status) == 0) {
      EXPECT_TRUE(owned && gold == 10);  // lived to the end: bought
    }
  }
  std::filesystem::remove_all(folder);
}

TEST(Shop, ChoosingALookDressesTheBallsInPlayAndTheNextOnes) {
  ShopRun run;
  const Look& skin = run.Dearest(LookKind::Ball);
  const Look& trail = run.Dearest(LookKind::Trail);
  // Exactly both prices together, so the second purchase succeeds only if the first took no more
  // than its own.
  DataManager::Instance()->Gold(skin.price + trail.price);
  ASSERT_EQ(run.wardrobe().Buy(skin.id), Purchase::Bought);
  ASSERT_EQ(run.wardrobe().Buy(trail.id), Purchase::Bought);
  ASSERT_TRUE(run.wardrobe().Choose(skin.id));
  ASSERT_TRUE(run.wardrobe().Choose(trail.id));
  EXPECT_EQ(run.wardrobe().Worn(LookKind::Ball), &skin);
  engine::SceneObject* ball = Game::Instance()->CloneBall();
  ASSERT_NE(ball, nullptr);
  ball->SetActive(true);
  // The ribbon sits on a child of the ball, so the trail is added before the children are searched
  // for it.
  ball->GetComponent<Ball>()->AddTrail();
  const auto* sphere = ball->GetComponent<engine::SphereImpostor>();
  EXPECT_EQ(sphere->color, skin.color);
  const engine::TrailRenderer* ribbon = nullptr;
  for (const auto& child : ball->children())
    if (!ribbon) ribbon = child->GetComponent<engine::TrailRenderer>();
  ASSERT_NE(ribbon, nullptr);
  EXPECT_EQ(ribbon->startColor, trail.color);
  EXPECT_FLOAT_EQ(ribbon->time, trail.length);
  // Back to the starter: the candy palette again, on the ball already in play.
  ASSERT_TRUE(run.wardrobe().Choose(run.wardrobe().catalogue()->Starter(LookKind::Ball).id));
  // Dresses the ball that is already out. The sphere pointer is the one from before, so the check
  // below proves that the same ball changed back, not a new one.
  WearChosenLooks(run.session.world());
  // Zero alpha marks a sphere without a colour of its own, which leaves the palette showing.
  EXPECT_EQ(sphere->color.a, 0.0f);
}

// The shop's screen: a tile tries its look on (worn on the course, nothing spent or stored); buying asks once
// and spends once; a look tried on and not bought comes off when the shop closes.
TEST(Shop, ALookIsTriedOnBeforeItIsBoughtAndAPurchaseAsksOnce) {
  ShopRun run;
  engine::World& world = run.session.world();
  PausePanel& pause = PausePanel::Attach(world, true);
  const Look& skin = run.Dearest(LookKind::Ball);
  DataManager::Instance()->Gold(skin.price + 7);
  engine::SceneObject* ball = Game::Instance()->CloneBall();
  ASSERT_NE(ball, nullptr);
  ball->SetActive(true);
  ball->GetComponent<Ball>()->AddTrail();
  const auto* sphere = ball->GetComponent<engine::SphereImpostor>();
  pause.Open();
  pause.OpenShop();
  run.session.Frame(0.0f);
  // Finds the button by name each time, since a press may change what is on screen, and runs a
  // frame of zero length so the result shows without game time passing. The fatal assertion leaves
  // just this lambda: a missing button is reported and the test goes on.
  auto press = [&](const std::string& name) {
    engine::SceneObject* button = world.Find(name);
    ASSERT_NE(button, nullptr) << name;
    button->GetComponent<engine::ui::Button>()->Click();
    run.session.Frame(0.0f);
  };

  press("Look_" + skin.id);
  EXPECT_EQ(run.wardrobe().Worn(LookKind::Ball), &skin) << "tried on";
  EXPECT_EQ(sphere->color, skin.color) << "the ball on the course wears it";
  EXPECT_FALSE(run.wardrobe().Owns(skin));
  EXPECT_EQ(run.store().GetInt(Wardrobe::WornKey(skin.id), 0), 0) << "a fitting stores nothing";
  press("Act");
  EXPECT_NE(world.Find("Confirm"), nullptr) << "the purchase asks first";
  // Opening the question must cost nothing; the gold may move only after Yes.
  EXPECT_EQ(DataManager::Instance()->Gold(), skin.price + 7);
  press("No");
  EXPECT_EQ(world.Find("Confirm"), nullptr);
  EXPECT_FALSE(run.wardrobe().Owns(skin));
  press("Act");
  press("Yes");
  EXPECT_TRUE(run.wardrobe().Owns(skin));
  EXPECT_EQ(DataManager::Instance()->Gold(), 7) << "spent once";
  // Choose is never called here, so buying the look that was tried on must also make it the chosen
  // one.
  EXPECT_EQ(run.wardrobe().Chosen(LookKind::Ball), &skin);

  // Tried on and not bought: it comes off with the shop.
  press("TabTRAILS");
  const Look& trail = run.Dearest(LookKind::Trail);
  press("Look_" + trail.id);
  EXPECT_EQ(run.wardrobe().Worn(LookKind::Trail), &trail);
  press("Close");
  run.session.Frame(0.0f);
  // The trail falls back to the starter because it was never bought, while the ball keeps the skin
  // that was.
  EXPECT_EQ(run.wardrobe().Worn(LookKind::Trail), &run.wardrobe().catalogue()->Starter(LookKind::Trail));
  EXPECT_EQ(run.wardrobe().Worn(LookKind::Ball), &skin);
}

TEST(Shop, ABadCatalogueIsRefusedWithItsPlace) {
  // One free look of each kind, the smallest list that is accepted. They take indexes 0 to 2, so
  // whatever a case appends is reported under /looks/3.
  const std::string looks =
      R"({"id": "b", "kind": "ball", "name": "B", "price": 0}, {"id": "i", "kind": "ink", "name": "I", "price": 0,
          "color": [0, 0, 0]}, {"id": "t", "kind": "trail", "name": "T", "price": 0, "color": [1, 1, 1]})";
  const auto shop = [&](const std::string& extra, const std::string& head = R"("hintPrice": 10, "dailyBonus": 5)") {
    return R"({"kind": "shop", )" + head + R"(, "looks": [)" + looks + extra + "]}";
  };
  // Shows that the base text parses, so each refusal below comes from the one thing its case
  // changes.
  EXPECT_EQ(Catalogue::Parse(shop("")).looks.size(), 3u);
  // The expected place is as narrow as the fault allows: a bad value names its field, a missing
  // colour names the whole look, and a second free ball names the list, since neither entry is
  // wrong alone.
  const struct {
    std::string text, place;
  } cases[] = {
      {shop(R"(, {"id": "x", "kind": "ball", "name": "X", "price": -1})"), "/looks/3/price"},
      {shop(R"(, {"id": "x", "kind": "hat", "name": "X", "price": 1})"), "/looks/3/kind"},
      {shop(R"(, {"id": "b", "kind": "ball", "name": "X", "price": 1})"), "/looks/3/id"},
      {shop(R"(, {"id": "Bad Id", "kind": "ball", "name": "X", "price": 1})"), "/looks/3/id"},
      {shop(R"(, {"id": "x", "kind": "ink", "name": "X", "price": 1})"), "/looks/3"},  // ink needs a colour
      {shop(R"(, {"id": "x", "kind": "ball", "name": "X", "price": 1, "color": [2, 0, 0]})"), "/looks/3/color"},
      {shop(R"(, {"id": "x", "kind": "ball", "name": "X", "price": 1, "pattern": "plaid"})"), "/looks/3/pattern"},
      {shop(R"(, {"id": "x", "kind": "trail", "name": "X", "price": 1, "color": [1, 1, 1], "length": 0})"),
       "/looks/3/length"},
      {shop(R"(, {"id": "x", "kind": "ink", "name": "X", "price": 1, "color": [1, 1, 1], "fade": 1})"),
       "/looks/3/fade"},
      {shop(R"(, {"id": "x", "kind": "ball", "name": "X", "price": 0})"), "/looks"},  // two balls owned at start
      {shop("", R"("hintPrice": 10)"), "top level"},                                  // no daily bonus
  };
  for (const auto& c : cases) {
    try {
      Catalogue::Parse(c.text);
      // Reached when Parse does not throw. Without it, a bad text that was accepted would pass
      // unnoticed; the loop still goes on to the other cases.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const engine::ContentError& error) {
      EXPECT_EQ(error.place(), c.place) << error.what();
    }
  }
}

}  // namespace
}  // namespace game
