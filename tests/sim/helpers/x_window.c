// SPDX-License-Identifier: MIT
/* Looks at and closes an X window from a test, as a person at the screen
 * would: reads the colour the window shows at a point, or asks the window
 * to close as a window manager's close button does (WM_DELETE_WINDOW).
 *
 *   x_window pixel WINDOW_ID X Y   prints the colour at (X, Y) as #RRGGBB
 *   x_window close WINDOW_ID */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* One channel of a pixel, scaled to 8 bits, from the visual's mask. */
static unsigned channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) shift++;
  const unsigned long max = mask >> shift;
  return (unsigned)(((pixel & mask) >> shift) * 255 / max);
}

static int pixel(Display* dpy, Window win, int x, int y) {
  XImage* img = XGetImage(dpy, win, x, y, 1, 1, AllPlanes, ZPixmap);
  if (img == NULL) {
    fprintf(stderr, "x_window: cannot read the window at (%d, %d)\n", x, y);
    return 1;
  }
  const unsigned long p = XGetPixel(img, 0, 0);
  printf("#%02X%02X%02X\n", channel(p, img->red_mask), channel(p, img->green_mask), channel(p, img->blue_mask));
  XDestroyImage(img);
  return 0;
}

static int close_window(Display* dpy, Window win) {
  XEvent ev;
  memset(&ev, 0, sizeof ev);
  ev.xclient.type = ClientMessage;
  ev.xclient.window = win;
  ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = (long)XInternAtom(dpy, "WM_DELETE_WINDOW", False);
  ev.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(dpy, win, False, NoEventMask, &ev);
  XSync(dpy, False);
  return sent != 0 ? 0 : 1;
}

int main(int argc, char** argv) {
  const int is_pixel = argc == 5 && strcmp(argv[1], "pixel") == 0;
  const int is_close = argc == 3 && strcmp(argv[1], "close") == 0;
  if (!is_pixel && !is_close) {
    fprintf(stderr, "usage: x_window pixel WINDOW_ID X Y | x_window close WINDOW_ID\n");
    return 2;
  }
  Display* dpy = XOpenDisplay(NULL);
  if (dpy == NULL) {
    fprintf(stderr, "x_window: cannot open the display\n");
    return 1;
  }
  const Window win = (Window)strtoul(argv[2], NULL, 0);
  const int status = is_pixel ? pixel(dpy, win, atoi(argv[3]), atoi(argv[4])) : close_window(dpy, win);
  XCloseDisplay(dpy);
  return status;
}
