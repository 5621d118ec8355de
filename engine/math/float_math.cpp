#include "engine/math/float_math.h"

// <cmath> is left out on purpose: each C library declares the names below with its own noexcept or throw()
// marking, and a definition here must not clash with either.
#include <cstdint>
#include <limits>

namespace engine::float_math {
namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kLn2 = 6.93147180559945286227e-01;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
// pi/2 in two parts, the first with 25 significant bits, so that k * kPio2Hi is exact for every k a float reaches
// below 2^28.
constexpr double kPio2Hi = 1.57079631090164184570e+00;
constexpr double kPio2Lo = 1.58932547735281966916e-08;
constexpr double kInvPio2 = 6.36619772367581382433e-01;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// std::bit_cast is missing from the web build's older standard library; both compilers have the builtin.
std::uint64_t Bits(double x) { return __builtin_bit_cast(std::uint64_t, x); }
double FromBits(std::uint64_t bits) { return __builtin_bit_cast(double, bits); }

bool IsNaN(double x) { return x != x; }
bool SignBit(double x) { return (Bits(x) >> 63) != 0; }
bool IsInf(double x) { return x == kInf || x == -kInf; }
double Abs(double x) { return FromBits(Bits(x) & ~(1ULL << 63)); }
double CopySign(double magnitude, double sign) {
  return FromBits((Bits(magnitude) & ~(1ULL << 63)) | (Bits(sign) & (1ULL << 63)));
}
// Round to nearest, ties to even: adding and taking away 1.5 * 2^52 leaves the integer.
double Nearest(double x) {
  constexpr double kShift = 6755399441055744.0;
  if (Abs(x) >= 0x1p52) return x;  // already whole
  return (x + kShift) - kShift;
}
// 2^k for k in the normal range of a double, built from its bits: exact.
double PowerOfTwo(int k) { return FromBits(static_cast<std::uint64_t>(k + 1023) << 52); }

// sin and cos on [-pi/4, pi/4]: Taylor series to x^17 and x^18, whose first dropped term is below 2^-54.
double SinKernel(double x) {
  const double z = x * x;
  double p = 1.0 / 355687428096000.0;  // 1/17!
  p = p * z - 1.0 / 1307674368000.0;   // 1/15!
  p = p * z + 1.0 / 6227020800.0;      // 1/13!
  p = p * z - 1.0 / 39916800.0;        // 1/11!
  p = p * z + 1.0 / 362880.0;          // 1/9!
  p = p * z - 1.0 / 5040.0;            // 1/7!
  p = p * z + 1.0 / 120.0;             // 1/5!
  p = p * z - 1.0 / 6.0;               // 1/3!
  return x + x * z * p;
}
double CosKernel(double x) {
  const double z = x * x;
  double p = -1.0 / 6402373705728000.0;  // 1/18!
  p = p * z + 1.0 / 20922789888000.0;    // 1/16!
  p = p * z - 1.0 / 87178291200.0;       // 1/14!
  p = p * z + 1.0 / 479001600.0;         // 1/12!
  p = p * z - 1.0 / 3628800.0;           // 1/10!
  p = p * z + 1.0 / 40320.0;             // 1/8!
  p = p * z - 1.0 / 720.0;               // 1/6!
  p = p * z + 1.0 / 24.0;                // 1/4!
  p = p * z - 0.5;                       // 1/2!
  return 1.0 + z * p;
}

// x = r + k * pi/2 with |r| <= about pi/4; the quadrant is k mod 4. Angles beyond 2^28 (never a game's) take
// more passes and lose accuracy, but not determinism, and stay within [-1, 1].
double Reduce(double x, int& quadrant) {
  quadrant = 0;
  do {
    const double k = Nearest(x * kInvPio2);
    // Beyond 2^54 every whole double is a multiple of 4.
    if (Abs(k) < 0x1p62) quadrant = (quadrant + static_cast<int>(static_cast<std::int64_t>(k) & 3)) & 3;
    x = (x - k * kPio2Hi) - k * kPio2Lo;
  } while (Abs(x) > 0.8);
  return x;
}

void SinCosDouble(double x, double& s, double& c) {
  int quadrant = 0;
  const double r = Reduce(x, quadrant);
  const double sr = SinKernel(r);
  const double cr = CosKernel(r);
  switch (quadrant) {
    case 0: s = sr, c = cr; break;
    case 1: s = cr, c = -sr; break;
    case 2: s = -sr, c = -cr; break;
    default: s = -cr, c = sr; break;
  }
}

// atan on [0, inf]: above 1 through pi/2 - atan(1/t), then above tan(pi/12) through the shift by pi/6, leaving
// |u| <= 0.268, where the series to u^29 drops terms below 2^-56.
double AtanPositive(double t) {
  constexpr double kTanPi12 = 2.67949192431122706473e-01;
  constexpr double kSqrt3 = 1.73205080756887719318e+00;
  double offset = 0.0;
  bool inverted = false;
  if (t > 1.0) {
    t = 1.0 / t;
    inverted = true;
  }
  if (t > kTanPi12) {
    t = (t * kSqrt3 - 1.0) / (t + kSqrt3);
    offset = kPi / 6.0;
  }
  const double z = t * t;
  double p = 1.0 / 29.0;
  for (int n = 27; n >= 3; n -= 2) p = 1.0 / n - z * p;
  const double a = offset + (t - t * z * p);
  return inverted ? kHalfPi - a : a;
}

double Atan2Double(double y, double x) {
  if (IsNaN(x) || IsNaN(y)) return x + y;
  if (y == 0.0) return SignBit(x) ? CopySign(kPi, y) : y;  // y keeps its sign: atan2(-0, +x) = -0
  if (x == 0.0) return CopySign(kHalfPi, y);
  if (IsInf(x)) {
    if (IsInf(y)) return CopySign(x > 0.0 ? kPi / 4.0 : 3.0 * kPi / 4.0, y);
    return x > 0.0 ? CopySign(0.0, y) : CopySign(kPi, y);
  }
  if (IsInf(y)) return CopySign(kHalfPi, y);
  const double a = AtanPositive(Abs(y) / Abs(x));
  return CopySign(x > 0.0 ? a : kPi - a, y);
}

// e^x for a double well inside float's range: 2^k * e^r with |r| <= ln2/2, the series to r^14 (dropped terms
// below 2^-57).
double ExpDouble(double x) {
  if (IsNaN(x)) return x;
  if (x > 89.0) return kInf;
  if (x < -104.0) return 0.0;
  const double k = Nearest(x * kInvLn2);
  const double r = x - k * kLn2;
  double sum = 1.0;
  for (int n = 14; n >= 1; --n) sum = 1.0 + sum * r / n;
  return sum * PowerOfTwo(static_cast<int>(k));
}

// ln x for a positive finite double: x = m * 2^e with m in [sqrt(1/2), sqrt(2)), ln m = 2 atanh(s) with
// s = (m - 1) / (m + 1), |s| <= 0.172, the series to s^23.
double LogPositive(double x) {
  constexpr double kSqrt2 = 1.41421356237309514547e+00;
  std::uint64_t bits = Bits(x);
  int exponent = static_cast<int>((bits >> 52) & 0x7ff);
  if (exponent == 0) {  // subnormal: scale into the normal range first
    x *= PowerOfTwo(64);
    bits = Bits(x);
    exponent = static_cast<int>((bits >> 52) & 0x7ff) - 64;
  }
  int e = exponent - 1023;
  double m = FromBits((bits & ((1ULL << 52) - 1)) | (1023ULL << 52));
  if (m >= kSqrt2) {
    m *= 0.5;
    ++e;
  }
  const double s = (m - 1.0) / (m + 1.0);
  const double z = s * s;
  double p = 1.0 / 23.0;
  for (int n = 21; n >= 1; n -= 2) p = 1.0 / n + z * p;
  return e * kLn2 + 2.0 * s * p;
}

bool IsOddInteger(double y) {
  if (Abs(y) >= 9007199254740992.0) return false;  // 2^53 and above are all even
  const double half = y * 0.5;
  return Nearest(y) == y && Nearest(half) != half;
}
bool IsInteger(double y) { return Abs(y) >= 4503599627370496.0 || Nearest(y) == y; }

}  // namespace

