/*
 * Checks the whole way from template JSON to live scene objects: a file is written, Resources
 * loads it as a shared Template, and Instantiate builds its tree in a World. The tests look at
 * field values, at references between objects of one instance, at the moment Awake runs and at
 * placement under a parent. One template can be instantiated repeatedly; the instances share
 * loaded assets but own their objects and components.
 */
#include <gtest/gtest.h>

#include "tests/engine/content/content_fixture.h"

namespace engine::testing {
namespace {

class TemplateTest : public ::testing::Test {
 protected:
  TemplateTest() {
    RegisterTestComponents(registry);
    // Layers can be given by name or number: the rig below uses "Board", which this table turns
    // into 11, and the plain number 10.
    content.WriteResource("Settings/layers",
                          R"({"kind": "layers", "layers": {"0": "Default", "10": "Obstacle", "11": "Board"}})");
    content.WriteResource("Materials/Line", R"({"kind": "material", "color": [1, 0, 0, 1]})");
    // The root has no name on purpose, so that the name taken from the file can be checked.
    content.WriteResource("Characters/Spawn", R"({"kind": "template", "root": {}})");
    content.WriteResource("UI/ui", R"({"kind": "sprite_atlas", "image": "ui.png",
                                       "sprites": [{"name": "ui_star", "rect": [4, 8, 16, 32]}]})");
  }

