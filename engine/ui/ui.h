#pragma once
// engine/ui: the screen-space interface as logic (what to draw where, what the pointer hits); drawing it is the
// renderer's job.
//
// Canvas (canvas.h)                 root of an interface; reference resolution 1080 x 1920, match 0.5 or Expand
//   ScreenSize() / SetScreenSize(pixels), scaleFactor(), rect(), Layout()
//   SetScreenSize(world, pixels)    tells every active canvas
//   Rule: below a canvas, a transform's world position is its screen position in pixels (origin bottom-left);
//   local positions are canvas units.
// RectTransform (rect_transform.h)  anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta
//   rect(), RectIn(parentRect), AnchorPointIn(parentRect), ScreenRect(), ContainsScreenPoint(pixels)
//   SetAnchoredPosition(position), ApplyLayout()      transform moves are taken over, then the transform placed
// Rect (rect.h)                     min, max, size(), center(), Contains(point)
// Layout (layout.h)                 ChildArea(object), LayOutChildren(parent, area), UpdateLayout(root)
// Image (image.h)                   sprite, atlas + spriteName, color, type (Simple | Filled), raycastTarget
//   fillAmount() / SetFillAmount(0..1), SetNativeSize()
// Text (text.h)                     text, fontSize, color, alignment (TextAnchor)
// Button (button.h)                 interactable; Subscribe(action) -> ClickSubscription (Dispose, active)
//   IsInteractable(), Click()       a disabled or non-interactable button ignores clicks
// CanvasGroup (canvas_group.h)      alpha() / SetAlpha(0..1), interactable, blocksRaycasts
// Pointer (pointer.h)               IsOverInterface(world, pixels), ClickAt(world, pixels), ButtonAt(world, pixels)
//   ButtonPresses                   Down(world, finger, pixels), Up(...): a click is a press and a release on one
//   button
// Drawing order (elements.h)        VisibleElements(world) -> Element {object, rect, alpha, interactable, ...}
// Sprites by name (sprites.h)       ResolveSprites(root, resources)
// Content (ui_components.h)         RegisterUiComponents(registry)

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/elements.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
