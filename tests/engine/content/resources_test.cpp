/*
 * Checks how Resources turns resource paths into typed assets, and how it answers when it can't.
 * The fixture writes a small set of valid files, and the tests add their own before asking for
 * them through Load, LoadAny, LoadAllSprites or Layers. Results stick to a Resources object: a
 * loaded asset is shared and a refused file stays refused, so a test that needs a new read builds
 * a new Resources. Malformed files and bad paths give an empty result with a logged LastError, an
 * absent file gives a silent empty result, and a request for the wrong kind throws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "tests/engine/content/content_fixture.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    // The body runs after the members are built, so the registry is filled and the files are
    // written while resources already exists. That works because nothing has been loaded yet.
    RegisterTestComponents(registry);
    content.WriteResource("Settings/layers", R"({"kind": "layers", "layers": {"0": "Default", "11": "Board"}})");
    content.WriteResource("Materials/Line", R"({"kind": "material", "color": [1, 0, 0, 1]})");
    content.WriteResource("Physics/Bouncy", R"({"kind": "physics_material", "bounciness": 0.8})");
    content.WriteResource("UI/ui", R"({"kind": "sprite_atlas", "image": "ui.png",
                                       "sprites": [{"name": "ui_star", "rect": [0, 0, 8, 8]}]})");
  }

  // Keep this order: resources is built from the content root and the registry, so both must come
  // before it, and they are destroyed after it.
  ContentFolder content;
  ComponentRegistry registry;
  Resources resources{content.root(), registry};
};

// A template whose root carries one Mover with the given fields.
std::string MoverTemplate(const std::string& fields) {
  // The fields are spliced in after the type and a comma, so they must be a non-empty list without
  // a trailing comma. For example "count": 2.5 gives {"type": "Mover", "count": 2.5} as component
  // 0, which is why the errors point to /root/components/0/count.
  return R"({"kind": "template", "root": {"components": [{"type": "Mover", )" + fields + "}]}}";
}

// Zero or fewer times gives an empty string.
std::string Repeat(const std::string& part, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += part;
  return repeated;
}

// A chain of `depth` objects below the root.
std::string DeepTemplate(int depth) {
  // Built from the innermost object outwards, each pass wrapping the text so far as an only child.
  // Depth 0 leaves the root as {}, and depth 2 gives {"children": [{"children": [{}]}]}, whose
  // deepest object is /root/children/0/children/0.
  std::string root = "{}";
  for (int i = 0; i < depth; ++i) root = R"({"children": [)" + root + "]}";
  return R"({"kind": "template", "root": )" + root + "}";
}

// One file to write and the error it must cause. The path also names the resource to load, and
// what labels the case in a failure trace.
struct MalformedCase {
  const char* what;
  std::string path;
  std::string text;
  std::string place;        // where the error points
  std::string expectation;  // what it says was expected there
};

// Runs every case through the same steps: write the file, load it, then compare the returned kind,
// the error text and the log. A new case needs only a row in the table, as long as it causes
// exactly one log line.
TEST_F(ResourcesTest, MalformedFilesAreRefusedNamingFilePlaceAndExpectation) {
  const MalformedCase cases[] = {
      {"syntax error", "Maps/a", "{\"kind\": \"template\",\n  \"root\": {\"name\": \"a\",, }\n}", "line 2, column 24",
       "syntax error"},
      {"empty file", "Maps/a", "", "line 1, column 1", "unexpected end of input"},
      {"not an object", "Maps/a", "[1]", "top level", "expected an object"},
      {"no kind", "Maps/a", R"({"root": {}})", "top level", "missing \"kind\""},
      {"unknown kind", "Maps/a", R"({"kind": "level"})", "/kind", "expected one of template, material"},
      {"unknown key", "Maps/a", R"({"kind": "template", "root": {"childs": []}})", "/root/childs",
       "unknown key 'childs'"},
      {"deep type error", "Maps/a",
       R"({"kind": "template", "root": {"children": [{}, {"components": [{"type": "Mover", "speed": "fast"}]}]}})",
       "/root/children/1/components/0/speed", "expected a number"},
      {"unknown type", "Maps/a", R"({"kind": "template", "root": {"components": [{"type": "Foo"}]}})",
       "/root/components/0/type", "unknown component type 'Foo'"},
      {"transform as component", "Maps/a", R"({"kind": "template", "root": {"components": [{"type": "Transform"}]}})",
       "/root/components/0/type", "\"transform\" block"},
      {"unknown field", "Maps/a", MoverTemplate(R"("speedx": 1)"), "/root/components/0/speedx",
       "unknown field 'speedx' of Mover"},
      {"escaped pointer", "Maps/a", MoverTemplate(R"("a/b": 1)"), "/root/components/0/a~1b",
       "unknown field 'a/b' of Mover"},
      {"not an integer", "Maps/a", MoverTemplate(R"("count": 2.5)"), "/root/components/0/count", "expected an integer"},
      {"animation keys out of order", "Anim/a",
       R"({"kind": "animator_controller", "parameter": "state", "clips": [{"name": "run", "value": 1, "length": 1,
           "tracks": [{"path": "Leg", "keys": [{"time": 0.5}, {"time": 0.2}]}]}]})",
       "/clips/0/tracks/0/keys/1/time", "expected keys in time order"},
      {"two clips on one value", "Anim/a",
       R"({"kind": "animator_controller", "parameter": "state", "clips": [{"name": "a", "value": 1, "length": 1,
           "tracks": []}, {"name": "b", "value": 1, "length": 1, "tracks": []}]})",
       "/clips/1/value", "expected a value no other clip plays on"},
      {"number beyond a double", "Maps/a", MoverTemplate(R"("speed": 1e400)"), "line 1, column 73",
       "expected a number within a double's range, not '1e400'"},
      {"vector size", "Maps/a", R"({"kind": "template", "root": {"transform": {"position": [1, 2]}}})",
       "/root/transform/position", "expected an array of 3 numbers"},
      {"unknown enum value", "Maps/a", MoverTemplate(R"("mood": "Sleepy")"), "/root/components/0/mood",
       "expected one of Calm, Eager, Wild, not 'Sleepy'"},
      {"unknown layer", "Maps/a", R"({"kind": "template", "root": {"layer": "Nowhere"}})", "/root/layer",
       "unknown layer 'Nowhere'"},
      {"nested too deep", "Maps/a", DeepTemplate(300), "/root" + Repeat("/children/0", 257),
       "nested more than 256 deep"},
      {"layer out of range", "Maps/a", R"({"kind": "template", "root": {"layer": 40}})", "/root/layer",
       "expected a layer number from 0 to 31"},
      {"reference to nothing", "Maps/a", MoverTemplate(R"("buddy": {"ref": "Arm/Nope"})"),
       "/root/components/0/buddy/ref", "no object 'Arm/Nope' in this template"},
      {"component not there", "Maps/a", MoverTemplate(R"("target": {"ref": ""})"), "/root/components/0/target",
       "object '' has no Target component"},
      {"component of the wrong type", "Maps/a", MoverTemplate(R"("target": {"ref": "", "component": "Mover"})"),
       "/root/components/0/target/component", "expected a component that is a Target; Mover is not one"},
      {"missing resource", "Maps/a", MoverTemplate(R"("material": {"resource": "Materials/None"})"),
       "/root/components/0/material", "no resource at 'Materials/None'"},
      {"resource of the wrong kind", "Maps/a", MoverTemplate(R"("material": {"resource": "Physics/Bouncy"})"),
       "/root/components/0/material", "expected a material at 'Physics/Bouncy', found a physics_material"},
      {"missing sprite", "Maps/a", MoverTemplate(R"("icon": {"atlas": "UI/ui", "sprite": "ui_moon"})"),
       "/root/components/0/icon/sprite", "no sprite 'ui_moon' in atlas 'UI/ui'"},
      {"template refers to itself", "Maps/loop", MoverTemplate(R"("spawn": {"resource": "Maps/loop"})"),
       "/root/components/0/spawn", "'Maps/loop' is still being read"},
      {"sprite rect", "UI/bad",
       R"({"kind": "sprite_atlas", "image": "a.png", "sprites": [{"name": "s", "rect": [0, 0, 0, 4]}]})",
       "/sprites/0/rect", "expected [x, y, width, height]"},
      {"sprite twice", "UI/bad",
       R"({"kind": "sprite_atlas", "image": "a.png",
           "sprites": [{"name": "s", "rect": [0, 0, 1, 1]}, {"name": "s", "rect": [1, 0, 1, 1]}]})",
       "/sprites/1/name", "a sprite named 's' is already in this atlas"},
      {"atlas image outside", "UI/bad", R"({"kind": "sprite_atlas", "image": "../../a.png", "sprites": []})", "/image",
       "leads outside the content root"},
      {"material colour", "Materials/Bad", R"({"kind": "material", "color": "red"})", "/color",
       "expected an array of 4 numbers"},
      {"bounciness", "Physics/Bad", R"({"kind": "physics_material", "bounciness": 2})", "/bounciness",
       "expected a bounciness from 0 to 1"},
      {"combine mode", "Physics/Bad", R"({"kind": "physics_material", "bounceCombine": "sum"})", "/bounceCombine",
       "expected one of average, minimum, multiply, maximum"},
      {"layer key", "Settings/odd", R"({"kind": "layers", "layers": {"x": "A"}})", "/layers/x",
       "expected a layer number from 0 to 31 as the key"},
  };
  // Many cases reuse the path Maps/a, and a refusal is remembered, so each case gets its own
  // folder and its own Resources.
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.what);
    ContentFolder folder;
    // Just enough valid content for the cases that refer to other files: a layer table without
    // Nowhere, a physics material to be mistaken for a material, and an atlas in which ui_moon
    // can't be found.
    folder.WriteResource("Settings/layers", R"({"kind": "layers", "layers": {"0": "Default"}})");
    folder.WriteResource("Physics/Bouncy", R"({"kind": "physics_material"})");
    folder.WriteResource("UI/ui", R"({"kind": "sprite_atlas", "image": "ui.png", "sprites": []})");
    folder.WriteResource(c.path, c.text);
    Resources fresh(folder.root(), registry);
    // One capture per case, so the line counts below start from zero.
    LogCapture log;

    // A malformed file is reported through an empty result and LastError, not through an
    // exception.
    EXPECT_EQ(KindOf(fresh.LoadAny(c.path)), AssetKind::None);

    const std::string file = (folder.root() / (c.path + ".json")).string();
    // The separators on both sides pin the whole place: a pointer that stopped too early or went
    // one step too deep would not match.
    EXPECT_THAT(fresh.LastError(), HasSubstr(file + ": " + c.place + ": "));
    EXPECT_THAT(fresh.LastError(), HasSubstr(c.expectation));
    // Fatal on a mismatch, because the next line indexes the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "content: " + fresh.LastError());
    // Refused once for the run: asking again neither reads nor logs again.
    EXPECT_EQ(KindOf(fresh.LoadAny(c.path)), AssetKind::None);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(fresh.LastError(), HasSubstr(c.expectation));
  }
}

// A read that fails deep inside another leaves no "being read" mark behind: asking again gives the real error,
// never a false cycle.
TEST_F(ResourcesTest, AFailedNestedReadIsReportedAsItselfEveryTime) {
  // 1e400 parses as a JSON number but exceeds the largest double, about 1.8e308, so the read fails
  // inside the material while the template that uses it is still being read.
  content.WriteResource("Materials/Huge", R"({"kind": "material", "color": [1e400, 0, 0, 1]})");
  content.WriteResource("Maps/uses", MoverTemplate(R"("material": {"resource": "Materials/Huge"})"));
  LogCapture log;
  EXPECT_EQ(KindOf(resources.LoadAny("Maps/uses")), AssetKind::None);
  // The outer error wraps the inner one, so it names both the resource that failed and the reason.
  EXPECT_THAT(resources.LastError(), HasSubstr("resource 'Materials/Huge' could not be loaded: "));
  EXPECT_THAT(resources.LastError(), HasSubstr("not '1e400'"));
  // The nested material is now asked for directly, then the outer template again; both must repeat
  // the cause found in the first read.
  for (const char* path : {"Materials/Huge", "Maps/uses"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(KindOf(resources.LoadAny(path)), AssetKind::None);
    EXPECT_THAT(resources.LastError(), HasSubstr("not '1e400'"));
    EXPECT_THAT(resources.LastError(), Not(HasSubstr("still being read")));
  }

  content.WriteResource("Materials/Huge", R"({"kind": "material", "color": [1, 0, 0, 1]})");
  // The existing resources remembers both refusals, so only a new instance can see the corrected
  // file.
  Resources nextRun(content.root(), registry);
  EXPECT_TRUE(nextRun.Load<Template>("Maps/uses")) << nextRun.LastError();
}

TEST_F(ResourcesTest, PathsOutsideTheContentRootAreRefused) {
  ContentFolder outside;
  outside.WriteResource("secret", R"({"kind": "material"})");
  // Two ways out through links: a linked directory here, and a linked file in a real directory
  // below.
  std::filesystem::create_symlink(outside.root(), content.root() / "Linked");
  // The fixture writes nothing under Maps, and a link can't be created in a missing directory.
  std::filesystem::create_directories(content.root() / "Maps");
  std::filesystem::create_symlink(outside.root() / "secret.json", content.root() / "Maps" / "secret.json");
  const std::string absolute = (outside.root() / "secret").string();

  // In turn: climbing out directly, climbing out after a step down, an absolute path, a backslash,
  // an empty path, an empty segment, a dot segment, a linked directory and a linked file.
  // Linked/secret and Maps/secret do lead to an existing JSON file, so their refusal can't be put
  // down to a missing one.
  const std::vector<std::string> paths = {"../secret",    "Maps/../../secret", absolute,        "Maps\\secret", "",
                                          "Maps//secret", "./Maps/secret",     "Linked/secret", "Maps/secret"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    // A new capture for each path, so the count of one is per request.
    LogCapture log;
    EXPECT_EQ(KindOf(resources.LoadAny(path)), AssetKind::None);
    EXPECT_THAT(resources.LastError(), HasSubstr("refused resource path"));
    EXPECT_EQ(log.CountContaining("content: refused resource path"), 1);
  }

  // A link that stays inside the root is an ordinary path.
  std::filesystem::create_symlink(content.root() / "Materials", content.root() / "Alias");
  EXPECT_TRUE(resources.Load<Material>("Alias/Line")) << resources.LastError();
}

TEST_F(ResourcesTest, APathHoldingNothingIsEmptyAndSilent) {
  LogCapture log;

  // Absence is an ordinary answer when asked for directly. It is an error only when another file
  // refers to the missing resource, as in the "missing resource" case above.
  EXPECT_EQ(resources.Load<Template>("Maps/level99"), nullptr);
  EXPECT_EQ(KindOf(resources.LoadAny("Nowhere/at/all")), AssetKind::None);
  EXPECT_TRUE(resources.LoadAllSprites("UI/none").empty());

  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(resources.LastError(), "");
}

TEST_F(ResourcesTest, AskingForAnotherKindThrowsNamingPathAndKinds) {
  try {
    resources.Load<Template>("Materials/Line");
    // Reached only if Load returned without throwing, so a silent null fails the test too.
    FAIL() << "no ResourceKindError";
  } catch (const ResourceKindError& error) {
    EXPECT_EQ(error.found(), AssetKind::Material);
    EXPECT_EQ(error.requested(), AssetKind::Template);
    EXPECT_THAT(error.what(), HasSubstr("'Materials/Line' is a material, asked for as a template"));
  }
  EXPECT_THROW(resources.LoadAllSprites("Physics/Bouncy"), ResourceKindError);
  // The mismatch lies in the request, not in the file, so the path is not marked as refused and
  // still loads as what it is.
  EXPECT_EQ(KindOf(resources.LoadAny("Physics/Bouncy")), AssetKind::PhysicsMaterial);
}

TEST_F(ResourcesTest, EachPathIsReadOnceAndShared) {
  const std::shared_ptr<const Material> first = resources.Load<Material>("Materials/Line");
  // With the file gone a second read could not succeed, so equal pointers prove that the first
  // result was kept.
  std::filesystem::remove(content.root() / "Materials/Line.json");

  EXPECT_EQ(resources.Load<Material>("Materials/Line"), first);
  // LoadAny hands out the same object inside its variant; std::get would throw if the variant held
  // another kind.
  EXPECT_EQ(std::get<std::shared_ptr<const Material>>(resources.LoadAny("Materials/Line")), first);
}

TEST_F(ResourcesTest, MaterialsReadTheirValuesAndKeepDefaultsForTheRest) {
  // The texture path starts from the material's own folder: Materials/../Textures/line.png must
  // come out as Textures/line.png under the root. Path comparison is by element, so the ".." has
  // to be resolved for the two to be equal.
  content.WriteResource("Materials/Full",
                        R"({"kind": "material", "color": [0.1, 0.2, 0.3, 0.4], "texture": "../Textures/line.png",
                            "shader": "Unlit", "lit": false})");
  content.WriteResource("Materials/Bare", R"({"kind": "material"})");
  content.WriteResource("Physics/Full", R"({"kind": "physics_material", "friction": 0.2, "bounciness": 0.5,
                                            "frictionCombine": "minimum", "bounceCombine": "maximum"})");

  // The returned shared_ptr is a temporary that dies with this statement, so the reference stays
  // valid because resources keeps its own share of the material.
  const Material& full = *resources.Load<Material>("Materials/Full");
  EXPECT_EQ(full.color, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(full.texture, content.root() / "Textures/line.png");
  EXPECT_EQ(full.shader, "Unlit");
  EXPECT_FALSE(full.lit);
  const Material& bare = *resources.Load<Material>("Materials/Bare");
  // Without a color the material is opaque white.
  EXPECT_EQ(bare.color, glm::vec4(1.0f));
  EXPECT_TRUE(bare.texture.empty());
  EXPECT_TRUE(bare.lit);

  const PhysicsMaterial& physics = *resources.Load<PhysicsMaterial>("Physics/Full");
  EXPECT_EQ(physics.friction, 0.2f);
  EXPECT_EQ(physics.bounciness, 0.5f);
  EXPECT_EQ(physics.frictionCombine, CombineMode::Minimum);
  EXPECT_EQ(physics.bounceCombine, CombineMode::Maximum);
  // Bouncy sets only its bounciness, so its combine mode is the default.
  EXPECT_EQ(resources.Load<PhysicsMaterial>("Physics/Bouncy")->frictionCombine, CombineMode::Average);
}

TEST_F(ResourcesTest, AtlasSpritesComeInFileOrderWithTheImageBesideTheAtlas) {
  content.WriteResource("UI/Atlases/hud", R"({"kind": "sprite_atlas", "image": "hud.png", "sprites": [
    {"name": "ui_level_conpleted", "rect": [0, 0, 64, 32], "pivot": [0, 1], "border": [2, 3, 4, 5]},
    {"name": "ui_star", "rect": [64, 0, 16, 16]}]})");

  const std::vector<Sprite> sprites = resources.LoadAllSprites("UI/Atlases/hud");

  ASSERT_EQ(sprites.size(), 2u);
  // The atlas gives just hud.png, which is looked for in UI/Atlases, not at the content root.
  const std::filesystem::path image = content.root() / "UI/Atlases/hud.png";
  EXPECT_EQ(sprites[0], (Sprite{"ui_level_conpleted", image, {0, 0, 64, 32}, {0, 1}, {2, 3, 4, 5}}));
  // This sprite leaves out pivot and border, so it gets the centre, (0.5, 0.5), and a border of
  // zero.
  EXPECT_EQ(sprites[1], (Sprite{"ui_star", image, {64, 0, 16, 16}, {0.5f, 0.5f}, {0, 0, 0, 0}}));
  const std::shared_ptr<const SpriteAtlas> atlas = resources.Load<SpriteAtlas>("UI/Atlases/hud");
  EXPECT_EQ(atlas->image, image);
  // Find returns a pointer into the atlas's own list, not to a copy, and compares names
  // case-sensitively: the upper-case name below finds nothing.
  EXPECT_EQ(atlas->Find("ui_star"), &atlas->sprites[1]);
  EXPECT_EQ(atlas->Find("UI_STAR"), nullptr);
}

TEST_F(ResourcesTest, LayerNamesComeFromContentOrTheDefaults) {
  // The names come from the fixture's Settings/layers file, where the key "11" becomes the layer
  // number.
  EXPECT_EQ(resources.Layers().NameToLayer("Board"), 11);
  EXPECT_EQ(resources.Layers().LayerToName(11), "Board");
  EXPECT_EQ(resources.Layers().NameToLayer("UI"), -1);  // the file names layers instead of the defaults

  // A root with no Settings/layers file, so the built-in names apply.
  ContentFolder bare;
  Resources withoutFile(bare.root(), registry);
  const LayerTable& defaults = withoutFile.Layers();
  EXPECT_EQ(defaults.NameToLayer("Default"), 0);
  EXPECT_EQ(defaults.NameToLayer("UI"), 5);
  EXPECT_EQ(defaults.NameToLayer("Board"), -1);
  EXPECT_EQ(defaults.LayerToName(5), "UI");
  // 6 is a valid layer without a name, and 99 lies beyond the highest layer, 31; both give an
  // empty name instead of an error.
  EXPECT_EQ(defaults.LayerToName(6), "");
  EXPECT_EQ(defaults.LayerToName(99), "");
}

}  // namespace
}  // namespace engine::testing
