/*
 * Turns a template's JSON into a Template, checking layers, component types, fields, references
 * and resources on the way. It works in two passes: ReadObject walks the object tree and appends
 * nodes in pre-order, setting each component's JSON aside, then ReadSettings goes over that JSON
 * and reads the fields. The second pass needs the finished tree because a reference is stored as a
 * node index and a component slot. nodes_, children_ and componentJson_ share the node index, so
 * they must grow together. Whatever is wrong fails at the JSON node it concerns, and resources
 * come through the load callback in TemplateSources.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "engine/content/component_registry.h"
#include "engine/content/readers.h"

namespace engine {
namespace {

// Gives the C++ name for messages, such as "int" for the mangled "i"; when demangling fails, the
// mangled name is used as it is.
std::string ReadableTypeName(std::type_index type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it has to be released with free, not
  // delete.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

// One reader serves one document: Read moves the nodes out at its end and does not reset the other
// lists.
class TemplateReader {
 public:
  // The root is at depth 0, so a chain of 257 objects is read and a 258th fails.
  static constexpr int kMaxDepth = 256;

  explicit TemplateReader(const TemplateSources& sources) : sources_(sources) {}

  Template Read(const JsonNode& document) {
    // A level file also carries the strokes that win it, for the tools that play levels; templates ignore them.
    document.AllowOnly({"kind", "root", "solution"});
    ReadObject(document.Member("root"), -1, 0);
    // Fields last: a reference may name any object of the tree, including ones further down the file.
    for (std::size_t node = 0; node < nodes_.size(); ++node) {
      // ReadObject pushed each component and its JSON together, so `k` pairs them.
      for (std::size_t k = 0; k < nodes_[node].components.size(); ++k)
        ReadSettings(nodes_[node].components[k], componentJson_[node][k]);
    }
    // Moved out last, since FindNode and FindSlot search nodes_ while the fields are read.
    return Template(std::move(nodes_));
  }

 private:
  void ReadObject(const JsonNode& json, int parent, int depth) {
    // Reading recurses; a bound keeps absurd content from exhausting the stack.
    if (depth > kMaxDepth) json.Fail("objects nested more than " + std::to_string(kMaxDepth) + " deep");
    json.AllowOnly({"name", "tag", "layer", "active", "transform", "components", "children"});
    // The index is the object's place in pre-order. For a root with children A and B, where A has
    // a child C, the root is 0, A is 1, C is 2 and B is 3, and children_[0] holds 1 and 3.
    const int index = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    children_.emplace_back();
    componentJson_.emplace_back();
    if (parent >= 0) children_[parent].push_back(index);

    TemplateNode& node = nodes_.back();
    node.parent = parent;
    // Reference paths match these default names too: "Object" finds the first child that has no
    // name of its own or is called that.
    node.name = parent < 0 ? sources_.rootName : "Object";
    if (auto name = json.Find("name")) node.name = name->String();
    if (auto tag = json.Find("tag")) node.tag = tag->String();
    if (auto layer = json.Find("layer")) node.layer = ReadLayer(*layer);
    if (auto active = json.Find("active")) node.active = active->Bool();
    if (auto transform = json.Find("transform")) {
      transform->AllowOnly({"position", "rotation", "scale"});
      if (auto position = transform->Find("position")) node.position = position->Vec3();
      if (auto rotation = transform->Find("rotation")) node.rotation = rotation->Vec3();
      if (auto scale = transform->Find("scale")) node.scale = scale->Vec3();
    }
    if (auto components = json.Find("components")) {
      for (const JsonNode& entry : components->Elements()) {
        // The type is looked up in this first pass so that FindSlot can later test components of
        // any object, including ones further down the file.
        node.components.push_back(ReadComponentType(entry));
        componentJson_[index].push_back(entry);
      }
    }
    // Children go after this node is complete: reading them grows nodes_, which moves `node`.
    if (auto children = json.Find("children")) {
      for (const JsonNode& child : children->Elements()) ReadObject(child, index, depth + 1);
    }
  }

  // A name must be in the layer table, but a number is only checked for range, so it may pick a
  // layer that has no name.
  int ReadLayer(const JsonNode& value) const {
    if (value.IsString()) {
      const std::string name = value.String();
      const int layer = sources_.layers.NameToLayer(name);
      if (layer < 0) value.Fail("unknown layer '" + name + "'");
      return layer;
    }
    if (!value.IsInteger()) value.Fail("expected a layer name or a layer number from 0 to 31");
    const int layer = value.Int();
    if (layer < 0 || layer >= LayerTable::kLayerCount) value.Fail("expected a layer number from 0 to 31");
    return layer;
  }

  // Leaves the other keys of `entry` unchecked: they are fields, and ReadSettings fails on those
  // the type does not have.
  TemplateComponent ReadComponentType(const JsonNode& entry) const {
    const JsonNode typeName = entry.Member("type");
    const std::string name = typeName.String();
    TemplateComponent component;
    component.type = sources_.components.Find(name);
    if (!component.type) typeName.Fail("unknown component type '" + name + "'");
    if (!component.type->addable()) typeName.Fail("the transform is written as the object's \"transform\" block");
    if (auto enabled = entry.Find("enabled")) component.enabled = enabled->Bool();
    return component;
  }

  // Adds a setting only for fields the file writes, in the order Members() gives them. Each value
  // passes ReadValue first, then the field's own `problem` check, which answers with an empty
  // string when the value is fine.
  void ReadSettings(TemplateComponent& component, const JsonNode& entry) const {
    for (const auto& [key, value] : entry.Members()) {
      if (key == "type" || key == "enabled") continue;
      const FieldInfo* field = component.type->FindField(key);
      if (!field) value.Fail("unknown field '" + key + "' of " + component.type->name());
      // FindField points into the type's field table, so the distance from its start is the index
      // that FieldSetting stores: the third field gives 2.
      const auto index = static_cast<std::size_t>(field - component.type->fields().data());
      FieldValue read = ReadValue(*field, value);
      if (field->problem) {
        if (const std::string expected = field->problem(read); !expected.empty())
          value.Fail("expected " + field->name + " " + expected);
      }
      component.settings.push_back({index, std::move(read)});
    }
    // The loop above sees only keys that are present, so required fields need a pass over the
    // type's table.
    for (const FieldInfo& field : component.type->fields()) {
      if (field.required && !entry.Find(field.name))
        entry.Fail("expected \"" + field.name + "\": a " + component.type->name() + " has no use without it");
    }
  }

  template <class Number>
  static Number InRange(const FieldInfo& field, const JsonNode& node, Number value) {
    // Both bounds are allowed. The test is negated because a NaN compares false with everything:
    // written as two "outside" tests, it would let a NaN through.
    if (field.range && !(value >= field.range->min && value <= field.range->max)) {
      node.Fail("expected " + field.name + " from " + FormatNumber(field.range->min) + " to " +
                FormatNumber(field.range->max) + ", not " + FormatNumber(value));
    }
    return value;
  }

  template <class Number>
  static std::string FormatNumber(Number value) {
    // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
    std::ostringstream text;
    text << value;
    return text.str();
  }

  // The field's kind picks the type the value is stored as. Numbers also pass the field's range;
  // references, resources and sprites are resolved here, so their failures surface while the
  // template is read.
  FieldValue ReadValue(const FieldInfo& field, const JsonNode& value) const {
    switch (field.kind) {
      case FieldKind::Bool: return value.Bool();
      case FieldKind::Int: return InRange(field, value, value.Int());
      case FieldKind::Float: return InRange(field, value, value.Float());
      case FieldKind::String: return value.String();
      case FieldKind::Vec2: return value.Vec2();
      case FieldKind::Vec3: return value.Vec3();
      case FieldKind::Vec4: return value.Vec4();
      case FieldKind::IntList: return value.Ints();
      case FieldKind::FloatList: return value.Floats();
      case FieldKind::StringList: return value.Strings();
      case FieldKind::Enum: return ReadEnum(field, value);
      case FieldKind::ObjectRef:
      case FieldKind::ComponentRef: return ReadRef(field, value);
      case FieldKind::ObjectRefList:
      case FieldKind::ComponentRefList: {
        std::vector<TemplateRef> refs;
        // A null element becomes an empty reference and keeps its place, so the list is as long as
        // the one in the file.
        for (const JsonNode& element : value.Elements()) refs.push_back(ReadRef(field, element));
        return refs;
      }
      case FieldKind::Resource: return ReadResource(field, value);
      case FieldKind::ResourceList: {
        std::vector<Asset> assets;
        for (const JsonNode& element : value.Elements()) assets.push_back(ReadResource(field, element));
        return assets;
      }
      case FieldKind::Sprite: return ReadSprite(value);
    }
    // Reached only by a kind without a case above.
    value.Fail("this field's kind cannot be read from content");
  }

  // Takes a name or its index in enumNames: with the names Low and High, "High" and 1 both give 1,
  // while 2 and -1 fail.
  static int ReadEnum(const FieldInfo& field, const JsonNode& value) {
    const std::string expected = "expected one of " + JoinNames(field.enumNames);
    if (value.IsInteger()) {
      const int number = value.Int();
      if (number < 0 || number >= static_cast<int>(field.enumNames.size())) value.Fail(expected);
      return number;
    }
    if (!value.IsString()) value.Fail(expected);
    const std::string name = value.String();
    for (std::size_t i = 0; i < field.enumNames.size(); ++i) {
      if (field.enumNames[i] == name) return static_cast<int>(i);
    }
    value.Fail(expected + ", not '" + name + "'");
  }

  // Null gives a default TemplateRef. Otherwise the path picks the node; a reference to an object
  // ends there, while one to a component also needs a slot, found from the field's target type or
  // from the type that "component" names.
  TemplateRef ReadRef(const FieldInfo& field, const JsonNode& value) const {
    if (value.IsNull()) return {};
    if (!value.IsObject()) value.Fail("expected a reference {\"ref\": \"Child/Name\"} or null");
    value.AllowOnly({"ref", "component"});
    const JsonNode pathJson = value.Member("ref");
    const std::string path = pathJson.String();
    TemplateRef ref;
    ref.node = FindNode(path);
    if (ref.node < 0) pathJson.Fail("no object '" + path + "' in this template");
    const std::optional<JsonNode> componentJson = value.Find("component");
    const bool toObject = field.kind == FieldKind::ObjectRef || field.kind == FieldKind::ObjectRefList;
    if (toObject) {
      if (componentJson) componentJson->Fail("this field refers to an object, not to one of its components");
      return ref;
    }

    // Null when the field's target is not itself a registered component type; the content must
    // then name a concrete one.
    const ComponentType* wanted = sources_.components.Find(field.target);
    if (componentJson) {
      const std::string name = componentJson->String();
      // A named type replaces the target, so it can pick one particular component among several
      // the field accepts.
      wanted = sources_.components.Find(name);
      if (!wanted) componentJson->Fail("unknown component type '" + name + "'");
      if (!field.accepts(*wanted))
        componentJson->Fail("expected a component that is a " + TargetName(field) + "; " + name + " is not one");
    } else if (!wanted) {
      value.Fail("missing \"component\": the type of component this " + TargetName(field) + " reference names");
    }
    // `wanted` is set by now, as both ways of it being null have failed above.
    ref.slot = FindSlot(ref.node, *wanted);
    if (ref.slot < 0) value.Fail("object '" + path + "' has no " + wanted->name() + " component");
    return ref;
  }

  // A target without a registered name appears in messages under its C++ name.
  std::string TargetName(const FieldInfo& field) const {
    const ComponentType* registered = sources_.components.Find(field.target);
    return registered ? registered->name() : ReadableTypeName(field.target);
  }

  // "" is the root; otherwise child names from the root, '/'-separated, the first child of each name.
  int FindNode(const std::string& path) const {
    // The root is node 0 because ReadObject adds it first. Its own name is not part of a path.
    int node = 0;
    if (path.empty()) return node;
    std::size_t start = 0;
    while (true) {
      const std::size_t end = path.find('/', start);
      // For "Arm/Hand" the first round takes "Arm" (start 0, end 3) and the second "Hand" (start
      // 4, no further slash).
      const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
      int next = -1;
      // There is no going back: with two children named "Arm", only the first is searched for
      // "Hand", even if just the second has one.
      for (int child : children_[node]) {
        if (nodes_[child].name == part) {
          next = child;
          break;
        }
      }
      if (next < 0) return -1;
      node = next;
      if (end == std::string::npos) return node;
      // After a trailing slash the last part is empty and matches only a child with an empty name.
      start = end + 1;
    }
  }

  // The first component of the node that is a `wanted`; 0 for the transform.
  int FindSlot(int node, const ComponentType& wanted) const {
    // Slot 0 is kept for the transform, which is not in the component list, so listed components
    // count from 1: the second one has slot 2.
    if (&wanted == &sources_.components.transform()) return 0;
    const std::vector<TemplateComponent>& components = nodes_[node].components;
    for (std::size_t k = 0; k < components.size(); ++k) {
      // IsA rather than equality, so a reference to a base type finds a component derived from it.
      if (components[k].type->IsA(wanted)) return static_cast<int>(k) + 1;
    }
    return -1;
  }

  Asset ReadResource(const FieldInfo& field, const JsonNode& value) const {
    if (value.IsNull()) return {};
    if (!value.IsObject()) value.Fail("expected a resource {\"resource\": \"Folder/Name\"} or null");
    value.AllowOnly({"resource"});
    // Passing `value` along lets a failed load be reported at this field; the kind is checked on
    // the other side.
    return sources_.load(value.Member("resource").String(), field.assetKind, value);
  }

  // Null gives the default Sprite. The result is a copy, so the template does not depend on the
  // atlas staying loaded.
  Sprite ReadSprite(const JsonNode& value) const {
    if (value.IsNull()) return {};
    if (!value.IsObject()) value.Fail("expected a sprite {\"atlas\": \"UI/ui\", \"sprite\": \"name\"} or null");
    value.AllowOnly({"atlas", "sprite"});
    const std::string atlasPath = value.Member("atlas").String();
    const JsonNode nameJson = value.Member("sprite");
    const std::string name = nameJson.String();
    const Asset asset = sources_.load(atlasPath, AssetKind::SpriteAtlas, value);
    // std::get relies on the load callback returning an atlas or failing; another kind would throw
    // std::bad_variant_access.
    const Sprite* sprite = std::get<std::shared_ptr<const SpriteAtlas>>(asset)->Find(name);
    if (!sprite) nameJson.Fail("no sprite '" + name + "' in atlas '" + atlasPath + "'");
    return *sprite;
  }

  // Held by reference, so the sources must outlive the reader.
  const TemplateSources& sources_;
  std::vector<TemplateNode> nodes_;
  std::vector<std::vector<int>> children_;            // by node, in order: reference paths walk them
  std::vector<std::vector<JsonNode>> componentJson_;  // by node, then component: read once the tree is known
};

}  // namespace

// Each call has its own reader, so a template loaded while another is being read does not disturb
// the outer one's lists.
Template ReadTemplate(const JsonNode& document, const TemplateSources& sources) {
  return TemplateReader(sources).Read(document);
}

}  // namespace engine
