// Stub pictures of the right sizes, to be replaced by the real drawings.
#include "tools/picturegen/picturegen.h"

namespace picturegen {

static QImage plain(int w, int h, QRgb c)
{
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(c);
    return image;
}

QImage spyMap() { return plain(135, 110, qRgb(204, 153, 102)); }
QImage pine() { return plain(103, 138, qRgb(76, 121, 174)); }
QImage well() { return plain(112, 134, qRgb(139, 109, 69)); }
QImage church() { return plain(111, 150, qRgb(225, 225, 225)); }
QImage city() { return plain(148, 106, qRgb(102, 102, 102)); }

}  // namespace picturegen
