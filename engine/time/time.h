#pragma once
// engine/time: the clocks the game runs on, routines that wait, and the order of one frame.
//
//   Time                 game time, frame delta, frame count, target frame rate
//   FixedStepper         turns frame deltas into whole fixed physics steps
//   Routine              coroutine type of routines; co_await WaitForSeconds / WaitForNextFrame / WaitForEndOfFrame
//   RoutineScheduler     owns started routines, resumes them when their wait is over, drops them with their host
//   RoutineHandle        names one started routine so that its host can stop it
//   FramePhases, RunFrame  the frame order, written once

#include "engine/time/clock.h"
#include "engine/time/fixed_stepper.h"
#include "engine/time/frame_loop.h"
#include "engine/time/routine.h"
