// The images of a Windows icon file, read without Qt's image plugins: the ICO plugin and what it
// pulls in cost the window half a mebibyte of resident memory for two images of a few hundred
// bytes.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <vector>

namespace grevo {

// in: the bytes of an ICO file. out: its images held as device-independent bitmaps of 1, 4, 8 or
// 32 bits a pixel with their transparency masks, as ARGB32 images in the file's order; any other
// image (a PNG inside the file, 16 or 24 bits a pixel) and anything cut short is left out.
std::vector<QImage> iconImages(QByteArrayView ico);

}  // namespace grevo
