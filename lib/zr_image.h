// SPDX-License-Identifier: MIT
// RGB565 image descriptor and the images compiled into the firmware.
//
// The table holds width * height pixels row by row, top row first:
// pixel (col, row) is table[row * width + col].
#ifndef ZR_IMAGE_H
#define ZR_IMAGE_H

#include <stdint.h>

typedef struct ZR_Image_t {
  const uint16_t* table;
  uint16_t width;
  uint16_t height;
} ZR_Image;

extern const uint16_t Emo2_Image_Table[];
extern const uint16_t Btn1_Image_Table[];
extern const uint16_t Btn2_Image_Table[];
extern ZR_Image Emo2_Image;  // 160 x 120 colour photograph
extern ZR_Image Btn1_Image;  // 50 x 48 red rounded square, white plus
extern ZR_Image Btn2_Image;  // 50 x 48 green rounded square, white plus

#endif
