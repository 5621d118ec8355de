#pragma once
// engine/scene: scene objects, components, transforms, lifecycle, destroy, and the world that runs them.
//
//   World                 the running scene: objects, clocks, routines, tweens, random; Frame(delta); Quit()
//     CreateObject / Find / FindWithTag / FindObjectsOfType<T> / FindObjectOfType<T>
//     Destroy (end of frame) / DestroyImmediate / UnloadScene (keeps persistent roots) / AwakeDeferral
//   SceneObject           name, tag, layer, SetActive, MarkPersistent, parent and ordered children,
//                         AddComponent<T> / GetComponent<T> / GetComponentInChildren<T> / GetComponentInParent<T>
//   Component             handlers (Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy,
//                         OnApplicationQuit), enabled flag, StartRoutine / StopRoutine / StopAllRoutines
//   Transform             local and world position, rotation (Euler degrees kept as set), scale, SetParent
//   Ref<T>                weak handle that reads empty once its target is destroyed

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