  // resources is built from content and registry, so it has to be declared after them.
  ContentFolder content;
  ComponentRegistry registry;
  Resources resources{content.root(), registry};
  World world;
};

TEST_F(TemplateTest, InstancesCarryTheTreeTheirFieldsAndReferencesIntoThemselves) {
  // The Mover on the root refers to Arm and Hand, which appear later in the file, so its
  // references can't be settled in reading order. Hand leaves out layer and tag, and Counter
  // leaves out its value, to show what unset entries become.
  content.WriteResource("Maps/rig", R"({"kind": "template", "root": {
    "name": "Rig", "tag": "Player", "layer": "Board",
    "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
    "components": [
      {"type": "Mover", "rolling": true, "count": 7, "speed": 2.5, "label": "fast", "direction": [0, 1, 0],
       "tint": [0.5, 0.25, 1, 1], "steps": [1, 2, 3], "weights": [0.5], "names": ["a", "b"], "mood": "Wild",
       "buddy": {"ref": "Arm/Hand"},
       "target": {"ref": "Arm", "component": "Target"},
       "targets": [{"ref": "Arm"}, null, {"ref": "Arm/Hand"}],
       "pivot": {"ref": "Arm", "component": "Transform"},
       "material": {"resource": "Materials/Line"},
       "spawn": {"resource": "Characters/Spawn"},
       "icon": {"atlas": "UI/ui", "sprite": "ui_star"}},
      {"type": "Counter"}
    ],
    "children": [
      {"name": "Arm", "layer": 10, "active": false, "components": [{"type": "Target", "id": 1}],
       "children": [{"name": "Hand", "components": [{"type": "SpecialTarget", "id": 2, "enabled": false}]}]}
    ]}})");
  const std::shared_ptr<const Template> rig = resources.Load<Template>("Maps/rig");
  // Stops here with the loader's message if the file was refused, since the pointer is
  // dereferenced next.
  ASSERT_TRUE(rig) << resources.LastError();

  // Two instances from one template: a reference bound to the template or to the other instance
  // would fail for at least one of them.
  SceneObject& first = Instantiate(*rig, world);
  SceneObject& second = Instantiate(*rig, world);

  for (SceneObject* instance : {&first, &second}) {
    SCOPED_TRACE(instance == &first ? "first instance" : "second instance");
    EXPECT_EQ(instance->name(), "Rig");
    EXPECT_EQ(instance->tag(), "Player");
    EXPECT_EQ(instance->layer(), 11);
    EXPECT_EQ(instance->transform().localPosition(), glm::vec3(1, 2, 3));
    // Exact comparison: the angles must read back as written, without rounding from a conversion.
    EXPECT_EQ(instance->transform().localEulerAngles(), glm::vec3(0, 90, 0));
    EXPECT_EQ(instance->transform().localScale(), glm::vec3(2, 2, 2));
    ASSERT_EQ(instance->childCount(), 1u);
    SceneObject& arm = *instance->child(0);
    ASSERT_EQ(arm.childCount(), 1u);
    SceneObject& hand = *arm.child(0);
    EXPECT_EQ(arm.name(), "Arm");
    EXPECT_EQ(arm.layer(), 10);
    EXPECT_FALSE(arm.activeSelf());
    EXPECT_EQ(hand.name(), "Hand");
    // Layer and tag are not inherited: Arm is on layer 10, yet Hand falls back to layer 0 and
    // Untagged.
    EXPECT_EQ(hand.layer(), 0);
    EXPECT_EQ(hand.tag(), "Untagged");
    EXPECT_FALSE(hand.GetComponent<SpecialTarget>()->enabled());

    const Mover& mover = *instance->GetComponent<Mover>();
    EXPECT_TRUE(mover.rolling);
    EXPECT_EQ(mover.count, 7);
    EXPECT_EQ(mover.speed, 2.5f);
    EXPECT_EQ(mover.label, "fast");
    EXPECT_EQ(mover.direction, glm::vec3(0, 1, 0));
    EXPECT_EQ(mover.tint, glm::vec4(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(mover.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(mover.weights, (std::vector<float>{0.5f}));
    EXPECT_EQ(mover.names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(mover.mood, Mood::Wild);

    // References land in this instance, whatever order the objects were built in.
    EXPECT_EQ(mover.buddy.get(), &hand);
    // The file names the component here, while the first entry of targets gives only the object;
    // both lead to Arm's Target.
    EXPECT_EQ(mover.target.get(), arm.GetComponent<Target>());
    ASSERT_EQ(mover.targets.size(), 3u);
    EXPECT_EQ(mover.targets[0].get(), arm.GetComponent<Target>());
    // A null in the file keeps its slot as an empty reference, so the entries after it don't
    // shift.
    EXPECT_FALSE(mover.targets[1]);
    // Hand carries a SpecialTarget, which satisfies a reference to its base type Target.
    EXPECT_EQ(mover.targets[2].get(), hand.GetComponent<SpecialTarget>());
    // A Transform can be referred to like a component, although it may not be listed under
    // components.
    EXPECT_EQ(mover.pivot.get(), &arm.transform());

    // Assets are shared, not copied per instance: the pointer equals the one the loader returns
    // for that path.
    EXPECT_EQ(mover.material, resources.Load<Material>("Materials/Line"));
    EXPECT_EQ(mover.spawn, resources.Load<Template>("Characters/Spawn"));
    EXPECT_EQ(mover.spawn->name(), "Spawn");  // a root without a name takes the file's
    EXPECT_EQ(mover.icon.name, "ui_star");
    EXPECT_EQ(mover.icon.rect, (SpriteRect{4, 8, 16, 32}));

    EXPECT_EQ(instance->GetComponent<Counter>()->value, 42);  // from its factory, as content left it unset
  }
  // Within the loop each target was matched to its own tree; this shows that the two trees really
  // have separate targets.
  EXPECT_NE(first.GetComponent<Mover>()->target.get(), second.GetComponent<Mover>()->target.get());
}

TEST_F(TemplateTest, AwakeRunsOnceTheTreeIsBuiltAndBound) {
  // The probe's target sits on an object made after the probe, so only a deferred Awake can see it.
  content.WriteResource("Maps/probe", R"({"kind": "template", "root": {
    "components": [{"type": "Probe", "speed": 4, "target": {"ref": "Later"}}],
    "children": [{"name": "Later", "components": [{"type": "Target"}]}]}})");
  const std::shared_ptr<const Template> probe = resources.Load<Template>("Maps/probe");
  ASSERT_TRUE(probe) << resources.LastError();

  SceneObject& instance = Instantiate(*probe, world);

  const Probe& seen = *instance.GetComponent<Probe>();
  // Probe records these values in Awake: -1 would mean it never ran, and 0 that it ran before the
  // fields were set.
  EXPECT_EQ(seen.speedAtAwake, 4.0f);
  EXPECT_EQ(seen.targetAtAwake, instance.child(0)->GetComponent<Target>());
}

TEST_F(TemplateTest, InstanceUnderAParentKeepsItsLocalPlacement) {
  content.WriteResource("Effects/Puff", R"({"kind": "template", "root": {"transform": {"position": [0, 1, 0]}}})");
  SceneObject& parent = world.CreateObject("Parent");
  parent.transform().SetLocalPosition({10, 0, 0});

  // With a parent given, the template's position is taken as local to it: (0, 1, 0) under a parent
  // at (10, 0, 0) ends up at (10, 1, 0) in the world.
  SceneObject& puff = Instantiate(*resources.Load<Template>("Effects/Puff"), world, &parent);

  EXPECT_EQ(puff.parent(), &parent);
  EXPECT_EQ(puff.name(), "Puff");
  EXPECT_EQ(puff.transform().localPosition(), glm::vec3(0, 1, 0));
  EXPECT_EQ(puff.transform().position(), glm::vec3(10, 1, 0));
}

}  // namespace
}  // namespace engine::testing
