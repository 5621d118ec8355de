/*
 * Turns resource paths into shared assets, reading each from supplied text or from a JSON file
 * under the content root. Every load goes through Fetch, which answers from the cache or checks
 * the path, gets the text and has ReadAsset build what its "kind" names. A template may refer to
 * other resources, so ReadAsset can re-enter Fetch by way of LoadForField; reading_ lists the
 * reads under way and stops cycles. Bad content travels as a ContentError up to Fetch, which logs
 * it and caches the refusal.
 */
#include "engine/content/resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/content/readers.h"
#include "engine/content/resource_path.h"
#include "engine/platform/file_read.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// "/srv/content/" normalizes to a path with an empty filename, so its parent, "/srv/content", is
// taken; "/" is its own root path and stays.
std::filesystem::path NormalRoot(const std::filesystem::path& root) {
  std::filesystem::path normal = std::filesystem::absolute(root).lexically_normal();
  // A trailing separator would leave an empty last part that no file path shares.
  if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path()) normal = normal.parent_path();
  return normal;
}

// A failed read becomes a ContentError, so Fetch reports it in the same form as a fault inside the
// JSON.
std::string ReadText(const std::filesystem::path& file) {
  std::string problem;
  std::optional<std::string> text = ReadInputFile(file, problem);
  if (!text) throw ContentError("top level", problem);
  return std::move(*text);
}

// Marks a path as being read for as long as it lives.
class ReadingMark {
 public:
  ReadingMark(std::vector<std::string>& reading, const std::string& path) : reading_(reading) {
    reading_.push_back(path);
  }
  // Nested reads end innermost first, so the last entry is this mark's own.
  ~ReadingMark() { reading_.pop_back(); }
  // A copy would pop a second entry and unmark an outer read.
  ReadingMark(const ReadingMark&) = delete;
  ReadingMark& operator=(const ReadingMark&) = delete;

 private:
  std::vector<std::string>& reading_;
};

}  // namespace

Resources::Resources(std::filesystem::path root, const ComponentRegistry& components)
    : root_(NormalRoot(root)), components_(components) {
  std::error_code error;
  // weakly_canonical also accepts a root that does not exist; on an error the unresolved root
  // stands in.
  canonicalRoot_ = std::filesystem::weakly_canonical(root_, error);
  if (error) canonicalRoot_ = root_;
}

// Overwrites lastError_ on each call, so a success clears it. Loads made for template fields use
// Fetch directly and leave it alone.
Asset Resources::LoadAny(std::string_view path) {
  Outcome outcome = Fetch(path);
  lastError_ = std::move(outcome.error);
  return outcome.asset;
}

std::vector<Sprite> Resources::LoadAllSprites(std::string_view atlasPath) {
  const std::shared_ptr<const SpriteAtlas> atlas = Load<SpriteAtlas>(atlasPath);
  return atlas ? atlas->sprites : std::vector<Sprite>();
}

// Settled at the first call: supplying or forgetting kLayerTablePath later changes nothing here.
const LayerTable& Resources::Layers() {
  if (!layers_) {
    const Outcome outcome = Fetch(kLayerTablePath);
    if (const auto* table = std::get_if<std::shared_ptr<const LayerTable>>(&outcome.asset)) {
      layers_ = **table;
    } else {
      if (KindOf(outcome.asset) != AssetKind::None)
        Report("'" + std::string(kLayerTablePath) + "' holds a " + AssetKindName(KindOf(outcome.asset)) +
               ", not the layer table; using the default layer names");
      layers_ = LayerTable::Defaults();
    }
  }
  return *layers_;
}

