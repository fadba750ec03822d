#pragma once
// Application and screen services: quitting, frame rate, sleep, screen size, safe area, orientation,
// the persistent data folder and the application identifier.

#include <filesystem>
#include <string>

#include "platform/core/math.h"

namespace brimble {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

struct ApplicationState {
  bool quitRequested = false;
  int targetFrameRate = -1;  // -1: the platform's default (60 on desktop)
  int sleepTimeout = SleepTimeout::SystemSetting;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  int screenWidth = 1280;
  int screenHeight = 720;
  float dpi = 96;
  Rect safeArea{0, 0, 1280, 720};
  bool safeAreaFollowsScreen = true;  // a platform that knows a notch sets the area itself
  // Frames at a fixed step that need not keep up with the clock (headless runs, which go as fast as they
  // can): what stands in for another thread's answer comes at a set frame, however loaded the machine.
  bool fixedTimeStep = false;
  std::filesystem::path persistentDataPath;
  std::string productName;  // the game's, from its GameEntry
  std::string identifier;

  void SetScreenSize(int width, int height);
  // The frame rate the loop aims for: targetFrameRate, or 60 when it is not set.
  int EffectiveFrameRate() const { return targetFrameRate > 0 ? targetFrameRate : 60; }
};

namespace Application {
const std::string& identifier();
const std::string& productName();
void Quit();
bool isQuitRequested();
int targetFrameRate();
void SetTargetFrameRate(int fps);
const std::filesystem::path& persistentDataPath();
}  // namespace Application

namespace Screen {
int width();
int height();
float dpi();
Rect safeArea();
ScreenOrientation orientation();
void SetOrientation(ScreenOrientation orientation);
int sleepTimeout();
void SetSleepTimeout(int timeout);
}  // namespace Screen

// The folder where a desktop keeps a game's data: $XDG_DATA_HOME/<gameFolder> (or
// ~/.local/share/<gameFolder>).
std::filesystem::path DefaultDataFolder(const std::filesystem::path& gameFolder);

}  // namespace brimble
