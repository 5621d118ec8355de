#pragma once
// engine/content: resources by path, templates and clones, field tables, sprite atlases, layer names.
//
// Resources (resources.h)               one per run, over one content root; "Maps/level3" is <root>/Maps/level3.json
//   Resources(root, registry)           the registry must outlive it and every template it loads
//   Load<T>(path)                       T: Template, Material, PhysicsMaterial, SpriteAtlas, LayerTable,
//                                       AnimatorController; cached
//   LoadAny(path)                       Asset (a variant); KindOf(asset) tells which
//   LoadAllSprites(atlasPath)           the sprites of an atlas, in file order
//   Layers()                            the layer table from "Settings/layers", or the defaults
//   LastError()                         why the latest load came back empty (file, place, what was expected)
//   root()                              the content root, absolute
//   nothing at a path: empty, silent; malformed or escaping: empty, one "content: " log line;
//   another kind than asked for: throws ResourceKindError
//
// Assets (asset.h, template.h, material.h, physics_material.h, sprite_atlas.h, layer_table.h)
//   Asset, AssetKind, KindOf, AssetKindName, kAssetKindOf<T>, ResourceKindError
//   Template(nodes)                     nodes() in pre-order, name(); checked whole when read
//   TemplateNode, TemplateComponent, FieldSetting   what a template holds per object, component and field
//   Material                            color, texture, shader, lit
//   PhysicsMaterial, CombineMode        friction, bounciness, frictionCombine, bounceCombine
//   SpriteAtlas, Sprite, SpriteRect     image, sprites; Find(name)
//   LayerTable                          Defaults(), NameToLayer(name), LayerToName(layer), SetName
//   AnimatorController                  parameter, clips (AnimationClip: value, length, loop, tracks of keys); ClipFor
//
// Building objects (template.h, clone.h)
//   Instantiate(template, world, parent = nullptr)   a new instance; Awake runs once it is complete and bound
//   Clone(registry, original, parent = nullptr)      a copy of a live subtree, inner references rebound
//
// Field tables (component_registry.h, field_table.h)
//   ComponentRegistry                   Register<T>(name) / Register<T>(name, factory), Find(name), Find(type)
//   ComponentFields<T>                  .Field(name, &T::member), .Field(name, &T::enumMember, {"A", "B"})
//   ComponentType                       name(), fields(), FindField, AddTo(object), Is<T>(), IsA(other)
//   FieldKind, FieldInfo, FieldTraits   what each member type is read as, bound as and copied as

#include "engine/content/animator_controller.h"
#include "engine/content/asset.h"
#include "engine/content/clone.h"
#include "engine/content/component_registry.h"
#include "engine/content/field_table.h"
#include "engine/content/layer_table.h"
#include "engine/content/material.h"
#include "engine/content/physics_material.h"
#include "engine/content/resources.h"
#include "engine/content/sprite_atlas.h"
#include "engine/content/template.h"
