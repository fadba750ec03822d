/*
 * Opens an SDL output whose audio thread calls the render function for each buffer, then times the
 * delivery to count gaps. SDL opens the device paused, and Open unpauses it as its last step, so
 * the callback finds the detector and the other fields already set. After that, only the atomic
 * counter is shared between the two threads while sound plays.
 */
#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

#include <chrono>

namespace brimble {

namespace {

bool InitAudio(const char* driver, std::string& error) {
  // An explicit driver outranks SDL_AUDIODRIVER only for this one initialisation.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!ok) error = SDL_GetError();
  return ok;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const char* driver, int sampleRate, int bufferFrames,
                                                     RenderFn render, std::string& error) {
  if (!InitAudio(driver, error)) return nullptr;
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  device->render_ = std::move(render);

  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = &SdlAudioDevice::Callback;
  // SDL keeps this raw pointer for every callback. It stays valid when Open returns, because
  // moving the unique_ptr passes on ownership without moving the object.
  want.userdata = device.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to the card's format, so the mixer always runs at our rate and size.
  device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device->device_ == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const char* name = SDL_GetCurrentAudioDriver();
  device->driver_ = name ? name : "unknown";
  device->sampleRate_ = have.freq;
  device->bufferFrames_ = have.samples;
  // The detector is given the duration of one buffer in seconds: 480 frames at 48000 Hz make 0.01.
  device->detector_.emplace(static_cast<double>(have.samples) / static_cast<double>(have.freq));
  SDL_PauseAudioDevice(device->device_, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  // Closing waits for a callback in progress to return.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::lost() const { return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED; }

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  device->render_(std::span(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float)));
  // Read after rendering, so the time spent mixing counts towards lateness. The steady clock does
  // not jump when the system time is set.
  const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  if (device->detector_ && device->detector_->Delivered(now)) device->underruns_.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace brimble
