#include <gtest/gtest.h>

#include "engine/time/time.h"

namespace engine {
namespace {

TEST(FixedStepper, PaysOutWholeStepsAndCarriesTheRest) {
  FixedStepper stepper(0.02f);
  int steps = 0;
  for (int frame = 0; frame < 60; ++frame) steps += stepper.Advance(1.0f / 60.0f);
  EXPECT_EQ(steps, 50);  // one second of frames owes fifty 0.02 s steps, no more, no fewer
  EXPECT_EQ(stepper.Advance(0.0f), 0);
  EXPECT_EQ(stepper.Advance(0.05f), 2);
  EXPECT_NEAR(stepper.carried(), 0.01, 1e-6);
}

TEST(FixedStepper, StallIsCappedInsteadOfCaughtUp) {
  FixedStepper stepper(0.02f);
  EXPECT_EQ(stepper.Advance(5.0f), FixedStepper::kMaxStepsPerFrame);
  EXPECT_EQ(stepper.Advance(0.0f), 0);
}

}  // namespace
}  // namespace engine