float Sin(float x) {
  const double d = x;
  if (IsNaN(d) || IsInf(d)) return static_cast<float>(d - d);
  if (Abs(d) < 0x1p-12) return x;  // sin x = x to float precision; keeps -0
  double s = 0.0, c = 0.0;
  SinCosDouble(d, s, c);
  return static_cast<float>(s);
}

float Cos(float x) {
  const double d = x;
  if (IsNaN(d) || IsInf(d)) return static_cast<float>(d - d);
  double s = 0.0, c = 0.0;
  SinCosDouble(d, s, c);
  return static_cast<float>(c);
}

// Box2D turns every body by its angle's sine and cosine each step: one reduction and one pair of kernels serve
// both, with the same results as Sin and Cos apart.
void SinCos(float x, float& sin, float& cos) {
  const double d = x;
  if (IsNaN(d) || IsInf(d)) {
    sin = cos = static_cast<float>(d - d);
    return;
  }
  double s = 0.0, c = 0.0;
  SinCosDouble(d, s, c);
  sin = Abs(d) < 0x1p-12 ? x : static_cast<float>(s);
  cos = static_cast<float>(c);
}

float Tan(float x) {
  const double d = x;
  if (IsNaN(d) || IsInf(d)) return static_cast<float>(d - d);
  if (Abs(d) < 0x1p-12) return x;
  double s = 0.0, c = 0.0;
  SinCosDouble(d, s, c);
  return static_cast<float>(s / c);
}

