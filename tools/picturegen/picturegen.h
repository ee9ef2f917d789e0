// The generator of the game's built-in pictures: every picture is drawn here and written in the
// form it is stored in under pictures/.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

#include <vector>

namespace picturegen {

// scenes.cpp: the views and photographs, each at its stored size in Format_RGB888.
QImage spyMap();  // 135 x 110, dithered to the fixed palette
QImage pine();    // 103 x 138, full colour with smooth gradients
QImage well();    // 112 x 134, dithered to the fixed palette
QImage church();  // 111 x 150, dithered to the fixed palette
QImage city();    // 148 x 106, dithered to the fixed palette

// tables.cpp: the drawings made from the puzzle data.
QImage matrix();       // 77 x 85, pure blue and pure yellow only
QImage letterTable();  // 280 x 186, white ground
QImage leftGrille();   // 280 x 186
QImage middleGrille(); // 280 x 186
QImage rightGrille();  // 280 x 186
// The icon: 32 x 32 in 2 colours, 32 x 32 in 16 colours, 16 x 16 in 16 colours, as Format_Indexed8
// images whose colour table holds the 2 or 16 opaque colours and then one last entry with alpha 0,
// which marks the transparent ground.
std::vector<QImage> iconImages();

// formats.cpp: the stored forms.
QByteArray bmpFile(const QImage& image);           // 24-bit BMP, no resolution
QByteArray placeableMetafile(const QImage& image,  // one DIB stretch-blit onto the whole frame
                             int frameRight, int frameBottom, int unitsPerInch);
QByteArray icoFile(const std::vector<QImage>& images);

}  // namespace picturegen