Resources::Outcome Resources::Fetch(std::string_view path) {
  const std::string key(path);
  // Refusals are cached too: they come back with their error but are not logged again.
  if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;

  if (const std::string problem = ResourcePathProblem(path); !problem.empty()) return Refuse(key, problem);
  const std::filesystem::path file = root_ / (key + ".json");
  const auto supplied = supplied_.find(key);
  if (supplied == supplied_.end()) {
    std::error_code error;
    // Not cached, so a file created later is found by the next load.
    if (!std::filesystem::is_regular_file(file, error)) return {};
    if (!StaysUnder(canonicalRoot_, file)) return Refuse(key, "it leads outside the content root");
  }
  // Not cached: the outer read that is still in progress reports the cycle as its own failure.
  if (std::find(reading_.begin(), reading_.end(), key) != reading_.end())
    return {{}, "'" + key + "' is still being read: resources refer to each other in a cycle"};

  Outcome outcome;
  {
    // Unmarked however the read ends, so that a read that threw is never mistaken for one still going on.
    const ReadingMark mark(reading_, key);
    try {
      outcome.asset = ReadAsset(file, supplied != supplied_.end() ? supplied->second : ReadText(file));
    } catch (const ContentError& bad) {
      outcome.error = file.string() + ": " + bad.place() + ": " + bad.what();
    }
  }
  if (!outcome.error.empty()) Report(outcome.error);
  cache_.emplace(key, outcome);
  return outcome;
}

Resources::Outcome Resources::Refuse(const std::string& path, const std::string& problem) {
  Outcome refused{{}, "refused resource path '" + path + "': " + problem};
  Report(refused.error);
  cache_.emplace(path, refused);
  return refused;
}

void Resources::Report(const std::string& why) const {
  LogError("content: " + why);
  if (onRefusal) onRefusal(why);
}

// Leaves the cache alone. To replace a text already read, call Forget first and then Supply, as
// Forget drops the supplied text too.
void Resources::Supply(const std::string& path, std::string text) { supplied_[path] = std::move(text); }

void Resources::Forget(const std::string& path) {
  supplied_.erase(path);
  cache_.erase(path);
}

// The pointer holds until Forget drops the path; a later Supply changes the string it points to.
const std::string* Resources::Supplied(const std::string& path) const {
  const auto found = supplied_.find(path);
  return found == supplied_.end() ? nullptr : &found->second;
}

Asset Resources::ReadAsset(const std::filesystem::path& file, const std::string& text) {
  const JsonDocument parsed = JsonDocument::Parse(text);
  const JsonNode document = parsed.root();
  const JsonNode kindJson = document.Member("kind");
  const std::string kind = kindJson.String();
  const ContentFile where{file.parent_path(), root_};
  if (kind == "template") {
    // The file's stem is the root object's default name: "level3" for Maps/level3.json.
    const TemplateSources sources{components_, Layers(),
                                  [this](const std::string& resource, AssetKind wanted, const JsonNode& at) {
                                    return LoadForField(resource, wanted, at);
                                  },
                                  file.stem().string()};
    return std::make_shared<const Template>(ReadTemplate(document, sources));
  }
  if (kind == "material") return std::make_shared<const Material>(ReadMaterial(document, where));
  if (kind == "physics_material") return std::make_shared<const PhysicsMaterial>(ReadPhysicsMaterial(document));
  if (kind == "sprite_atlas") return std::make_shared<const SpriteAtlas>(ReadSpriteAtlas(document, where));
  if (kind == "layers") return std::make_shared<const LayerTable>(ReadLayerTable(document));
  if (kind == "animator_controller")
    return std::make_shared<const AnimatorController>(ReadAnimatorController(document));
  kindJson.Fail(
      "expected one of template, material, physics_material, sprite_atlas, layers, animator_controller; not '" + kind +
      "'");
}

// Unlike LoadAny, this treats a missing resource as an error, and a wrong kind as a fault of the
// content, so the returned asset is of the `wanted` kind. If A refers to B and B back to A, the
// inner Fetch of A returns the cycle error, B fails at its referring field, and A then fails at
// its own with B's error inside the message.
Asset Resources::LoadForField(const std::string& path, AssetKind wanted, const JsonNode& where) {
  const Outcome outcome = Fetch(path);
  if (!outcome.error.empty()) where.Fail("resource '" + path + "' could not be loaded: " + outcome.error);
  const AssetKind found = KindOf(outcome.asset);
  if (found == AssetKind::None) where.Fail("no resource at '" + path + "'");
  if (found != wanted)
    where.Fail(std::string("expected a ") + AssetKindName(wanted) + " at '" + path + "', found a " +
               AssetKindName(found));
  return outcome.asset;
}

}  // namespace engine