float Atan2(float y, float x) { return static_cast<float>(Atan2Double(y, x)); }

float Asin(float x) {
  const double d = x;
  if (IsNaN(d)) return x;
  if (Abs(d) > 1.0) return static_cast<float>(kNaN);
  if (Abs(d) < 0x1p-12) return x;
  return static_cast<float>(Atan2Double(d, __builtin_sqrt(1.0 - d * d)));  // d * d is exact in a double
}

float Acos(float x) {
  const double d = x;
  if (IsNaN(d)) return x;
  if (Abs(d) > 1.0) return static_cast<float>(kNaN);
  return static_cast<float>(Atan2Double(__builtin_sqrt(1.0 - d * d), d));
}

float Exp(float x) { return static_cast<float>(ExpDouble(x)); }

float Exp2(float x) {
  const double d = x;
  if (IsNaN(d)) return x;
  const double k = Nearest(d);
  if (k == d && Abs(d) < 1000.0) {  // whole powers exactly
    if (d > 127.0) return static_cast<float>(kInf);
    if (d < -149.0) return 0.0f;
    return static_cast<float>(k >= -1022.0 ? PowerOfTwo(static_cast<int>(k)) : 0.0);
  }
  return static_cast<float>(ExpDouble(d * kLn2));
}

float Log2(float x) {
  const double d = x;
  if (IsNaN(d)) return x;
  if (d < 0.0) return static_cast<float>(kNaN);
  if (d == 0.0) return static_cast<float>(-kInf);
  if (IsInf(d)) return x;
  std::uint64_t bits = Bits(d);
  if ((bits & ((1ULL << 52) - 1)) == 0) return static_cast<float>(static_cast<int>(bits >> 52) - 1023);
  return static_cast<float>(LogPositive(d) * kInvLn2);
}

float Pow(float x, float y) {
  const double a = x, b = y;
  if (b == 0.0 || a == 1.0) return 1.0f;  // even for a NaN on the other side, as C says
  if (IsNaN(a) || IsNaN(b)) return static_cast<float>(a + b);
  const bool odd = IsOddInteger(b);
  if (a == 0.0) {
    if (b < 0.0) return static_cast<float>(odd ? CopySign(kInf, a) : kInf);
    return static_cast<float>(odd ? a : 0.0);
  }
  if (IsInf(b)) {
    if (a == -1.0) return 1.0f;
    return static_cast<float>((Abs(a) > 1.0) == (b > 0.0) ? kInf : 0.0);
  }
  if (IsInf(a)) {
    const double magnitude = b > 0.0 ? kInf : 0.0;
    return static_cast<float>(a < 0.0 && odd ? -magnitude : magnitude);
  }
  if (a < 0.0 && !IsInteger(b)) return static_cast<float>(kNaN);
  const double magnitude = ExpDouble(b * LogPositive(Abs(a)));
  return static_cast<float>(a < 0.0 && odd ? -magnitude : magnitude);
}

float Cbrt(float x) {
  const double d = x;
  if (IsNaN(d) || IsInf(d) || d == 0.0) return x;
  double r = ExpDouble(LogPositive(Abs(d)) / 3.0);
  // One Newton step in double takes the last bits off the logarithm's rounding.
  r = r - (r * r * r - Abs(d)) / (3.0 * r * r);
  return static_cast<float>(CopySign(r, d));
}

}  // namespace engine::float_math

// The C library's names, for every caller in the program (see the header).
extern "C" {
float sinf(float x) { return engine::float_math::Sin(x); }
float cosf(float x) { return engine::float_math::Cos(x); }
void sincosf(float x, float* sin, float* cos) { engine::float_math::SinCos(x, *sin, *cos); }
float tanf(float x) { return engine::float_math::Tan(x); }
float atan2f(float y, float x) { return engine::float_math::Atan2(y, x); }
float asinf(float x) { return engine::float_math::Asin(x); }
float acosf(float x) { return engine::float_math::Acos(x); }
float expf(float x) { return engine::float_math::Exp(x); }
float exp2f(float x) { return engine::float_math::Exp2(x); }
float log2f(float x) { return engine::float_math::Log2(x); }
float powf(float x, float y) { return engine::float_math::Pow(x, y); }
float cbrtf(float x) { return engine::float_math::Cbrt(x); }
}
