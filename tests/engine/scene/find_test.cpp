/*
 * Looks up objects by name and components by type in a small fixed tree. Two objects share the
 * name "target", the earlier one inactive, so the results show both the search order and what
 * inactive objects hide.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace engine {
namespace {

class Marker : public Component {
 public:
  explicit Marker(int id) : id(id) {}
  int id;
};

// root1 ─ a(Marker 1) ─ deep(Marker 2)
//       └ hidden (inactive, Marker 3, named "target")
// root2 ─ target (Marker 4)
struct Tree {
  World world;
  SceneObject* hidden;
  Tree() {
    SceneObject& root1 = world.CreateObject("root1");
    SceneObject& a = world.CreateObject("a", &root1);
    a.AddComponent<Marker>(1);
    world.CreateObject("deep", &a).AddComponent<Marker>(2);
    hidden = &world.CreateObject("target", &root1);
    hidden->AddComponent<Marker>(3);
    hidden->SetActive(false);
    SceneObject& root2 = world.CreateObject("root2");
    world.CreateObject("target", &root2).AddComponent<Marker>(4);
  }
};

TEST(Find, ActiveOnlyInHierarchyOrder) {
  Tree tree;
  SceneObject* found = tree.world.Find("target");
  ASSERT_NE(found, nullptr);
  // The inactive namesake under root1 comes first but is passed over, leaving the one under root2.
  EXPECT_EQ(found->GetComponent<Marker>()->id, 4);

  std::vector<int> ids;
  for (Marker* m : tree.world.FindObjectsOfType<Marker>()) ids.push_back(m->id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 4}));

  tree.hidden->SetActive(true);
  // Once active, the earlier object in the hierarchy wins.
  EXPECT_EQ(tree.world.Find("target"), tree.hidden);
  EXPECT_EQ(tree.world.FindObjectOfType<Marker>()->id, 1);
}

TEST(Find, ComponentsInChildrenCanIncludeInactive) {
  Tree tree;
  SceneObject& root1 = *tree.world.roots()[0];
  EXPECT_EQ(root1.GetComponentsInChildren<Marker>(false).size(), 2u);
  EXPECT_EQ(root1.GetComponentsInChildren<Marker>(true).size(), 3u);
  // The search starts at the object itself, and being inactive does not stop it.
  EXPECT_EQ(tree.hidden->GetComponentInParent<Marker>()->id, 3);
}

}  // namespace
}  // namespace engine
