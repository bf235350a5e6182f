// SPDX-License-Identifier: MIT
// The desktop window: a portrait SDL2 window that draws the app's draw list and feeds the player's input
// to it. One at a time, main thread only, opened while the app lives.
//
//   Screen     engine::Screen is the largest rectangle of the phone's shape (WindowSettings) that fits the
//              drawable size in pixels (more than the window's size on a high-DPI display), centred, set
//              when the window opens and whenever it is resized: a window of another shape shows the
//              whole portrait screen with black bars beside it or above and below it (letterboxed).
//   Icon       the picture WindowSettings::icon names in the resources, when there is one.
//   Display    without one SDL may fall back to its off-screen driver: the window opens and draws where no
//              one sees it, with a logged warning.
//   Pointer    the left mouse button (and touch, which SDL turns into mouse events) goes to the
//              EventSystem as pointer down, move while held, and up; the wheel scrolls.
//   Keys       Escape (and a phone's back key) press the back key (Input.h); typed text, Backspace and
//              Enter go to the focused widget (EventSystem.h).
//   Pausing    minimising pauses the app (App::SetPaused), restoring resumes it.
//   Text       drawn with TtfFonts (Fonts.h), whose metrics the window installs for the layout while it is
//              open, and removes again when it closes.
//
// Draw() draws only when the picture changed since the last frame shown (DrawCommands::Hash), or the
// window was uncovered or resized: an idle screen costs the walk and nothing more.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Headless.h"
#include "engine/ui/FontMetrics.h"

namespace engine::render {

class TextureCache;
class TtfFonts;

struct WindowSettings {
  std::string title = "Pelmora Ludo";
  // 9:16, in screen coordinates.
  int width = 540;
  int height = 960;
  // The width in pixels of the phone screen the window stands for (the screen's pixel scale is the
  // window's pixel width over it).
  int phoneWidth = 1080;
  int phoneHeight = 1920;
  // A resource path (engine::Resources), without extension.
  std::string icon = "app_icon";
};

// The largest rectangle of the phone's shape inside a drawable of `width` x `height` pixels, centred (from
// the drawable's top left); at least one pixel each way.
SDL_Rect PhoneRectangle(int width, int height, int phoneWidth, int phoneHeight);

class Window {
 public:
  // Nothing, after a logged error, when no display or renderer can be had.
  static std::unique_ptr<Window> Open(const WindowSettings& settings = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Delivers the window's pending events; false once the player has closed it.
  bool PumpEvents();
  void Draw();
  // Draws the current frame, shows it and writes it as a PNG; false after a logged warning.
  bool SaveScreenshot(const std::filesystem::path& file);
  // Frames actually drawn and shown.
  std::uint64_t PresentedFrames() const { return presented_; }

 private:
  Window() = default;
  void UpdateScreenSize();
  void SetIcon(const std::string& icon);
  Vector2 ToScreen(int x, int y) const;
  void Render();

  struct DestroyWindow {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  struct DestroyRenderer {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  };

  bool videoStarted_ = false;
  bool ttfStarted_ = false;
  std::unique_ptr<SDL_Window, DestroyWindow> window_;
  std::unique_ptr<SDL_Renderer, DestroyRenderer> renderer_;
  std::shared_ptr<TtfFonts> fonts_;
  std::shared_ptr<const ui::FontMetrics> previousMetrics_;
  std::unique_ptr<TextureCache> textures_;
  // The walk of the headless backend; the window adds the pixels.
  Headless walk_;
  std::vector<SDL_Vertex> vertices_;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  int phoneWidth_ = 1080;
  int phoneHeight_ = 1920;
  // The phone's rectangle in the drawable, from its top left.
  SDL_Rect view_{0, 0, 1, 1};
  std::uint64_t presentedHash_ = 0;
  bool needsDraw_ = true;
  std::uint64_t presented_ = 0;
};

}  // namespace engine::render
