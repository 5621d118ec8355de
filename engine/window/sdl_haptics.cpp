/*
 * Plays short vibrations through one of three routes: SDL's haptic device, a Java class called
 * over JNI, or the web page. Each route takes a strength through Pulse and does nothing where its
 * platform support is absent. Only the SDL route holds a device, which it opens at the first pulse
 * and closes in its destructor.
 */
#include "engine/window/sdl_haptics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/log.h"

#if defined(__ANDROID__)
#include <jni.h>
#endif
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The page decides whether the browser may vibrate now (app/web/page.js).
EM_JS(void, inkfall_page_vibrate, (int milliseconds), {
  if (Module.inkfallVibrate) Module.inkfallVibrate(milliseconds);
});
#endif

namespace engine {

struct SdlRumble::Device {
  SDL_Haptic* haptic = nullptr;
};

SdlRumble::SdlRumble() = default;

SdlRumble::~SdlRumble() {
  if (device_ && device_->haptic) SDL_HapticClose(device_->haptic);
}

void SdlRumble::Pulse(long long strength) {
  if (!searched_) {
    // Set before the search, so a failed search is not repeated at each pulse.
    searched_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
      SDL_Haptic* haptic = SDL_HapticOpen(0);
      if (haptic && SDL_HapticRumbleInit(haptic) == 0) {
        // device_ is filled only once rumble is ready, so a non-null device_ is enough for
        // playing.
        device_ = std::make_unique<Device>(Device{haptic});
      } else if (haptic) {
        SDL_HapticClose(haptic);
      }
    }
  }
  if (!device_) return;
  // Strength 5 gives 0.5; 10 and above play at full amount, for 30 milliseconds.
  const float amount = std::clamp(static_cast<float>(strength) / 10.0f, 0.0f, 1.0f);
  SDL_HapticRumblePlay(device_->haptic, amount, 30);
}

AndroidJavaHaptics::AndroidJavaHaptics(std::string javaClass, std::string method)
    : javaClass_(std::move(javaClass)), method_(std::move(method)) {}

#if defined(__ANDROID__)
void AndroidJavaHaptics::Pulse(long long strength) {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
  if (!env || !activity) return;
  // FindClass takes the class name with slashes between the package parts, so javaClass_ has to be
  // written that way.
  jclass type = env->FindClass(javaClass_.c_str());
  jmethodID constructor = type ? env->GetMethodID(type, "<init>", "()V") : nullptr;
  jmethodID call = type ? env->GetMethodID(type, method_.c_str(), "(Landroid/app/Activity;J)V") : nullptr;
  if (!constructor || !call) {
    env->ExceptionClear();
    LogWarning("haptics: " + javaClass_ + "." + method_ + " is not in the package");
  } else if (jobject instance = env->NewObject(type, constructor)) {
    env->CallVoidMethod(instance, call, activity, static_cast<jlong>(strength));
    if (env->ExceptionCheck()) env->ExceptionClear();  // a failing vibration must not stop the game
    // Local references otherwise last until control returns to Java, and would pile up over many
    // pulses.
    env->DeleteLocalRef(instance);
  }
  if (type) env->DeleteLocalRef(type);
  env->DeleteLocalRef(activity);
}
#else
void AndroidJavaHaptics::Pulse(long long /*strength*/) {}
#endif

void WebVibration::Pulse(long long strength) {
#if defined(__EMSCRIPTEN__)
  // Clamping before the multiplication bounds the product; zero and negative strengths end as 0
  // and return below.
  const long long milliseconds = std::clamp(strength, 0LL, 10LL) * kMillisecondsPerStrength;
  if (milliseconds == 0) return;
  inkfall_page_vibrate(static_cast<int>(milliseconds));
#else
  (void)strength;
#endif
}

}  // namespace engine
