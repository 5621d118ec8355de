#pragma once
// engine/input: fingers (mouse and touch) with down / update / up notifications, from the window or a script.
//
// Fingers
//   Finger                                   index, screenPosition, screenDelta, age, isOverGui, startedOverGui,
//                                            down, up
//   FingerEvent                              type (Down / Move / Up), finger, position: what a source saw
//   FingerEventTypeName(type)                "down", "move" or "up"
//
// One world's fingers (screen pixels, origin bottom-left, y up)
//   FingerInput::Install(world)              the world's input phase now polls a new one; returns it
//   world.services().Get<FingerInput>()      the one installed on a world, or null
//   FingerInput::SetSource(source)           where fingers come from; the old source's fingers lift
//   FingerInput::SetGuiHitTest(test)         decides isOverGui (startedOverGui at the down); default: never
//   FingerInput::OnFingerDown(handler)       the frame a finger touches; keep the FingerSubscription
//   FingerInput::OnFingerUpdate(handler)     every frame it touches, its down and up frames included
//   FingerInput::OnFingerUp(handler)         the frame it lifts
//   FingerInput::Poll(gameTime)              one frame's input, for loops other than a world's
//   FingerInput::fingers()                   those that touched in the latest frame, by index
//   FingerSubscription::Unsubscribe()        also on destruction; safe during dispatch
//   FingerSubscription::active()             still subscribed, to an input still alive
//
// Sources
//   FingerSource::Collect(gameTime, out)     what a source implements
//   SdlFingerSource                          the window's mouse and touches (engine/window)
//   ScriptedFingers(screen)                  timed events on game time, t = 0 in the first frame polled
//   ScriptedFingers::Load(path)              a script file; refused with the file, the place, what was expected
//   ScriptedFingers::FromJson(text, name)    the same from text
//   ScriptedFingers::AddDown(t, finger, position)
//   ScriptedFingers::AddMove(t, finger, position)
//   ScriptedFingers::AddUp(t, finger, position)
//   ScriptedFingers::screen()                the screen size the script was written for
//   ScriptedFingers::events()                sorted by t, equal times as added
//   ScriptedFingers::elapsed()               script time of the latest frame
//   ScriptedFingers::finished()              every event has played

#include "engine/input/finger.h"
#include "engine/input/finger_input.h"
#include "engine/input/finger_source.h"
#include "engine/input/finger_subscription.h"
#include "engine/input/scripted_fingers.h"
