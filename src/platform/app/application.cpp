/*
 * Gives game code free functions for application and screen settings, which read and write the
 * ApplicationState of the current Engine. The setters only store values; the loop and other
 * platform code act on them later. An engine must therefore exist before these functions are
 * called, though DefaultDataFolder needs none.
 */
#include "platform/app/application.h"

#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace brimble {

void ApplicationState::SetScreenSize(int width, int height) {
  screenWidth = width;
  screenHeight = height;
  if (safeAreaFollowsScreen) safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

static ApplicationState& App() { return Engine::Current().app(); }

void Application::Quit() {
  Log::Info("Application.Quit");
  // Only raises a flag: RunApplication tests it between frames, so the frame in progress still
  // finishes.
  App().quitRequested = true;
}
bool Application::isQuitRequested() { return App().quitRequested; }
int Application::targetFrameRate() { return App().targetFrameRate; }
// Stored unchecked; EffectiveFrameRate turns zero or a negative value into 60.
void Application::SetTargetFrameRate(int fps) { App().targetFrameRate = fps; }
const std::filesystem::path& Application::persistentDataPath() { return App().persistentDataPath; }
const std::string& Application::identifier() { return App().identifier; }
const std::string& Application::productName() { return App().productName; }

int Screen::width() { return App().screenWidth; }
int Screen::height() { return App().screenHeight; }
float Screen::dpi() { return App().dpi; }
Rect Screen::safeArea() { return App().safeArea; }
ScreenOrientation Screen::orientation() { return App().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { App().orientation = orientation; }
int Screen::sleepTimeout() { return App().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { App().sleepTimeout = timeout; }

std::filesystem::path DefaultDataFolder(const std::filesystem::path& gameFolder) {
  namespace fs = std::filesystem;
  // A variable that is set but empty counts as unset. With neither variable usable, the path falls
  // under the current directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / gameFolder;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / gameFolder;
  return fs::current_path() / "game-data" / gameFolder;
}

}  // namespace brimble
