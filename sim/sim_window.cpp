// SPDX-License-Identifier: MIT
// The simulator's window (SDL2).
#include "sim_window.h"

#include <SDL.h>

#include "kova_sim.h"
#include "sim_color.h"
#include "sim_options.h"

namespace {

// Keeps one SDL window, renderer and texture as shared state from opening to closing. A shown
// frame is converted to 32-bit pixels, uploaded to the texture and stretched over the window. In
// the other direction, SDL events are polled and turned into board inputs, with mouse positions
// divided by the scale fixed at opening. Without an open window, showing a frame does nothing and
// polling reports no input.
SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
uint32_t g_pixels[SIM_LCD_W * SIM_LCD_H];  // the frame as 0xRRGGBB
int g_scale = 1;
bool g_finger = false;  // left button went down on the screen

// The limit is exclusive: with 240, -3 becomes 0 and 245 becomes 239.
uint16_t P_Clamp(int v, int limit) { return (uint16_t)(v < 0 ? 0 : (v >= limit ? limit - 1 : v)); }

// At scale 2 the mouse at (101, 7) is on screen pixel (50, 3).
void P_ScreenPixel(int wx, int wy, sim_input_t* input) {
  input->x = P_Clamp(wx / g_scale, SIM_LCD_W);
  input->y = P_Clamp(wy / g_scale, SIM_LCD_H);
}

// Turns one SDL event into an input; false for events the board does not see.
bool P_Translate(const SDL_Event& ev, sim_input_t* input) {
  switch (ev.type) {
    case SDL_QUIT:
      input->kind = SIM_INPUT_QUIT;
      return true;
    case SDL_WINDOWEVENT:
      // Closing the only window makes SDL send SDL_QUIT as well, so the quit input can arrive
      // twice.
      if (ev.window.event != SDL_WINDOWEVENT_CLOSE) return false;
      input->kind = SIM_INPUT_QUIT;
      return true;
    case SDL_KEYDOWN:
      // A held key repeats its key-down event; only the first one counts, so one press saves once.
      if (ev.key.repeat != 0 || (ev.key.keysym.sym != SDLK_s && ev.key.keysym.sym != SDLK_F12)) return false;
      input->kind = SIM_INPUT_SAVE;
      return true;
    case SDL_MOUSEBUTTONDOWN:
      // A second press while the finger is down is dropped, so presses and releases alternate.
      if (ev.button.button != SDL_BUTTON_LEFT || g_finger) return false;
      g_finger = true;
      input->kind = SIM_INPUT_PRESS;
      P_ScreenPixel(ev.button.x, ev.button.y, input);
      return true;
    case SDL_MOUSEMOTION:
      if (!g_finger) return false;
      input->kind = SIM_INPUT_MOVE;
      P_ScreenPixel(ev.motion.x, ev.motion.y, input);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.button != SDL_BUTTON_LEFT || !g_finger) return false;
      g_finger = false;
      input->kind = SIM_INPUT_RELEASE;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool sim_window_open(const char* title, int scale, sim_window_fit_t* fit, std::string* error) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Without a display SDL falls back to drivers that show nothing.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy") {
    *error = "cannot open a window: no display answers (SDL found only its " + driver + " video driver)";
    SDL_Quit();
    return false;
  }
  // The window opens on the first display; its usable area leaves out
  // the desktop's panels.
  SDL_Rect bounds = {0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 && SDL_GetDisplayBounds(0, &bounds) != 0) {
    bounds = SDL_Rect{0, 0, 0, 0};
  }
  *fit = sim_window_fit_t{scale, bounds.w, bounds.h};
  // With the screen size unknown, the requested scale stands.
  if (bounds.w > 0 && bounds.h > 0) fit->scale = sim_scale_fit(scale, bounds.w, bounds.h);
  scale = fit->scale;
  g_scale = scale;
  g_finger = false;
  // SDL reads this hint when a texture is created, so it has to be set before SDL_CreateTexture.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // sharp pixels
  g_window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, SIM_LCD_W * scale,
                              SIM_LCD_H * scale, 0);
  // Each step runs only if the one before succeeded, so a null texture at the end covers a failure
  // of any of the three.
  if (g_window != nullptr) g_renderer = SDL_CreateRenderer(g_window, -1, 0);
  if (g_renderer != nullptr) {
    // Despite its name this format takes 32 bits a pixel, laid out as the 0xRRGGBB values in
    // g_pixels.
    g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, SIM_LCD_W,
                                  SIM_LCD_H);
  }
  if (g_texture == nullptr) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    sim_window_close();
    return false;
  }
  return true;
}

void sim_window_show(const uint16_t* frame) {
  if (g_texture == nullptr) return;
  for (int i = 0; i < SIM_LCD_W * SIM_LCD_H; i++) g_pixels[i] = sim_color_rgb888(frame[i]);
  // The pitch is in bytes: 240 pixels of 4 bytes make 960.
  SDL_UpdateTexture(g_texture, nullptr, g_pixels, SIM_LCD_W * (int)sizeof(uint32_t));
  SDL_RenderClear(g_renderer);
  SDL_RenderCopy(g_renderer, g_texture, nullptr, nullptr);
  SDL_RenderPresent(g_renderer);
}

bool sim_window_next_input(sim_input_t* input) {
  if (g_window == nullptr) return false;
  SDL_Event ev;
  // Events that give no input are used up here, so false means the queue is empty.
  while (SDL_PollEvent(&ev) != 0) {
    if (P_Translate(ev, input)) return true;
  }
  return false;
}

// Goes from texture to window, as each was made from the next. It also cleans up a partly opened
// window, hence the null checks.
void sim_window_close(void) {
  if (g_texture != nullptr) SDL_DestroyTexture(g_texture);
  if (g_renderer != nullptr) SDL_DestroyRenderer(g_renderer);
  if (g_window != nullptr) SDL_DestroyWindow(g_window);
  g_texture = nullptr;
  g_renderer = nullptr;
  g_window = nullptr;
  SDL_Quit();
}
