#pragma once
// engine/animation: animators that play keyframed clips from content on the parts of a figure.
//
// Animator                               on the figure's root object
//   controller                           AnimatorController (engine/content): parameter name, clips by value
//   speed                                1: clips play at their own pace on game time
//   SetInteger(name, value) / GetInteger(name)   integer parameters; unset ones read 0
//   currentClip()                        the clip playing, or null; clipTime() seconds into it
// RegisterAnimationComponents(registry)  the Animator's fields, for content

#include "engine/animation/animator.h"
