#include "engine/math/float_math.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine::float_math {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::uint32_t BitsOf(float x) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &x, sizeof x);
  return bits;
}

// Distance in representable floats; NaN to NaN is 0.
int UlpsApart(float a, float b) {
  if (std::isnan(a) && std::isnan(b)) return 0;
  if (a == b) return 0;
  if (std::signbit(a) != std::signbit(b) || std::isnan(a) || std::isnan(b)) return std::numeric_limits<int>::max();
  std::int32_t ia = 0, ib = 0;
  std::memcpy(&ia, &a, sizeof a);
  std::memcpy(&ib, &b, sizeof b);
  return std::abs(ia - ib);
}

// Over the ranges the game feeds them, each function is within one float step of the double result rounded once
// (the double functions are accurate well below a float step).
TEST(FloatMath, AgreesWithDoublePrecisionOverTheGamesRanges) {
  struct Case {
    const char* name;
    float from, to;
    float (*ours)(float);
    double (*reference)(double);
  };
  const Case cases[] = {
      {"sin", -40.0f, 40.0f, Sin, [](double x) { return std::sin(x); }},
      {"cos", -40.0f, 40.0f, Cos, [](double x) { return std::cos(x); }},
      {"tan", -1.5f, 1.5f, Tan, [](double x) { return std::tan(x); }},
      {"asin", -1.0f, 1.0f, Asin, [](double x) { return std::asin(x); }},
      {"acos", -1.0f, 1.0f, Acos, [](double x) { return std::acos(x); }},
      {"exp", -100.0f, 88.0f, Exp, [](double x) { return std::exp(x); }},
      {"exp2", -140.0f, 127.0f, Exp2, [](double x) { return std::exp2(x); }},
      {"log2", 1e-30f, 1e30f, Log2, [](double x) { return std::log2(x); }},
      {"cbrt", -1000.0f, 1000.0f, Cbrt, [](double x) { return std::cbrt(x); }},
  };
  constexpr int kSteps = 200000;
  for (const Case& c : cases) {
    int worst = 0;
    float worstAt = 0.0f;
    for (int i = 0; i <= kSteps; ++i) {
      const float x = c.from + (c.to - c.from) * static_cast<float>(i) / kSteps;
      const int apart = UlpsApart(c.ours(x), static_cast<float>(c.reference(x)));
      if (apart > worst) worst = apart, worstAt = x;
    }
    EXPECT_LE(worst, 1) << c.name << " at " << worstAt;
  }
  int worstAtan2 = 0, worstPow = 0;
  for (int i = 0; i <= 400; ++i) {
    for (int j = 0; j <= 400; ++j) {
      const float y = -10.0f + 0.05f * static_cast<float>(i), x = -10.0f + 0.05f * static_cast<float>(j);
      worstAtan2 = std::max(worstAtan2, UlpsApart(Atan2(y, x), static_cast<float>(std::atan2(double{y}, double{x}))));
      const float base = 0.01f * static_cast<float>(i), power = -8.0f + 0.04f * static_cast<float>(j);
      worstPow =
          std::max(worstPow, UlpsApart(Pow(base, power), static_cast<float>(std::pow(double{base}, double{power}))));
    }
  }
  EXPECT_LE(worstAtan2, 1);
  EXPECT_LE(worstPow, 1);
}

