/*
 * Binds the names used in content to the data members of the interface components, one chain of
 * fields per component. Enumerations also pass the list of names that content may use for their
 * values.
 */
#include "engine/ui/ui_components.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>("Canvas")
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchMode", &Canvas::matchMode, {"MatchWidthOrHeight", "Expand"})
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
  // Only the five layout inputs are bound. The record of the last placement stays out, so the
  // first ApplyLayout starts from anchoredPosition.
  registry.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
  // An image can be given its sprite directly or by atlas and spriteName, which ResolveSprites
  // later looks up. The content name imageType stands for the member type, and fillAmount binds
  // the stored value rather than its setter.
  registry.Register<Image>("Image")
      .Field("sprite", &Image::sprite)
      .Field("atlas", &Image::atlas)
      .Field("spriteName", &Image::spriteName)
      .Field("color", &Image::color)
      .Field("imageType", &Image::type, {"Simple", "Filled"})
      .Field("fillAmount", &Image::fillAmount_)
      .Field("raycastTarget", &Image::raycastTarget);
  // The alignment names follow the order of the TextAnchor enumerators; change both lists
  // together.
  registry.Register<Text>("Text")
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment,
             {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
              "LowerCenter", "LowerRight"});
  registry.Register<Button>("Button").Field("interactable", &Button::interactable);
  registry.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine::ui
