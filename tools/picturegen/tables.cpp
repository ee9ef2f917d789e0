// Stub pictures of the right sizes, to be replaced by the real drawings.
#include "tools/picturegen/picturegen.h"

namespace picturegen {

static QImage plain(int w, int h, QRgb c)
{
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(c);
    return image;
}

QImage matrix() { return plain(77, 85, qRgb(0, 0, 255)); }
QImage letterTable() { return plain(280, 186, qRgb(255, 255, 255)); }
QImage leftGrille() { return plain(280, 186, qRgb(255, 255, 0)); }
QImage middleGrille() { return plain(280, 186, qRgb(255, 255, 0)); }
QImage rightGrille() { return plain(280, 186, qRgb(255, 255, 0)); }

std::vector<QImage> iconImages()
{
    QImage one(32, 32, QImage::Format_Indexed8);
    one.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    one.fill(1);
    QImage big(32, 32, QImage::Format_Indexed8);
    QImage small(16, 16, QImage::Format_Indexed8);
    QList<QRgb> sixteen(16, qRgb(0, 0, 0));
    sixteen[15] = qRgb(255, 255, 255);
    big.setColorTable(sixteen);
    small.setColorTable(sixteen);
    big.fill(15);
    small.fill(15);
    return {one, big, small};
}

}  // namespace picturegen