TEST(FloatMath, EdgesAsTheCLibraryHasThem) {
  struct Case {
    const char* what;
    float got, want;
  };
  const Case cases[] = {
      {"sin -0", Sin(-0.0f), -0.0f},
      {"sin inf", Sin(kInf), kNaN},
      {"cos nan", Cos(kNaN), kNaN},
      {"cos 0", Cos(0.0f), 1.0f},
      {"tan -0", Tan(-0.0f), -0.0f},
      {"atan2 +0 -0", Atan2(0.0f, -0.0f), 3.14159265f},
      {"atan2 -0 -1", Atan2(-0.0f, -1.0f), -3.14159265f},
      {"atan2 -0 +1", Atan2(-0.0f, 1.0f), -0.0f},
      {"atan2 1 0", Atan2(1.0f, 0.0f), 1.57079633f},
      {"atan2 inf -inf", Atan2(kInf, -kInf), 2.35619449f},
      {"atan2 nan", Atan2(kNaN, 1.0f), kNaN},
      {"asin 2", Asin(2.0f), kNaN},
      {"acos -1", Acos(-1.0f), 3.14159265f},
      {"exp 89", Exp(89.0f), kInf},
      {"exp -104", Exp(-104.0f), 0.0f},
      {"exp2 -149", Exp2(-149.0f), std::numeric_limits<float>::denorm_min()},
      {"exp2 10", Exp2(10.0f), 1024.0f},
      {"log2 8", Log2(8.0f), 3.0f},
      {"log2 0", Log2(0.0f), -kInf},
      {"log2 -1", Log2(-1.0f), kNaN},
      {"pow 0 0", Pow(0.0f, 0.0f), 1.0f},
      {"pow nan 0", Pow(kNaN, 0.0f), 1.0f},
      {"pow 1 nan", Pow(1.0f, kNaN), 1.0f},
      {"pow 0 2", Pow(0.0f, 2.0f), 0.0f},
      {"pow -0 -3", Pow(-0.0f, -3.0f), -kInf},
      {"pow -2 3", Pow(-2.0f, 3.0f), -8.0f},
      {"pow -8 1/3", Pow(-8.0f, 1.0f / 3.0f), kNaN},
      {"pow 2 -1", Pow(2.0f, -1.0f), 0.5f},
      {"pow -1 inf", Pow(-1.0f, kInf), 1.0f},
      {"pow 0.5 inf", Pow(0.5f, kInf), 0.0f},
      {"pow -inf 3", Pow(-kInf, 3.0f), -kInf},
      {"cbrt -27", Cbrt(-27.0f), -3.0f},
      {"cbrt 8", Cbrt(8.0f), 2.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UlpsApart(c.got, c.want), 0) << c.what << ": " << c.got << ", not " << c.want;
    if (c.want == 0.0f && !std::isnan(c.got)) {
      EXPECT_EQ(std::signbit(c.got), std::signbit(c.want)) << c.what;
    }
  }
  // Angles far beyond any game's still come out as a sine, not as garbage.
  for (float huge : {1e10f, 3e38f, -1e30f}) {
    EXPECT_LE(std::abs(Sin(huge)), 1.0f) << huge;
    EXPECT_LE(std::abs(Cos(huge)), 1.0f) << huge;
  }
}

// The C names lead here for every caller: our own calls, and Box2D's from inside its library (natively a shared
// one, whose imports the program's definitions take over).
TEST(FloatMath, TheCLibrarysNamesAndBox2DUseThem) {
  float s = 0.0f, c = 0.0f;
  for (float x : {0.3f, 2.0f, -7.5f, 1234.5f}) {
    volatile float v = x;  // kept from being folded at compile time
    EXPECT_EQ(std::sin(float{v}), Sin(x));
    EXPECT_EQ(std::atan2(float{v}, 0.7f), Atan2(x, 0.7f));
    EXPECT_EQ(std::pow(0.9f, float{v}), Pow(0.9f, x));
  }
  // SinCos shares one reduction between the two: bit for bit what Sin and Cos give apart, the tiny angles whose sine
  // is the angle itself, signed zeros and what is not a number included.
  std::vector<float> angles = {0.0f, -0.0f, 1e-30f, -0x1p-13f, 0x1p-12f, 3e38f, -1e10f, kInf, -kInf, kNaN};
  for (int i = 0; i < 20000; ++i) angles.push_back(-400.0f + 0.04f * static_cast<float>(i));
  for (float x : angles) {
    SinCos(x, s, c);
    const float sin = Sin(x), cos = Cos(x);
    ASSERT_EQ(BitsOf(s), BitsOf(sin)) << x;
    ASSERT_EQ(BitsOf(c), BitsOf(cos)) << x;
  }

  b2World world(b2Vec2(0.0f, 0.0f));
  b2BodyDef definition;
  b2Body* body = world.CreateBody(&definition);
  for (int i = 0; i < 20000; ++i) {
    const float angle = -50.0f + 0.005f * static_cast<float>(i);
    body->SetTransform(b2Vec2(0.0f, 0.0f), angle);  // compiled into Box2D: sets the rotation through sinf and cosf
    ASSERT_EQ(body->GetTransform().q.s, Sin(angle)) << angle;
    ASSERT_EQ(body->GetTransform().q.c, Cos(angle)) << angle;
  }
#if !defined(__EMSCRIPTEN__)
  // Where the C library rounds differently, Box2D still follows ours: the interposition is what made them agree.
  using Sinf = float (*)(float);
  const auto library = reinterpret_cast<Sinf>(dlsym(RTLD_NEXT, "sinf"));
  ASSERT_NE(library, nullptr);
  int differing = 0;
  for (int i = 0; i < 2000000 && differing < 5; ++i) {
    const float angle = 0.0001f * static_cast<float>(i);
    if (library(angle) == Sin(angle)) continue;
    ++differing;
    body->SetTransform(b2Vec2(0.0f, 0.0f), angle);
    EXPECT_EQ(body->GetTransform().q.s, Sin(angle)) << angle;
  }
  RecordProperty("angles_where_the_c_library_differs", differing);
#endif
}

}  // namespace
}  // namespace engine::float_math
