// The views and photographs: the spy map, the three places of the story (pine, well, church) and
// the saved city. Each is painted with QPainter at four times its size (so that small shapes are
// antialiased by coverage), shrunk with area averaging, given a fine grain, and, except for the
// full-colour pine, reduced with error diffusion to the fixed 256-colour palette below.
//
// Every random choice comes from a generator with a constant seed, so the pictures are the same on
// every run and the stored files change only when a drawing does.
#include "tools/picturegen/picturegen.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>

namespace picturegen {
namespace {

// ---------------------------------------------------------------------------------------------
// The fixed palette and the reduction to it

// The 216 mixes of the channel values 0, 51, ..., 255, the dark colours of the 16-colour set, a
// ramp of greys and a few pale tints: 256 colours in all.
QList<QRgb> fixedPalette()
{
    QList<QRgb> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.append(qRgb(r * 51, g * 51, b * 51));
    static constexpr std::array<std::array<int, 3>, 40> extras{{
        {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},     {128, 0, 128},
        {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240}, {255, 251, 240},
        {160, 160, 164}, {128, 128, 128}, {4, 4, 4},       {8, 8, 8},       {12, 12, 12},
        {17, 17, 17},    {22, 22, 22},    {28, 28, 28},    {34, 34, 34},    {41, 41, 41},
        {57, 57, 57},    {66, 66, 66},    {77, 77, 77},    {85, 85, 85},    {95, 95, 95},
        {119, 119, 119}, {134, 134, 134}, {150, 150, 150}, {178, 178, 178}, {203, 203, 203},
        {215, 215, 215}, {221, 221, 221}, {227, 227, 227}, {234, 234, 234}, {241, 241, 241},
        {248, 248, 248}, {173, 169, 144}, {212, 208, 200}, {200, 216, 224}, {232, 224, 208},
    }};
    for (const auto& c : extras)
        palette.append(qRgb(c[0], c[1], c[2]));
    return palette;
}

// Floyd-Steinberg error diffusion onto the fixed palette, serpentine. (QImage's conversion to an
// indexed image with a given colour table only picks the nearest colour and ignores the dither
// flag, which would leave flat posterised areas instead of grain.)
QImage dithered(const QImage& source)
{
    const QList<QRgb> palette = fixedPalette();
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const int w = image.width();
    const int h = image.height();
    std::vector<std::array<float, 3>> error(std::size_t(w + 2) * 2, {0, 0, 0});
    auto row = [&](int y) { return error.data() + std::size_t(y % 2) * (w + 2) + 1; };
    QImage out(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        auto* here = row(y);
        auto* next = row(y + 1);
        std::fill(next - 1, next + w + 1, std::array<float, 3>{0, 0, 0});
        const bool leftward = y % 2 == 1;
        const int step = leftward ? -1 : 1;
        for (int i = 0; i < w; ++i) {
            const int x = leftward ? w - 1 - i : i;
            const uchar* p = image.constScanLine(y) + 3 * x;
            float want[3];
            for (int c = 0; c < 3; ++c)
                want[c] = std::clamp(p[c] + here[x][c], 0.0f, 255.0f);
            int best = 0;
            float bestDistance = 1e30f;
            for (int k = 0; k < palette.size(); ++k) {
                const float dr = want[0] - qRed(palette[k]);
                const float dg = want[1] - qGreen(palette[k]);
                const float db = want[2] - qBlue(palette[k]);
                const float d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                if (d < bestDistance) {
                    bestDistance = d;
                    best = k;
                }
            }
            const QRgb chosen = palette[best];
            const int got[3] = {qRed(chosen), qGreen(chosen), qBlue(chosen)};
            uchar* o = out.scanLine(y) + 3 * x;
            for (int c = 0; c < 3; ++c) {
                o[c] = uchar(got[c]);
                // A little less than the whole error is passed on: it keeps the grain but stops
                // far-off colours from being dragged into smooth areas.
                const float e = (want[c] - got[c]) * 0.9f;
                here[x + step][c] += e * 7 / 16;
                next[x - step][c] += e * 3 / 16;
                next[x][c] += e * 5 / 16;
                next[x + step][c] += e * 1 / 16;
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Painting helpers

constexpr int kScale = 4;

// Paints at four times the size in the picture's own pixel coordinates and shrinks the result.
template <class Paint>
QImage painted(int w, int h, Paint paint)
{
    QImage big(w * kScale, h * kScale, QImage::Format_RGB32);
    big.fill(Qt::black);
    QPainter p(&big);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    p.scale(kScale, kScale);
    p.setPen(Qt::NoPen);
    paint(p);
    p.end();
    return big.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB888);
}

QColor rgb(int r, int g, int b, int a = 255) { return QColor(r, g, b, a); }

QColor mix(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

double hash(int x, int y, std::uint32_t seed)
{
    std::uint32_t v = std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return (v & 0xffffff) / double(0xffffff);
}

// Smooth value noise in 0..1 over cells of size 1.
double valueNoise(double x, double y, std::uint32_t seed)
{
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    const double sx = fx * fx * (3 - 2 * fx);
    const double sy = fy * fy * (3 - 2 * fy);
    const double a = hash(x0, y0, seed) + (hash(x0 + 1, y0, seed) - hash(x0, y0, seed)) * sx;
    const double b = hash(x0, y0 + 1, seed) + (hash(x0 + 1, y0 + 1, seed) - hash(x0, y0 + 1, seed)) * sx;
    return a + (b - a) * sy;
}

// Three octaves of value noise, 0..1, with the largest features about `cell` pixels across.
double fbm(double x, double y, double cell, std::uint32_t seed)
{
    double sum = 0;
    double weight = 0.5;
    double total = 0;
    for (int octave = 0; octave < 3; ++octave) {
        sum += weight * valueNoise(x / cell, y / cell, seed + octave * 101);
        total += weight;
        weight *= 0.5;
        cell /= 2;
    }
    return sum / total;
}

// A brush whose colour wanders between two colours, one texel per picture pixel; `cellX` and
// `cellY` give the size of its blotches (long in x for grain that runs along logs, say).
QBrush mottled(const QColor& a, const QColor& b, double cellX, double cellY, std::uint32_t seed,
               int size = 160)
{
    QImage texture(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double n = fbm(x / cellX * 4, y / cellY * 4, 4, seed);
            texture.setPixelColor(x, y, mix(a, b, (n - 0.5) * 1.8 + 0.5));
        }
    return QBrush(texture);
}

// A fine per-pixel grain, as film and scanner give a photograph.
void addGrain(QImage& image, int amount, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> d(-amount, amount);
    for (int y = 0; y < image.height(); ++y) {
        uchar* p = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x, p += 3) {
            const int n = d(rng);
            for (int c = 0; c < 3; ++c)
                p[c] = uchar(std::clamp(p[c] + n, 0, 255));
        }
    }
}

QPolygonF polygon(std::initializer_list<QPointF> points) { return QPolygonF(QList<QPointF>(points)); }

void fill(QPainter& p, const QPolygonF& shape, const QBrush& brush)
{
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPolygon(shape);
}

void line(QPainter& p, QPointF a, QPointF b, const QColor& colour, double width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.setPen(Qt::NoPen);
}

void blob(QPainter& p, QPointF centre, double rx, double ry, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(centre, rx, ry);
}

// ---------------------------------------------------------------------------------------------
// The spy map: a settlement seen from above at an angle

// Ground coordinates (u to the lower right, v to the lower left, h up) and picture pixels, in the
// 2:1 diamond projection of the view; the middle of the square is at u = v = 0.
constexpr double kMapX = 68;
constexpr double kMapY = 58;

QPointF iso(double u, double v, double h = 0) { return {kMapX + (u - v), kMapY + (u + v) / 2 - h}; }

QPolygonF isoRect(double u0, double v0, double u1, double v1, double h = 0)
{
    return polygon({iso(u0, v0, h), iso(u1, v0, h), iso(u1, v1, h), iso(u0, v1, h)});
}

// The ground point under a picture pixel.
QPointF ground(double x, double y)
{
    const double dx = x - kMapX;
    const double dy = y - kMapY;
    return {dy + dx / 2, dy - dx / 2};
}

struct Walls {
    QBrush roof, lit, dark;
};

// A box of stone or timber standing on the footprint centred under picture pixel (x, y): the
// two walls facing the viewer and its flat top.
void isoBlock(QPainter& p, double x, double y, double halfU, double halfV, double h, const Walls& walls)
{
    const QPointF c = ground(x, y);
    const double u0 = c.x() - halfU, u1 = c.x() + halfU, v0 = c.y() - halfV, v1 = c.y() + halfV;
    fill(p, polygon({iso(u0, v1), iso(u1, v1), iso(u1, v1, h), iso(u0, v1, h)}), walls.lit);
    fill(p, polygon({iso(u1, v0), iso(u1, v1), iso(u1, v1, h), iso(u1, v0, h)}), walls.dark);
    fill(p, isoRect(u0, v0, u1, v1, h), walls.roof);
    // A pale line where the lit wall meets the top catches the light.
    line(p, iso(u0, v1, h), iso(u1, v1, h), rgb(120, 118, 110, 160), 0.5);
}

// A round tree from above: its shadow to the lower right, a dark crown, light on its upper left.
void isoTree(QPainter& p, std::mt19937& rng, QPointF at, double r, const QColor& dark, const QColor& light)
{
    std::uniform_real_distribution<double> d(-1, 1);
    blob(p, at + QPointF(r * 0.6, r * 0.5), r * 1.0, r * 0.6, rgb(25, 25, 10, 170));
    for (int i = 0; i < 5; ++i)
        blob(p, at + QPointF(d(rng) * r * 0.4, d(rng) * r * 0.3), r * 0.65, r * 0.55,
             mix(dark, light, 0.2 + 0.15 * d(rng)));
    blob(p, at + QPointF(-r * 0.3, -r * 0.3), r * 0.38, r * 0.3, mix(dark, light, 0.85));
}

}  // namespace

QImage spyMap()
{
    const int w = 135;
    const int h = 110;
    std::mt19937 rng(1102);
    QImage image = painted(w, h, [&](QPainter& p) {
        const QColor olive = rgb(102, 102, 51), khaki = rgb(153, 153, 102), darkOlive = rgb(51, 51, 0);
        const QColor tan = rgb(204, 153, 102), brown = rgb(153, 102, 51), mustard = rgb(153, 153, 51);
        const QColor redBrown = rgb(102, 51, 51), green = rgb(51, 102, 51);

        // Open ground: olive fields with khaki, worn to tan and brown along the tracks.
        p.fillRect(QRectF(0, 0, w, h), mottled(olive, khaki, 16, 10, 11));
        p.setOpacity(0.5);
        p.fillRect(QRectF(0, 0, w, h), mottled(darkOlive, olive, 7, 5, 12));
        p.setOpacity(1);
        std::uniform_real_distribution<double> anyX(0, w), anyY(0, h), patch(3, 8);
        for (int i = 0; i < 10; ++i)  // patches of bare earth
            blob(p, QPointF(anyX(rng), anyY(rng)), patch(rng), patch(rng) * 0.5, mix(khaki, tan, 0.4));

        // Plots on the diamond grid around the square, each fenced by a dark hedge; the four
        // cells in the middle are the square.
        const double cell = 11;
        std::uniform_int_distribution<int> pick(0, 5);
        const QColor plotColours[] = {mustard, olive, khaki, brown, rgb(120, 110, 50), olive};
        for (int i = -3; i < 3; ++i)
            for (int j = -3; j < 3; ++j) {
                if (i >= -1 && i <= 0 && j >= -1 && j <= 0)
                    continue;
                const double u0 = i * cell + 0.8, v0 = j * cell + 0.8, u1 = u0 + cell - 1.6, v1 = v0 + cell - 1.6;
                const QColor c = plotColours[pick(rng)];
                fill(p, isoRect(u0, v0, u1, v1), mottled(c, mix(c, darkOlive, 0.45), 5, 3, 20 + 7 * (i + 3) + (j + 3)));
                if ((i + j) % 2 == 0)  // furrows or rows of bushes
                    for (double f = 2; f < cell - 2; f += 2.2)
                        line(p, iso(u0 + 0.5, v0 + f), iso(u1 - 0.5, v0 + f), mix(c, darkOlive, 0.55), 0.55);
                p.setPen(QPen(rgb(40, 40, 5), 1.0));
                p.setBrush(Qt::NoBrush);
                p.drawPolygon(isoRect(u0, v0, u1, v1));
                p.setPen(Qt::NoPen);
                // Bushes dotted along the hedge.
                std::uniform_real_distribution<double> along(0, 1);
                for (int k = 0; k < 3; ++k)
                    blob(p, iso(u0 + along(rng) * (u1 - u0), v1), 0.9, 0.6, rgb(35, 45, 10));
            }
        // The tracks between the plots, leading out from the square.
        const QColor track = mix(tan, khaki, 0.35);
        line(p, iso(-40, 0), iso(40, 0), track, 1.4);
        line(p, iso(0, -40), iso(0, 40), track, 1.4);
        line(p, iso(-60, -11), iso(50, -11), mix(track, khaki, 0.4), 0.9);
        // The bare tan square, its rim trodden darker.
        fill(p, isoRect(-10.5, -10.5, 10.5, 10.5), mottled(tan, mix(tan, khaki, 0.5), 9, 6, 30));
        p.setPen(QPen(mix(tan, brown, 0.5), 0.7));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(isoRect(-10.5, -10.5, 10.5, 10.5));
        p.setPen(Qt::NoPen);

        // The water down the upper right, with a dark bank and light on it.
        QPainterPath water;
        water.moveTo(108, 0);
        water.lineTo(w, 0);
        water.lineTo(w, 45);
        water.cubicTo(129, 46, 124, 40, 121, 34);
        water.cubicTo(117, 27, 115, 20, 112, 13);
        water.cubicTo(110, 8, 107, 5, 108, 0);
        p.setBrush(rgb(45, 50, 40));
        p.save();
        p.translate(-1.3, 1.0);
        p.drawPath(water);
        p.restore();
        QLinearGradient deep(108, 0, w, 35);
        deep.setColorAt(0, rgb(70, 110, 125));
        deep.setColorAt(0.5, rgb(51, 95, 120));
        deep.setColorAt(1, rgb(85, 125, 140));
        p.setBrush(deep);
        p.drawPath(water);
        p.save();
        p.setClipPath(water);
        std::uniform_real_distribution<double> ux(106, w), uy(0, 46), ul(2, 6);
        for (int i = 0; i < 30; ++i) {
            const double x = ux(rng), y = uy(rng), l = ul(rng);
            line(p, {x, y}, {x + l * 0.6, y + l * 0.5}, i % 3 ? rgb(153, 204, 204, 210) : rgb(166, 202, 240, 230), 0.7);
        }
        p.restore();
        // Grey rocks below the water at the right edge.
        std::uniform_real_distribution<double> rx(119, w + 2), ry(45, 63), rr(1.8, 4);
        for (int i = 0; i < 16; ++i) {
            const QPointF at(rx(rng), ry(rng));
            const double r = rr(rng);
            blob(p, at + QPointF(0.8, 0.8), r, r * 0.7, rgb(35, 35, 32));
            blob(p, at, r, r * 0.7, rgb(105, 104, 98));
            blob(p, at - QPointF(r * 0.3, r * 0.25), r * 0.5, r * 0.35, rgb(155, 153, 145));
        }

        // Trees along parts of the top.
        for (int i = 0; i < 6; ++i)
            isoTree(p, rng, QPointF(38 + i * 3.3, 4 + (i % 3) * 1.6), 3.4, darkOlive, green);
        for (int i = 0; i < 7; ++i)
            isoTree(p, rng, QPointF(82 + i * 3.4, 4 + (i % 2) * 2.2), 3.3, darkOlive, mix(darkOlive, green, 0.7));

        // The stone buildings on the left.
        const Walls stone{mottled(rgb(51, 51, 51), rgb(70, 70, 68), 5, 5, 40),
                          mottled(rgb(92, 90, 82), rgb(66, 66, 66), 3, 2, 41),
                          mottled(rgb(30, 30, 30), rgb(48, 48, 48), 3, 2, 42)};
        const Walls pale{mottled(rgb(170, 166, 150), rgb(200, 198, 186), 4, 4, 43),
                         mottled(rgb(196, 192, 176), rgb(222, 218, 204), 3, 3, 44),
                         mottled(rgb(110, 108, 100), rgb(140, 138, 130), 3, 3, 45)};
        // The large block at the top left, with an inner court, and its pale gate tower.
        isoBlock(p, 26, 30, 13, 11, 10, stone);
        {
            const QPointF c = ground(26, 30);
            fill(p, isoRect(c.x() - 7, c.y() - 5, c.x() + 7, c.y() + 5, 10), rgb(30, 30, 28));
            fill(p, isoRect(c.x() - 7, c.y() - 5, c.x() + 7, c.y() + 5, 6), mottled(olive, darkOlive, 3, 3, 46));
            fill(p, polygon({iso(c.x() - 7, c.y() - 5, 10), iso(c.x() + 7, c.y() - 5, 10), iso(c.x() + 7, c.y() - 5, 6),
                             iso(c.x() - 7, c.y() - 5, 6)}), rgb(66, 66, 64));  // the court's far wall, lit
        }
        isoBlock(p, 11, 19, 5, 5, 15, pale);
        for (double k = -4; k < 4; k += 2.2) {  // its battlements
            const QPointF c = ground(11, 19);
            fill(p, isoRect(c.x() + k, c.y() + 3.4, c.x() + k + 1.1, c.y() + 4.5, 15.2), rgb(176, 172, 156));
            fill(p, isoRect(c.x() + 3.4, c.y() + k, c.x() + 4.5, c.y() + k + 1.1, 15.2), rgb(150, 146, 134));
        }
        {
            const QPointF c = ground(11, 19);
            const double v = c.y() + 4.5;
            fill(p, polygon({iso(c.x() - 1.6, v), iso(c.x() + 1.6, v), iso(c.x() + 1.6, v, 5), iso(c.x(), v, 7),
                             iso(c.x() - 1.6, v, 5)}), rgb(40, 36, 32));  // the gate
        }
        // The block at the middle left: two wings.
        isoBlock(p, 16, 62, 8, 10, 9, stone);
        isoBlock(p, 31, 70, 8, 4, 6, stone);
        isoBlock(p, 9, 57, 3, 3, 13, stone);  // a square keep on its far corner

        // The hall near the top centre with its tall, pointed dark roof.
        {
            const Walls hall{stone.roof, mottled(rgb(80, 78, 72), rgb(102, 100, 92), 3, 2, 47), stone.dark};
            isoBlock(p, 66, 27, 6.5, 6.5, 6, hall);
            const QPointF c = ground(66, 27);
            const QPointF apex = iso(c.x(), c.y(), 25);
            const double u0 = c.x() - 6.5, u1 = c.x() + 6.5, v0 = c.y() - 6.5, v1 = c.y() + 6.5;
            fill(p, polygon({iso(u0, v1, 6), iso(u1, v1, 6), apex}), mottled(rgb(51, 46, 46), redBrown, 3, 3, 48));
            fill(p, polygon({iso(u1, v0, 6), iso(u1, v1, 6), apex}), mottled(rgb(28, 26, 26), rgb(45, 38, 38), 3, 3, 49));
            line(p, apex, apex - QPointF(0, 2), rgb(40, 40, 40), 0.5);
        }

        // The small house right of the centre with its brown gable roof, and a shed.
        {
            const Walls house{mottled(brown, rgb(180, 120, 60), 3, 3, 50),
                              mottled(rgb(160, 140, 110), rgb(185, 165, 130), 3, 3, 51),
                              mottled(rgb(90, 70, 50), rgb(110, 85, 60), 3, 3, 52)};
            isoBlock(p, 94, 44, 4.5, 3.5, 3.5, house);
            const QPointF c = ground(94, 44);
            const double u0 = c.x() - 4.5, u1 = c.x() + 4.5, v0 = c.y() - 3.5, v1 = c.y() + 3.5;
            const QPointF ridgeA = iso(u0, c.y(), 8), ridgeB = iso(u1, c.y(), 8);
            fill(p, polygon({iso(u0, v1, 3.5), iso(u1, v1, 3.5), ridgeB, ridgeA}), mottled(brown, rgb(185, 125, 65), 3, 3, 53));
            fill(p, polygon({iso(u1, v0, 3.5), iso(u1, v1, 3.5), ridgeB}), redBrown);
            isoBlock(p, 101, 51, 2, 2, 2.5, Walls{mottled(redBrown, brown, 3, 3, 54), house.lit, house.dark});
        }

        // Trees in the lower right and a dark tree in the lower left corner.
        std::uniform_real_distribution<double> tx(88, w + 4), ty(64, h + 4), tr(3, 5);
        std::vector<QPointF> wood;
        for (int i = 0; i < 70; ++i) {
            const QPointF at(tx(rng), ty(rng));
            if (at.y() > 64 + (135 - at.x()) * 0.35)  // the wood's edge runs up to the right
                wood.push_back(at);
        }
        std::sort(wood.begin(), wood.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
        for (QPointF at : wood)
            isoTree(p, rng, at, tr(rng), darkOlive, green);
        isoTree(p, rng, QPointF(8, 99), 7.5, rgb(28, 30, 12), rgb(45, 55, 28));
        isoTree(p, rng, QPointF(4, 106), 5, rgb(28, 30, 12), rgb(45, 55, 28));
        // Lone trees by the plots.
        for (const QPointF at : {QPointF(44, 44), QPointF(86, 70), QPointF(52, 84), QPointF(100, 30)})
            isoTree(p, rng, at, 2.8, darkOlive, green);
    });
    addGrain(image, 6, 1102);
    image = dithered(image);

    // The ragged tan edge along the top, the left side and the left part of the bottom; the
    // right edge stays as drawn, where the map runs off the sheet.
    std::mt19937 edge(2102);
    std::discrete_distribution<int> ragged({0, 3, 5, 2});
    const QColor tan = rgb(204, 153, 102);
    for (int x = 0; x < w; ++x)
        for (int y = 0, n = ragged(edge); y < n; ++y)
            image.setPixelColor(x, y, tan);
    for (int y = 0; y < h; ++y)
        for (int x = 0, n = ragged(edge); x < n; ++x)
            image.setPixelColor(x, y, tan);
    for (int x = 0; x < 88; ++x)
        for (int y = 0, n = ragged(edge); y < n; ++y)
            image.setPixelColor(x, h - 1 - y, tan);
    return image;
}

// ---------------------------------------------------------------------------------------------
// The pine

QImage pine()
{
    const int w = 103;
    const int h = 138;
    std::mt19937 rng(1109);
    QImage image = painted(w, h, [&](QPainter& p) {
        QLinearGradient sky(0, 0, 0, 104);
        sky.setColorAt(0, rgb(76, 121, 174));
        sky.setColorAt(0.55, rgb(112, 150, 190));
        sky.setColorAt(1, rgb(160, 186, 207));
        p.fillRect(QRectF(0, 0, w, h), sky);

        // The distant edge of leafless trees: fine grey-brown twigs over a hazy band.
        std::uniform_real_distribution<double> ux(-2, w + 2), top(91, 99), lean(-1.5, 1.5), shade(0, 1);
        QLinearGradient haze(0, 95, 0, 107);
        haze.setColorAt(0, rgb(140, 130, 125, 0));
        haze.setColorAt(0.4, rgb(128, 116, 108, 200));
        haze.setColorAt(1, rgb(105, 92, 80));
        p.fillRect(QRectF(0, 95, w, 12), haze);
        for (int i = 0; i < 70; ++i) {
            const double x = ux(rng), t = top(rng);
            const QColor c = mix(rgb(95, 84, 76, 170), rgb(135, 124, 118, 140), shade(rng));
            blob(p, QPointF(x, t + 3), 2.5 + shade(rng) * 2, 2.5, mix(c, rgb(130, 122, 118, 60), 0.5));
            line(p, {x, 106}, {x + lean(rng), t}, c, 0.35);
            line(p, {x, t + 3}, {x + lean(rng) * 1.5, t + 1}, c, 0.25);
        }

        // Brushwood and trunks.
        QPolygonF brush;
        for (double x = -1; x < w + 2; x += 1.5)
            brush << QPointF(x, 103.8 + 2.4 * fbm(x, 0, 6, 62));
        brush << QPointF(w + 1, 122) << QPointF(-1, 122);
        fill(p, brush, mottled(rgb(49, 40, 31), rgb(64, 52, 40), 4, 3, 60));
        // Its top is a tangle of bushes, with the odd thin trunk rising into the grey trees.
        std::uniform_real_distribution<double> tx(0, w);
        for (int i = 0; i < 60; ++i)
            blob(p, QPointF(tx(rng), 103.5 + shade(rng) * 4), 1.2 + shade(rng) * 2.5, 0.8 + shade(rng) * 1.2,
                 mix(rgb(42, 35, 28, 220), rgb(72, 60, 48, 200), shade(rng)));
        for (int i = 0; i < 40; ++i) {
            const double x = tx(rng);
            const double top = i % 4 ? 106 + shade(rng) * 6 : 98 + shade(rng) * 5;
            line(p, {x, 121.5}, {x + lean(rng) * 0.6, top}, mix(rgb(32, 26, 21, 200), rgb(70, 60, 50, 170), shade(rng)),
                 0.25 + shade(rng) * 0.4);
        }
        // Earth: reddish brown on the left, almost black on the right.
        QLinearGradient earth(0, 0, w, 0);
        earth.setColorAt(0, rgb(112, 80, 60));
        earth.setColorAt(0.4, rgb(80, 60, 47));
        earth.setColorAt(0.75, rgb(44, 38, 34));
        earth.setColorAt(1, rgb(34, 31, 29));
        fill(p, polygon({{0, 121.5}, {double(w), 121}, {double(w), double(h)}, {0, double(h)}}), earth);
        p.setOpacity(0.25);
        fill(p, polygon({{0, 121.5}, {double(w), 121}, {double(w), double(h)}, {0, double(h)}}),
             mottled(rgb(30, 22, 18), rgb(130, 96, 74), 5, 2, 61));
        p.setOpacity(1);
        // The sandy path over the left third.
        QLinearGradient sand(0, 0, 38, 0);
        sand.setColorAt(0, rgb(172, 152, 126));
        sand.setColorAt(0.8, rgb(165, 145, 120));
        sand.setColorAt(1, rgb(120, 95, 75, 0));
        fill(p, polygon({{0, 121.6}, {38, 122.2}, {34, 125.6}, {0, 126.1}}), sand);

        // The trunk: grey and bare below the crown, warm where the sun catches it inside.
        QLinearGradient bark(46, 0, 51, 0);
        bark.setColorAt(0, rgb(98, 99, 100));
        bark.setColorAt(0.5, rgb(81, 82, 83));
        bark.setColorAt(1, rgb(60, 60, 61));
        fill(p, polygon({{46, 104.5}, {50.8, 104.5}, {50.2, 86}, {45.8, 86}}), bark);
        QLinearGradient sun(46, 0, 50, 0);
        sun.setColorAt(0, rgb(112, 86, 60));
        sun.setColorAt(0.6, rgb(91, 73, 55));
        sun.setColorAt(1, rgb(66, 54, 44));
        fill(p, polygon({{45.8, 86.5}, {50.2, 86.5}, {49, 9}, {47.6, 9}}), sun);

        // Branches from the trunk out to the clumps.
        struct Branch {
            double y, x, endY;
        };
        const Branch branches[] = {{22, 39, 21}, {24, 66, 22}, {30, 37, 31}, {33, 68, 30}, {40, 38, 41},
                                   {42, 65, 40}, {47, 40, 48}, {49, 82, 47}, {55, 76, 57}, {58, 42, 62},
                                   {62, 37, 70}, {66, 38, 76}, {74, 57, 79}, {16, 44, 15}, {16, 52, 14}};
        for (const Branch& b : branches) {
            const QPointF from(48.2, b.y), to(b.x, b.endY);
            QPainterPath path(from);
            path.quadTo(QPointF((from.x() + to.x()) / 2, std::min(from.y(), to.y()) - 1.5), to);
            p.setPen(QPen(rgb(91, 73, 55), 0.9, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
        p.setPen(Qt::NoPen);

        // The crown: flat, dark clumps of needles with sky between them.
        struct Clump {
            double x, y, rx, ry;
            int tufts;
        };
        const Clump clumps[] = {
            {48.3, 11, 2.6, 2.2, 10}, {48, 15, 4, 2.4, 14},   {48.5, 19.5, 5.5, 2.6, 18},
            {42, 23, 5, 2.8, 18},     {55, 24, 7, 3, 22},     {63, 22, 4.5, 2.2, 12},
            {39.5, 31, 3.6, 3, 14},   {48, 29, 6, 3, 20},     {60, 31, 7, 3, 22},     {66, 33, 3, 2.4, 10},
            {44, 38, 6.5, 3, 20},     {57, 40, 8, 3.2, 24},   {39, 41, 3, 2.5, 10},   {66, 42, 3, 2.2, 10},
            {44, 48, 5, 3, 18},       {56, 51, 8, 3.4, 26},   {69, 48, 6.5, 2.8, 20}, {79, 49.5, 5, 2.5, 16},
            {77, 56, 6.5, 3, 18},     {83, 54, 2, 1.8, 6},    {64, 59, 9, 3.2, 24},   {49, 59, 6.5, 3, 20},
            {41, 56, 3, 2.6, 10},     {40, 64, 4.2, 3, 14},   {38, 70, 3.5, 3, 12},   {43, 75, 4, 2.6, 12},
            {37.5, 76, 2, 1.8, 6},    {53, 78, 5.5, 2.6, 16}, {52, 83.5, 4.5, 2.2, 12}, {56, 80, 3, 2, 8},
        };
        std::normal_distribution<double> spread(0, 0.5);
        std::uniform_real_distribution<double> size(0.6, 1.6), tone(0, 1);
        for (const Clump& c : clumps) {
            // A darker underside first, then the tufts on top of it.
            blob(p, QPointF(c.x, c.y + c.ry * 0.3), c.rx * 0.8, c.ry * 0.7, rgb(34, 38, 38, 220));
            for (int i = 0; i < c.tufts; ++i) {
                const double dx = std::clamp(spread(rng), -1.0, 1.0) * c.rx;
                const double dy = std::clamp(spread(rng), -1.0, 1.0) * c.ry;
                const double s = size(rng);
                const double t = tone(rng);
                QColor colour = t < 0.7 ? mix(rgb(30, 35, 36), rgb(44, 50, 50), t / 0.7)
                                        : mix(rgb(50, 56, 51), rgb(58, 64, 57), (t - 0.7) / 0.3);
                blob(p, QPointF(c.x + dx, c.y + dy), s * 1.6, s * 0.9, colour);
                // Needles sticking out at the edge of a tuft.
                if (t > 0.75)
                    line(p, QPointF(c.x + dx, c.y + dy), QPointF(c.x + dx + (dx > 0 ? 2.2 : -2.2) * s, c.y + dy - 0.6),
                         rgb(44, 50, 50, 200), 0.35);
            }
        }
        // Sunlit specks on the tops of the clumps.
        for (const Clump& c : clumps)
            for (int i = 0; i < c.tufts / 6; ++i)
                blob(p, QPointF(c.x + spread(rng) * c.rx, c.y - c.ry * 0.5 + spread(rng)), 0.7, 0.35, rgb(72, 78, 64, 130));
    });
    addGrain(image, 2, 1109);
    return image;
}

// ---------------------------------------------------------------------------------------------
// The log well

QImage well()
{
    const int w = 112;
    const int h = 134;
    std::mt19937 rng(2109);
    QImage image = painted(w, h, [&](QPainter& p) {
        // Pale overcast sky, then the autumn canopy of the tall trees across the top.
        QLinearGradient sky(0, 0, 0, 60);
        sky.setColorAt(0, rgb(229, 228, 227));
        sky.setColorAt(1, rgb(214, 212, 208));
        p.fillRect(QRectF(0, 0, w, h), sky);
        // Thinning autumn crowns: loose clusters of small dabs of olive and yellowed leaves,
        // thicker at the sides than over the middle.
        std::uniform_real_distribution<double> t(0, 1);
        std::normal_distribution<double> around(0, 1);
        const QPointF crowns[] = {{4, 6}, {16, 2}, {26, 16}, {8, 30}, {36, 2}, {80, 3}, {94, 14}, {106, 4}, {104, 30}, {62, 0}};
        for (const QPointF crown : crowns)
            for (int i = 0; i < 70; ++i) {
                const QPointF at = crown + QPointF(around(rng) * 7, around(rng) * 5);
                const QColor c = t(rng) < 0.6 ? mix(rgb(90, 88, 66, 210), rgb(120, 116, 80, 200), t(rng))
                                              : mix(rgb(160, 146, 86, 190), rgb(190, 170, 100, 170), t(rng));
                blob(p, at, 0.6 + t(rng) * 0.9, 0.5 + t(rng) * 0.6, c);
            }
        // Bare twigs between the crowns.
        for (int i = 0; i < 30; ++i) {
            const QPointF from(t(rng) * w, t(rng) * 30);
            line(p, from, from + QPointF(around(rng) * 4, -2 - t(rng) * 4), rgb(110, 108, 100, 160), 0.3);
        }
        // The tall grey trunks at both sides.
        const double trunks[][3] = {{1, 7, 0}, {12, 4, 1}, {24, 3, 2}, {92, 4, 3}, {101, 6, 4}, {109, 4, 5}};
        for (const auto& trunk : trunks) {
            QLinearGradient bark(trunk[0], 0, trunk[0] + trunk[1], 0);
            bark.setColorAt(0, rgb(125, 124, 120));
            bark.setColorAt(0.5, rgb(100, 100, 100));
            bark.setColorAt(1, rgb(70, 70, 68));
            fill(p, polygon({{trunk[0] + 0.5, -1}, {trunk[0] + trunk[1] - 0.5, -1}, {trunk[0] + trunk[1], 92}, {trunk[0], 92}}), bark);
            p.setOpacity(0.5);
            fill(p, polygon({{trunk[0], -1}, {trunk[0] + trunk[1], -1}, {trunk[0] + trunk[1], 92}, {trunk[0], 92}}),
                 mottled(rgb(60, 60, 58), rgb(140, 140, 136), 1.5, 6, 70 + int(trunk[2])));
            p.setOpacity(1);
        }
        // The log house behind the well: grey walls and a gable between and beside the posts.
        const QColor house = rgb(79, 78, 75);
        // Its roof slopes down to both sides below the well's roof.
        const QPolygonF houseRoof = polygon({{8, 50}, {30, 36}, {82, 36}, {104, 50}, {104, 53}, {8, 53}});
        fill(p, houseRoof, mottled(rgb(58, 58, 56), rgb(84, 83, 80), 6, 3, 72));
        fill(p, polygon({{12, 52}, {100, 52}, {100, 82}, {12, 82}}), mottled(rgb(66, 65, 62), rgb(96, 95, 90), 10, 1.6, 71));
        for (double y = 54; y < 82; y += 3.2)
            line(p, {12, y}, {100, y}, rgb(52, 51, 49, 200), 0.5);
        fill(p, polygon({{30, 52}, {56, 36}, {82, 52}}), mottled(house, rgb(100, 98, 92), 8, 2, 69));
        line(p, {8, 50}, {30, 36.5}, rgb(120, 118, 112), 0.6);
        line(p, {104, 50}, {82, 36.5}, rgb(110, 108, 102), 0.6);
        fill(p, polygon({{60, 56}, {70, 56}, {70, 66}, {60, 66}}), rgb(36, 35, 34));   // a small window
        fill(p, polygon({{61, 57}, {69, 57}, {69, 65}, {61, 65}}), rgb(58, 60, 62));
        line(p, {65, 57}, {65, 65}, rgb(36, 35, 34), 0.7);

        // Grass strewn with yellowed leaves.
        QLinearGradient grass(0, 0, w, 0);
        grass.setColorAt(0, rgb(165, 162, 119));
        grass.setColorAt(1, rgb(130, 137, 87));
        fill(p, polygon({{0, 80}, {20, 81}, {56, 84}, {95, 81}, {double(w), 79}, {double(w), double(h)}, {0, double(h)}}), grass);
        p.setOpacity(0.45);
        fill(p, polygon({{0, 80}, {double(w), 79}, {double(w), double(h)}, {0, double(h)}}),
             mottled(rgb(100, 105, 60), rgb(190, 180, 120), 4, 3, 73));
        p.setOpacity(1);
        std::uniform_real_distribution<double> gx(0, w), gy(80, h);
        for (int i = 0; i < 130; ++i) {
            const QPointF at(gx(rng), gy(rng));
            blob(p, at, 0.9 + t(rng) * 0.6, 0.5, mix(rgb(204, 190, 90), rgb(220, 200, 120), t(rng)));
        }

        // The two posts carrying the roof, standing behind the front logs.
        fill(p, polygon({{38, 40}, {46, 40}, {46, 90}, {38, 90}}), mottled(rgb(131, 103, 60), rgb(160, 128, 80), 2, 8, 74));
        fill(p, polygon({{46, 40}, {50, 40}, {50, 90}, {46, 90}}), mottled(rgb(100, 78, 48), rgb(118, 92, 56), 2, 8, 75));
        fill(p, polygon({{78, 40}, {84, 40}, {84, 90}, {78, 90}}), mottled(rgb(108, 83, 56), rgb(126, 98, 66), 2, 8, 76));
        fill(p, polygon({{84, 40}, {88, 40}, {88, 90}, {84, 90}}), mottled(rgb(78, 60, 42), rgb(92, 72, 50), 2, 8, 77));
        // The winding drum between the posts with its rope.
        QLinearGradient drum(0, 57, 0, 64);
        drum.setColorAt(0, rgb(150, 120, 80));
        drum.setColorAt(0.4, rgb(120, 94, 62));
        drum.setColorAt(1, rgb(70, 54, 38));
        fill(p, polygon({{50, 57}, {78, 57}, {78, 64}, {50, 64}}), drum);
        line(p, {63, 64}, {63, 82}, rgb(70, 60, 45), 0.6);

        // The log frame, seen corner-on: its left face lit, its right face in shade.
        const double top = 82, bottom = 126, corner = 56;
        const int logs = 8;
        const double logHeight = (bottom - top) / logs;
        for (int i = 0; i < logs; ++i) {
            const double y0 = top + i * logHeight;
            const double y1 = y0 + logHeight;
            // The faces recede from the corner; below the eye their far ends rise towards it.
            const double eye = 76;
            const double riseTop = 0.13 * (y0 - eye), riseBottom = 0.13 * (y1 - eye);
            QLinearGradient leftLog(0, y0, 0, y1);
            leftLog.setColorAt(0, rgb(178, 147, 107));
            leftLog.setColorAt(0.45, rgb(150, 118, 76));
            leftLog.setColorAt(1, rgb(96, 72, 44));
            fill(p, polygon({{20, y0 - riseTop}, {corner, y0}, {corner, y1}, {20, y1 - riseBottom}}), leftLog);
            QLinearGradient rightLog(0, y0, 0, y1);
            rightLog.setColorAt(0, rgb(150, 118, 78));
            rightLog.setColorAt(0.45, rgb(128, 98, 62));
            rightLog.setColorAt(1, rgb(74, 56, 36));
            fill(p, polygon({{corner, y0}, {95, y0 - riseTop}, {95, y1 - riseBottom}, {corner, y1}}), rightLog);
        }
        p.setOpacity(0.35);
        fill(p, polygon({{20, 81.2}, {56, 82}, {95, 81.2}, {95, 119.5}, {56, 126}, {20, 119.5}}),
             mottled(rgb(70, 50, 30), rgb(200, 170, 120), 12, 1.2, 78));
        p.setOpacity(1);
        // The interlocking log ends at the corner, alternating left and right.
        for (int i = 0; i < logs; ++i) {
            const double y = top + (i + 0.5) * logHeight;
            const double dx = i % 2 ? 2.2 : -2.2;
            blob(p, QPointF(corner + dx, y), 3.0, logHeight * 0.55, rgb(92, 70, 46));
            blob(p, QPointF(corner + dx * 1.2, y), 2.1, logHeight * 0.42, rgb(170, 138, 98));
            blob(p, QPointF(corner + dx * 1.2, y), 0.8, 0.8, rgb(130, 100, 66));
        }
        // The shadow of the frame on the grass.
        fill(p, polygon({{20, 120}, {56, 126}, {95, 120}, {102, 123}, {56, 130}, {17, 124}}), rgb(70, 70, 45, 150));

        // The roof, seen from slightly below: its reddish-brown underside, darkest at the middle.
        QPainterPath underside;
        underside.moveTo(3, 22);
        underside.lineTo(55, 9);
        underside.lineTo(107, 22);
        underside.cubicTo(100, 30, 92, 38, 80, 42);
        underside.lineTo(32, 42);
        underside.cubicTo(20, 38, 10, 30, 3, 22);
        QRadialGradient shade(55, 32, 40, 55, 34);
        shade.setColorAt(0, rgb(60, 46, 42));
        shade.setColorAt(0.5, rgb(96, 60, 52));
        shade.setColorAt(1, rgb(108, 70, 56));
        p.setBrush(shade);
        p.drawPath(underside);
        p.save();
        p.setClipPath(underside);
        p.setOpacity(0.3);
        p.fillRect(QRectF(0, 0, w, 50), mottled(rgb(80, 50, 44), rgb(130, 120, 80), 7, 4, 79));
        p.setOpacity(1);
        // The rafters, running up to the ridge.
        for (double x = -20; x <= 130; x += 8)
            line(p, {55, 12}, {x, 44}, rgb(50, 38, 34, 170), 0.7);
        p.restore();
        // The thin pale edge along the top of the roof.
        p.setPen(QPen(rgb(205, 195, 175), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(polygon({{3, 22}, {55, 9}, {107, 22}}));
        p.setPen(Qt::NoPen);
    });
    addGrain(image, 5, 2109);
    return dithered(image);
}

// ---------------------------------------------------------------------------------------------
// The church

QImage church()
{
    const int w = 111;
    const int h = 150;
    std::mt19937 rng(3109);
    QImage image = painted(w, h, [&](QPainter& p) {
        // Overcast sky with soft darker clouds.
        p.fillRect(QRectF(0, 0, w, h), rgb(225, 225, 225));
        p.setOpacity(0.6);
        p.fillRect(QRectF(0, 0, w, 112), mottled(rgb(196, 197, 200), rgb(236, 236, 236), 40, 18, 80));
        p.setOpacity(1);
        // Clear blue low on the right, above the flat distant horizon.
        // The clouds thin out there: their ragged lower edge lets the blue through.
        QImage clear(w, h, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        for (int y = 80; y < 111; ++y)
            for (int x = 70; x < w; ++x) {
                const double inside = 1.25 - std::hypot((x - 102) / 22.0, (y - 108) / 19.0);
                const double cover = inside + (fbm(x, y, 8, 86) - 0.5) * 1.2;
                const double a = std::clamp(cover * 1.6, 0.0, 1.0);
                clear.setPixelColor(x, y, mix(rgb(141, 175, 203, 0), rgb(141 + (y - 86) / 3, 175 + (y - 86) / 4, 203), a));
            }
        p.drawImage(QRectF(0, 0, w, h), clear);
        fill(p, polygon({{50, 109.5}, {112, 109.2}, {112, 111}, {50, 111}}), rgb(110, 118, 110));  // the far edge

        // The grassy rise.
        QPainterPath rise;
        rise.moveTo(0, 114);
        rise.cubicTo(25, 109.5, 60, 110, 112, 113);
        rise.lineTo(112, h);
        rise.lineTo(0, h);
        p.setBrush(mottled(rgb(65, 116, 32), rgb(94, 94, 26), 6, 4, 81));
        p.drawPath(rise);
        std::uniform_real_distribution<double> gx(0, w), gy(113, h), t(0, 1);
        for (int i = 0; i < 150; ++i) {
            const double x = gx(rng), y = gy(rng);
            line(p, {x, y}, {x + (t(rng) - 0.5), y - 1.5 - t(rng)}, t(rng) < 0.5 ? rgb(110, 110, 40) : rgb(50, 90, 25), 0.4);
        }
        // Patches of yellowed grass.
        for (int i = 0; i < 14; ++i)
            blob(p, QPointF(gx(rng), gy(rng) + 4), 3 + t(rng) * 6, 1.2 + t(rng) * 2, rgb(94, 94, 26, 150));
        // Dark bushes at the far left.
        for (int i = 0; i < 10; ++i)
            blob(p, QPointF(t(rng) * 10, 102 + t(rng) * 26), 3 + t(rng) * 3, 3 + t(rng) * 2,
                 mix(rgb(60, 64, 52), rgb(82, 88, 72), t(rng)));

        // The log tower.
        fill(p, polygon({{20, 56}, {40, 56}, {40, 92}, {20, 92}}), mottled(rgb(88, 77, 67), rgb(112, 100, 88), 8, 1.3, 84));
        for (double y = 58; y < 92; y += 2.4)
            line(p, {20, y}, {40, y}, rgb(66, 58, 50), 0.45);
        fill(p, polygon({{40, 56}, {50, 56}, {50, 98}, {40, 98}}), mottled(rgb(38, 38, 37), rgb(48, 48, 47), 4, 2, 85));
        // Small sloping roofs stepping down the tower's shaded side, over the lower rooms.
        fill(p, polygon({{50, 70}, {57, 75}, {57, 79}, {64, 84}, {64, 100}, {50, 100}}), rgb(34, 34, 33));
        line(p, {50, 70}, {57.5, 75.3}, rgb(70, 70, 68), 0.8);
        line(p, {56.5, 79}, {64.5, 84.5}, rgb(62, 62, 60), 0.8);
        line(p, {50, 88}, {64, 95}, rgb(48, 48, 47), 0.6);
        fill(p, polygon({{20, 75.5}, {20, 78}, {14, 82.5}, {12.5, 82}}), rgb(56, 55, 53));
        // A narrow window on the lit side.
        fill(p, polygon({{29, 64}, {31, 64}, {31, 69}, {29, 69}}), rgb(30, 28, 26));

        // The lower body: a lit log wall on the left and a dark part whose roof slopes to the right.
        fill(p, polygon({{28, 88}, {75, 104}, {75, 116}, {28, 117}}), mottled(rgb(22, 22, 22), rgb(34, 33, 32), 4, 3, 82));
        line(p, {28, 88}, {75, 104}, rgb(60, 58, 55), 0.8);
        fill(p, polygon({{11, 92}, {28, 88}, {28, 117}, {11, 116}}), mottled(rgb(100, 82, 66), rgb(125, 104, 84), 8, 1.2, 83));
        for (double y = 91; y < 116; y += 2.6)
            line(p, {11, y + 0.2}, {28, y - 0.8}, rgb(70, 58, 48), 0.5);
        fill(p, polygon({{9, 93}, {29, 86}, {29, 89}, {11, 94}}), rgb(50, 49, 47));  // its eave

        // The flared eave band below the tent roof.
        QPainterPath eave;
        eave.moveTo(27, 48);
        eave.lineTo(51, 48);
        eave.quadTo(52, 53, 56, 56);
        eave.lineTo(17, 56);
        eave.quadTo(24, 53, 27, 48);
        QLinearGradient eaveShade(17, 0, 56, 0);
        eaveShade.setColorAt(0, rgb(75, 74, 70));
        eaveShade.setColorAt(0.5, rgb(55, 55, 54));
        eaveShade.setColorAt(1, rgb(36, 36, 36));
        p.setBrush(eaveShade);
        p.drawPath(eave);

        // The tent roof: pale silvery shingles, lit on the left.
        const QPolygonF tent = polygon({{35.2, 24}, {37.2, 24}, {50.5, 48.5}, {27.5, 48.5}});
        QLinearGradient silver(28, 0, 50, 0);
        silver.setColorAt(0, rgb(190, 188, 172));
        silver.setColorAt(0.45, rgb(160, 159, 145));
        silver.setColorAt(1, rgb(118, 117, 108));
        fill(p, tent, silver);
        p.save();
        QPainterPath tentPath;
        tentPath.addPolygon(tent);
        p.setClipPath(tentPath);
        for (double y = 26; y < 49; y += 1.7)
            line(p, {20, y}, {60, y}, rgb(120, 118, 104, 150), 0.35);
        p.restore();
        line(p, {36.2, 24}, {38.6, 48.4}, rgb(130, 128, 118, 160), 0.5);  // the roof's front edge

        // The onion dome on its neck, and the cross.
        fill(p, polygon({{35, 22.5}, {37.4, 22.5}, {37.4, 25}, {35, 25}}), rgb(80, 80, 80));
        QPainterPath onion;
        onion.moveTo(36.2, 15.5);
        onion.cubicTo(37, 18, 40.5, 18.5, 40.3, 21);
        onion.cubicTo(40.2, 23, 38, 23.6, 36.2, 23.6);
        onion.cubicTo(34.4, 23.6, 32.2, 23, 32.1, 21);
        onion.cubicTo(31.9, 18.5, 35.4, 18, 36.2, 15.5);
        QRadialGradient dome(34.5, 19.5, 5.5);
        dome.setColorAt(0, rgb(150, 150, 150));
        dome.setColorAt(0.5, rgb(111, 111, 111));
        dome.setColorAt(1, rgb(70, 70, 70));
        p.setBrush(dome);
        p.drawPath(onion);
        const QColor crossColour = rgb(184, 182, 170);
        line(p, {36.2, 5}, {36.2, 15.8}, rgb(120, 118, 110), 1.0);
        line(p, {36, 5}, {36, 15.8}, crossColour, 0.6);
        line(p, {33.4, 8.2}, {39, 8.2}, rgb(120, 118, 110), 0.9);
        line(p, {33.4, 8}, {39, 8}, crossColour, 0.55);
        line(p, {34.2, 12.6}, {38.2, 11.2}, rgb(130, 128, 118), 0.75);
    });
    addGrain(image, 5, 3109);
    return dithered(image);
}

// ---------------------------------------------------------------------------------------------
// The city from above

namespace {

// The camera hangs high above the ground and looks obliquely down; the ground's far edge meets
// the sky at the horizon line.
struct CityCamera {
    double centreX = 74, horizon = 22, focal = 100, height = 60;
    QPointF at(double x, double up, double z) const
    {
        return {centreX + focal * x / z, horizon + focal * (height - up) / z};
    }
};

struct Building {
    double x0, z0, x1, z1, height;  // a box on the street grid, in the grid's own directions
};

}  // namespace

QImage city()
{
    const int w = 148;
    const int h = 106;
    std::mt19937 rng(1103);
    QImage image = painted(w, h, [&](QPainter& p) {
        std::uniform_real_distribution<double> t(0, 1);
        // Pale sky with lavender streaks, deeper blue at the top right.
        p.fillRect(QRectF(0, 0, w, 13), rgb(153, 204, 204));
        QRadialGradient corner(w, -4, 50);
        corner.setColorAt(0, rgb(102, 153, 204));
        corner.setColorAt(0.5, rgb(110, 160, 206, 200));
        corner.setColorAt(1, rgb(102, 153, 204, 0));
        p.fillRect(QRectF(0, 0, w, 13), corner);
        for (int i = 0; i < 10; ++i) {
            const double x = t(rng) * w, y = 1 + t(rng) * 9;
            blob(p, QPointF(x, y), 8 + t(rng) * 20, 0.7 + t(rng) * 0.5, rgb(153, 153, 204, 170));
        }
        // The haze along the horizon.
        QLinearGradient haze(0, 10, 0, 21);
        haze.setColorAt(0, rgb(165, 190, 192));
        haze.setColorAt(0.25, rgb(178, 178, 178));
        haze.setColorAt(0.75, rgb(160, 160, 164));
        haze.setColorAt(1, rgb(130, 138, 140));
        p.fillRect(QRectF(0, 10, w, 11), haze);

        // The ground under the city: dark streets.
        const CityCamera camera;
        p.fillRect(QRectF(0, 20, w, h), rgb(12, 13, 12));

        // The street grid, turned so that one set of streets runs from the lower left up
        // towards the middle.
        const double angle = 0.46;
        const double ca = std::cos(angle), sa = std::sin(angle);
        auto toWorld = [&](double a, double b) { return QPointF(a * ca + b * sa, -a * sa + b * ca); };
        const double blockA = 7.5, blockB = 5.5, street = 2.1;
        std::vector<Building> buildings;
        std::uniform_int_distribution<int> parts(1, 3);
        for (int i = -90; i <= 90; ++i)
            for (int j = -40; j <= 110; ++j) {
                const double a0 = i * (blockA + street), b0 = j * (blockB + street);
                const QPointF centre = toWorld(a0 + blockA / 2, b0 + blockB / 2);
                if (centre.y() < 50 || centre.y() > 600)
                    continue;
                const double sx = camera.at(centre.x(), 0, centre.y()).x();
                if (sx < -30 || sx > w + 30)
                    continue;
                // Each block is split into a few buildings of their own heights.
                const int n = parts(rng);
                const bool tall = t(rng) < 0.12;
                for (int k = 0; k < n; ++k) {
                    Building b;
                    b.x0 = a0 + blockA * k / n + 0.2;
                    b.x1 = a0 + blockA * (k + 1) / n - 0.2;
                    b.z0 = b0 + 0.2;
                    b.z1 = b0 + blockB - 0.2 - (t(rng) < 0.3 ? blockB * 0.4 : 0);
                    b.height = (tall ? 4 : 1) + t(rng) * (tall ? 6 : 2.5);
                    buildings.push_back(b);
                }
            }
        auto depth = [&](const Building& b) { return toWorld((b.x0 + b.x1) / 2, (b.z0 + b.z1) / 2).y(); };
        std::sort(buildings.begin(), buildings.end(), [&](const Building& a, const Building& b) { return depth(a) > depth(b); });

        const QColor greys[] = {rgb(51, 51, 51), rgb(66, 66, 66), rgb(85, 85, 85), rgb(102, 102, 102),
                                rgb(119, 119, 119), rgb(134, 134, 134), rgb(173, 169, 144), rgb(160, 160, 164)};
        const QColor warm[] = {rgb(102, 102, 51), rgb(153, 153, 102), rgb(120, 110, 70), rgb(153, 102, 51),
                               rgb(102, 102, 51), rgb(153, 102, 102), rgb(51, 51, 0), rgb(173, 169, 144)};
        std::uniform_int_distribution<int> pick(0, 7);
        const QColor far = rgb(40, 75, 76);
        for (const Building& b : buildings) {
            const QPointF c[4] = {toWorld(b.x0, b.z0), toWorld(b.x1, b.z0), toWorld(b.x1, b.z1), toWorld(b.x0, b.z1)};
            auto foot = [&](int k, double up) { return camera.at(c[k].x(), up, c[k].y()); };
            const double z = depth(b);
            const double y = camera.at(0, 0, z).y();
            // Warm olive and brown roofs in the near part of the city, greys further off.
            QColor roof = y > 74 && t(rng) < 0.85 ? warm[pick(rng)] : greys[pick(rng)];
            const double distance = std::clamp((z - 80) / 520, 0.0, 1.0);
            roof = mix(roof, far, std::pow(distance, 1.6) * 0.85);
            // The cast shadow to the lower right, then the walls facing the camera, then the roof.
            const QPointF shift(b.height * 0.45, 0);
            p.setBrush(rgb(6, 6, 6, 220));
            p.drawPolygon(polygon({foot(0, 0), foot(1, 0), foot(2, 0) + shift * (100 / z), foot(3, 0) + shift * (100 / z)}));
            for (int k = 0; k < 4; ++k) {
                const int l = (k + 1) % 4;
                // A wall shows when the camera (at the origin) is on its outer side.
                const QPointF edge = c[l] - c[k];
                const QPointF outward(edge.y(), -edge.x());
                if (QPointF::dotProduct(outward, c[k]) >= 0)
                    continue;
                const double light = 0.3 + 0.4 * std::abs(outward.x()) / std::hypot(outward.x(), outward.y());
                fill(p, polygon({foot(k, 0), foot(l, 0), foot(l, b.height), foot(k, b.height)}),
                     mix(rgb(12, 12, 12), roof, light * (1 - 0.3 * distance)));
            }
            fill(p, polygon({foot(0, b.height), foot(1, b.height), foot(2, b.height), foot(3, b.height)}), roof);
            if (z < 160 && t(rng) < 0.4)  // a lighter ridge or skylight
                line(p, (foot(0, b.height) + foot(3, b.height)) / 2, (foot(1, b.height) + foot(2, b.height)) / 2,
                     mix(roof, rgb(200, 198, 185), 0.5), 0.4);
        }
        // The far edge of the city against the sky: a dark blue-green band.
        QLinearGradient edge(0, 20, 0, 31);
        edge.setColorAt(0, rgb(30, 75, 78));
        edge.setColorAt(0.3, rgb(10, 55, 56, 240));
        edge.setColorAt(0.8, rgb(10, 50, 52, 170));
        edge.setColorAt(1, rgb(10, 50, 52, 0));
        p.fillRect(QRectF(0, 20, w, 11), edge);
        for (int i = 0; i < 40; ++i)
            p.fillRect(QRectF(t(rng) * w, 19.5 + t(rng) * 2, 0.6 + t(rng) * 2, 1.5 + t(rng) * 2), rgb(51, 102, 102, 160));

        // Light streets from the lower left towards the middle.
        line(p, {-2, 101}, {66, 64}, rgb(165, 162, 150, 210), 1.5);
        line(p, {16, h + 2.0}, {78, 68}, rgb(173, 169, 144, 200), 1.3);
        line(p, {-2, 86}, {50, 62}, rgb(140, 140, 128, 170), 1.0);
        // The big shadowed area on the right.
        // It darkens what lies there, so the blocks still show faintly through it.
        // Its outline steps along the edges of the blocks.
        QPolygonF shadow;
        for (double x = w + 1; x > 100; x -= 2 + t(rng) * 4)
            shadow << QPointF(x, 47 + t(rng) * 3) << QPointF(x - 2 - t(rng) * 2, 47 + t(rng) * 3);
        for (double y = 49; y < 75; y += 2 + t(rng) * 3)
            shadow << QPointF(95 + t(rng) * 4, y) << QPointF(95 + t(rng) * 4, y + 1.5);
        for (double x = 96; x < w + 1; x += 3 + t(rng) * 5)
            shadow << QPointF(x, 73 + t(rng) * 3) << QPointF(x + 2, 73 + t(rng) * 3);
        shadow << QPointF(w + 1, 75);
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.setBrush(mottled(rgb(14, 14, 14), rgb(44, 44, 44), 6, 4, 92));
        p.drawPolygon(shadow);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The green lawn and the orange-brown patch.
        p.fillRect(QRectF(59, 56, 9, 3), mottled(rgb(51, 102, 51), rgb(60, 115, 55), 2, 2, 93));
        fill(p, polygon({{75, 56}, {93, 56}, {92, 61}, {75, 61}}), mottled(rgb(153, 102, 51), rgb(153, 102, 102), 3, 2, 94));
        // Darker shadows over the warm lower third.
        for (int i = 0; i < 10; ++i)
            blob(p, QPointF(t(rng) * w, 80 + t(rng) * 24), 4 + t(rng) * 8, 1.5 + t(rng) * 2, rgb(10, 10, 5, 140));
        // Orange-brown roofs along the bottom edge.
        for (int i = 0; i < 10; ++i)
            p.fillRect(QRectF(t(rng) * w, 100 + t(rng) * 5, 5 + t(rng) * 8, 2 + t(rng) * 2),
                       i % 2 ? rgb(153, 102, 51) : rgb(153, 102, 102));
    });
    addGrain(image, 6, 1103);
    return dithered(image);
}

}  // namespace picturegen
