#pragma once
// The content files the game loads by resource path, each with the kind it must hold.

#include <array>
#include <string_view>

#include "engine/content/asset.h"

namespace game {

// A file the game cannot play without. A run checks every one before its first frame (game/boot/start_content.h),
// so content that lacks one is refused at once rather than found out in play: no balls, a level that can never
// be won, or effects that quietly never show.
struct NeededContent {
  std::string_view path;  // resource path: content/<path>.json
  engine::AssetKind kind;
};

inline constexpr NeededContent kInterfaceLayout{"GUI/main_ui", engine::AssetKind::Template};
inline constexpr NeededContent kBallTemplate{"Characters/Ball", engine::AssetKind::Template};
inline constexpr NeededContent kBallTrail{"Characters/Trail", engine::AssetKind::Template};
inline constexpr NeededContent kGoalStarEffect{"Effects/Cup_Star", engine::AssetKind::Template};
inline constexpr NeededContent kWinConfettiEffect{"Effects/ConfettiBlastRainbow", engine::AssetKind::Template};
inline constexpr NeededContent kBallBoomEffect{"Effects/BallBoom", engine::AssetKind::Template};
inline constexpr NeededContent kBarMaterial{"Materials/3DLine", engine::AssetKind::Material};
inline constexpr NeededContent kPencilMaterial{"Materials/Stroke", engine::AssetKind::Material};
inline constexpr NeededContent kBarPhysics{"Materials/Py3DLine", engine::AssetKind::PhysicsMaterial};
inline constexpr NeededContent kInterfaceAtlas{"ui", engine::AssetKind::SpriteAtlas};

inline constexpr std::array kNeededContent{kInterfaceLayout,   kBallTemplate,   kBallTrail,   kGoalStarEffect,
                                           kWinConfettiEffect, kBallBoomEffect, kBarMaterial, kPencilMaterial,
                                           kBarPhysics,        kInterfaceAtlas};

}  // namespace game
