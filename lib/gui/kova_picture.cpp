// SPDX-License-Identifier: MIT
// Picture widget.
#include "kova_picture.h"

KOVA_PICTURE_t KOVA_PICTURE;
namespace {

// The part of the rectangle that the image of the present state covers.
bool P_KOVA_PictureArea(const SPICTURE_t* obj, KOVA_RECT_t* r) {
  const ZR_Image* img = (obj->status & SPICTURE_AKTIV) != 0 ? obj->img2 : obj->img1;
  if (img == nullptr) return false;
  *r = KOVA_RECT_t{obj->xpos, obj->ypos, obj->width < img->width ? obj->width : img->width,
                   obj->height < img->height ? obj->height : img->height};
  return true;
}

}  // namespace

namespace {

// A new picture: a plain image in its normal state, with no images yet.
constexpr SPICTURE_t P_KOVA_PictureDefaults(void) {
  SPICTURE_t p{};
  p.mode = SPICTURE_NOBTN;
  p.status = KOVA_STATUS_REDRAW;
  return p;
}
constexpr SPICTURE_t KOVA_PICTURE_NEW = P_KOVA_PictureDefaults();

}  // namespace

KOVA_RECORD_SIZE(SPICTURE_t, KOVA_PICTURE_RAM);

namespace {

bool old_status = false;  // the panel was pressed at the previous poll

// Only pictures that act as buttons are looked for under a new press, so
// a plain picture never hides a button picture from the finger.
bool P_KOVA_PictureHit(SPICTURE_t* ptr, uint16_t x, uint16_t y) {
  return ptr->mode != SPICTURE_NOBTN && P_KOVA_HitRect(ptr, x, y);
}

void P_KOVA_PicturePress(SPICTURE_t* ptr) {
  P_KOVA_WidgetPushPress(KOVA_PICTURE_TYPE, ptr, SPICTURE_AKTIV, SPICTURE_PUSH, SPICTURE_PUSHPULL);
}

void P_KOVA_PictureRelease(void) {
  P_KOVA_WidgetPushRelease<SPICTURE_t>(KOVA_PICTURE_TYPE, SPICTURE_AKTIV, SPICTURE_PUSH);
}

}  // namespace

SPICTURE_t* KOVA_PictureCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  return (SPICTURE_t*)P_KOVA_WidgetCreateRect(KOVA_PICTURE_TYPE, x, y, w, h);
}

void KOVA_PictureSetMode(SPICTURE_t* ptr, SPICTURE_MODE_t mode) {
  P_KOVA_WidgetSet(KOVA_PICTURE_TYPE, ptr, &SPICTURE_t::mode, mode);
}

void KOVA_PictureSetImage1(SPICTURE_t* ptr, ZR_Image* img) {
  P_KOVA_WidgetSet(KOVA_PICTURE_TYPE, ptr, &SPICTURE_t::img1, img);
}

void KOVA_PictureSetImage2(SPICTURE_t* ptr, ZR_Image* img) {
  P_KOVA_WidgetSet(KOVA_PICTURE_TYPE, ptr, &SPICTURE_t::img2, img);
}

void KOVA_PictureSetAktiv(SPICTURE_t* ptr, bool aktiv) {
  P_KOVA_WidgetSetFlag(KOVA_PICTURE_TYPE, ptr, SPICTURE_AKTIV, aktiv);
}

void KOVA_PictureSetHandler(SPICTURE_t* ptr, void* fkt_ptr) { P_KOVA_WidgetSetHandler(ptr, fkt_ptr); }

bool KOVA_PictureIsAktiv(SPICTURE_t* ptr) { return P_KOVA_WidgetFlag(ptr, SPICTURE_AKTIV); }

namespace {

constexpr KOVA_WIDGET_TOUCH_t KOVA_PICTURE_TOUCH = P_KOVA_WidgetTouchOf<P_KOVA_PictureHit, P_KOVA_PicturePress>(KOVA_PICTURE_TYPE, old_status, P_KOVA_PictureRelease);

}  // namespace

const KOVA_WIDGET_TYPE_t KOVA_PICTURE_TYPE = {&KOVA_PICTURE.update, KOVA_PictureInit, &KOVA_PICTURE_TOUCH, nullptr, KOVA_WIDGET_COVERAGE(KOVA_PICTURE, P_KOVA_PictureDraw, P_KOVA_PictureArea),
                                              KOVA_WIDGET_NEW(SPICTURE_t, KOVA_PICTURE_NEW, KOVA_PICTURE_RAM)};

void KOVA_PictureInit(void) { P_KOVA_WidgetEmptyTouch(KOVA_PICTURE_TOUCH); }

void KOVA_PictureUpdate(void) { P_KOVA_TypesRedraw(KOVA_PICTURE_TYPE); }

bool KOVA_PictureTouch(bool pressed, uint16_t x, uint16_t y, bool blocked) {
  return P_KOVA_WidgetTouchFrame(pressed, x, y, blocked, KOVA_PICTURE_TOUCH);
}

void P_KOVA_PictureDraw(SPICTURE_t* ptr) {
  if (!P_KOVA_WidgetDrawStart(ptr)) return;
  ZR_Image* img = (ptr->status & SPICTURE_AKTIV) != 0 ? ptr->img2 : ptr->img1;
  // No image for this state: nothing at all, not even a background.
  if (img == nullptr) return;
  // The null check above is needed because this call reads the image's size. With a 64x64 image in
  // a 100x40 rectangle it draws 64x40 pixels.
  KOVA_ScreenDrawImage(img, ptr->xpos, ptr->ypos, ptr->width, ptr->height);
}
