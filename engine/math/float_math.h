#pragma once
// The float functions the simulation calls, computed the same way on every platform. Each C library rounds its
// sinf or atan2f a little differently (glibc's and emscripten's do), and a rotation off by one bit sends a ball
// elsewhere a few seconds later. These are written with plain double arithmetic only (+ - * / and sqrt, which IEEE
// rounds exactly), so the same float in gives the same float out on every machine; the error stays within a unit
// in the last place of a float.
//
// float_math.cpp also defines the C library's own names (sinf, cosf, sincosf, tanf, atan2f, asinf, acosf, expf,
// exp2f, log2f, powf, cbrtf) on top of these, and every executable is linked with it: calls from our code, from
// glm and from Box2D (natively a shared library whose imports the executable's definitions take over; on the web
// a static one) all land here.

namespace engine::float_math {

float Sin(float x);
float Cos(float x);
void SinCos(float x, float& sin, float& cos);
float Tan(float x);
float Atan2(float y, float x);
float Asin(float x);
float Acos(float x);
float Exp(float x);
float Exp2(float x);
float Log2(float x);
float Pow(float x, float y);
float Cbrt(float x);

}  // namespace engine::float_math
