#include "forms/qt/widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBuffer>
#include <QFontMetricsF>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

#include <algorithm>
#include <cstring>
#include <limits>

namespace forms::qt {

QColor toQColor(Colour colour) { return QColor(colour.r, colour.g, colour.b); }

Colour fromQColor(const QColor& colour)
{
    // QColor's components run from 0 to 255, so the casts lose nothing; alpha is dropped, as
    // Colour has none.
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

QFont toQFont(const Font& font)
{
    // "MS Sans Serif" and "Arial" both stand for Liberation Sans, which has Arial's metrics, so the
    // texts break into lines where they were laid out to break.
    QFont f(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps the text in step with boxes that are also placed in pixels, whatever
    // the display's dots per inch.
    f.setPixelSize(font.pixelSize());
    f.setBold(font.bold());
    f.setItalic(font.italic());
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QString toQString(std::u16string_view text)
{
    // The length is passed explicitly, so the view needs no terminating zero.
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::u16string fromQString(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

static Qt::Alignment toQt(Align align)
{
    switch (align) {
    case Align::Left: return Qt::AlignLeft;
    case Align::Right: return Qt::AlignRight;
    case Align::Centre: break;
    }
    return Qt::AlignHCenter;
}

// One pixel of a 3-D edge around a box.
static void bevel(QPainter& painter, QRect box, QColor topLeft, QColor bottomRight)
{
    painter.setPen(topLeft);
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    // Drawn second, these two lines own the bottom-left and top-right corner pixels that both
    // pairs share.
    painter.setPen(bottomRight);
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
}

static void place(QWidget* widget, const ControlRow& row)
{
    widget->setObjectName(QString::fromUtf8(row.name.data(), static_cast<qsizetype>(row.name.size())));
    widget->setGeometry(pixels(row.left), pixels(row.top), pixels(row.width), pixels(row.height));
    widget->setFont(toQFont(row.font));
}

// --- WrappedText ---------------------------------------------------------------------------------

void WrappedText::set(const QString& text, const QFont& font, int width, Qt::Alignment horizontal)
{
    layout_.clearLayout();
    layout_.setText(text);
    layout_.setFont(font);
    QTextOption option(horizontal);
    option.setWrapMode(QTextOption::WordWrap);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);

    qreal y = 0;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout_.endLayout();
    height_ = y;
    unusedAscent_.reset();
    ink_.reset();
}

qreal WrappedText::unusedAscent() const
{
    if (!unusedAscent_) {
        unusedAscent_ = 0;
        if (layout_.lineCount() > 0 && !layout_.text().trimmed().isEmpty()) {
            const QRectF ink = QFontMetricsF(layout_.font()).tightBoundingRect(line(0));
            unusedAscent_ = std::max<qreal>(0, layout_.lineAt(0).ascent() + ink.top());
        }
    }
    return *unusedAscent_;
}

QString WrappedText::line(int i) const
{
    const QTextLine l = layout_.lineAt(i);
    return layout_.text().mid(l.textStart(), l.textLength());
}

bool WrappedText::inkSurelyWithin(qreal width) const
{
    const qreal margin = QFontMetricsF(layout_.font()).height();
    for (int i = 0; i < layout_.lineCount(); ++i) {
        const QTextLine l = layout_.lineAt(i);
        const qreal start = l.cursorToX(l.textStart()), end = l.cursorToX(l.textStart() + l.textLength());
        if (std::min(start, end) < margin || std::max(start, end) > width - margin)
            return false;
    }
    return true;
}

QRectF WrappedText::inkBounds() const
{
    if (ink_)
        return *ink_;
    QRectF ink;
    const QFontMetricsF metrics(layout_.font());
    for (int i = 0; i < layout_.lineCount(); ++i) {
        const QTextLine l = layout_.lineAt(i);
        const QString text = line(i);
        if (text.trimmed().isEmpty())
            continue;
        const QPointF origin(l.cursorToX(l.textStart()), l.y() + l.ascent());
        ink |= metrics.tightBoundingRect(text).translated(origin);
    }
    ink_ = ink;
    return ink;
}

void WrappedText::draw(QPainter& painter, QPointF topLeft) const { layout_.draw(&painter, topLeft); }

// --- LabelWidget ---------------------------------------------------------------------------------

LabelWidget::LabelWidget(const ControlRow& row, QWidget* parent)
    : QWidget(parent), caption_(toQString(row.caption)), fore_(toQColor(row.fore)), back_(toQColor(row.back)),
      align_(toQt(row.align))
{
    place(this, row);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    relayout();
}

void LabelWidget::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    relayout();
    update();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void LabelWidget::setBackColor(const QColor& colour)
{
    if (colour == back_)
        return;
    back_ = colour;
    releaseCache();
    update();
}

void LabelWidget::relayout()
{
    // Setting the font and the geometry each announce themselves; the text is laid out once for
    // what it is finally shown with.
    if (caption_ == laidOutCaption_ && size() == laidOutSize_ && font() == laidOutFont_)
        return;
    laidOutCaption_ = caption_;
    laidOutSize_ = size();
    laidOutFont_ = font();
    text_.set(caption_, font(), width(), align_);
    lift_ = lift();
    nudge_ = nudge();
    releaseCache();
}

void LabelWidget::resizeEvent(QResizeEvent*) { relayout(); }

bool LabelWidget::drawsOutlines() const
{
    constexpr int LargestCachedGlyph = 64;
    return font().pixelSize() * devicePixelRatioF() >= LargestCachedGlyph;
}

void LabelWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        relayout();
    QWidget::changeEvent(event);
}

qreal LabelWidget::lift() const
{
    // Moved up by the overflow and half of what room is left, the ink stands clear of both edges.
    const qreal overflow = text_.height() - height();
    if (overflow <= 0)
        return 0;
    const qreal room = text_.unusedAscent();
    return std::min(room, overflow + std::max<qreal>(0, room - overflow) / 2);
}

qreal LabelWidget::nudge() const
{
    // A wide capital in a narrow label, such as Щ with its tail, moves left by the fraction of a
    // pixel that its ink sticks out at the right, as far as its left side allows.
    if (text_.inkSurelyWithin(width()))
        return 0;
    const QRectF ink = text_.inkBounds();
    return ink.right() > width() ? std::max(width() - ink.right(), -ink.left()) : 0;
}

bool LabelWidget::captionFits() const
{
    // Applies the same offsets as paintEvent(), so a change to the placement belongs in both. The
    // 0.01 absorbs rounding in the fractional measurements.
    const QRectF ink = text_.inkBounds().translated(nudge(), 0);
    return text_.height() - lift() <= height() + 0.01 && ink.left() >= -0.01 && ink.right() <= width() + 0.01;
}

void LabelWidget::paintContent(QPainter& painter) const
{
    painter.fillRect(rect(), back_);
    painter.setClipRect(rect());
    painter.setPen(fore_);
    text_.draw(painter, QPointF(nudge_, -lift_));
}

static bool whole(qreal v) { return v == std::floor(v); }

void LabelWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The image holds the label's own pixels as they were first drawn on the device, so copying
    // them back gives exactly what drawing the text again would. That holds where the label lies
    // on whole device pixels of an image that it was drawn on at the same place; anywhere else
    // (a fractional scale, a grab of the label alone) the text is drawn as it falls.
    const QTransform device = painter.deviceTransform();
    const qreal ratio = device.m11();
    const QPaintDevice* target = painter.paintEngine()->paintDevice();
    const QImage* image = target && target->devType() == QInternal::Image ? static_cast<const QImage*>(target) : nullptr;
    if (!image || image->depth() < 8 || device.type() > QTransform::TxScale || ratio <= 0 || device.m22() != ratio ||
        !whole(device.dx()) || !whole(device.dy()) || !whole(width() * ratio) || !whole(height() * ratio)) {
        paintContent(painter);
        return;
    }
    const QImage& pixels = *image;
    const QRect onDevice(qRound(device.dx()), qRound(device.dy()), qRound(width() * ratio), qRound(height() * ratio));
    const QRegion clip = painter.paintEngine()->systemClip();
    const QRegion painted = (clip.isEmpty() ? QRegion(onDevice) : clip & onDevice).translated(-onDevice.topLeft());

    if (cache_.isNull() || cacheAt_ != onDevice.topLeft() || cache_.devicePixelRatio() != ratio ||
        cache_.format() != pixels.format()) {
        cache_ = QImage(onDevice.size(), pixels.format());
        cache_.setDevicePixelRatio(ratio);
        cacheAt_ = onDevice.topLeft();
        cached_ = QRegion();
    }
    if (cached_.intersected(painted) == painted) {
        painter.drawImage(QPointF(0, 0), cache_);
        return;
    }
    paintContent(painter);
    // What was drawn now is kept: a label partly covered by a later one is only ever drawn, and
    // needed, where it shows.
    const QRegion fresh = painted.subtracted(cached_);
    const int bytes = pixels.depth() / 8;
    for (const QRect& r : fresh) {
        const QRect from = r.translated(onDevice.topLeft()).intersected(pixels.rect());
        for (int y = from.top(); y <= from.bottom(); ++y)
            std::memcpy(cache_.scanLine(y - onDevice.top()) + (from.left() - onDevice.left()) * bytes,
                        pixels.constScanLine(y) + from.left() * bytes, static_cast<std::size_t>(from.width() * bytes));
    }
    cached_ += fresh;
}

void LabelWidget::mousePressEvent(QMouseEvent* event)
{
    // The press of any button; Qt keeps sending this label the mouse until every button is up.
    if (mouseDown) {
        event->accept();
        runHandler(mouseDown);
    } else {
        event->ignore();
    }
}

void LabelWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (mouseUp) {
        event->accept();
        runHandler(mouseUp);
    } else {
        event->ignore();
    }
}

// --- TextBoxWidget -------------------------------------------------------------------------------

TextBoxWidget::TextBoxWidget(const ControlRow& row, QWidget* parent) : QLineEdit(parent)
{
    place(this, row);
    // QLineEdit keeps 32767 characters by default; a text box here has no limit of its own.
    setMaxLength(std::numeric_limits<int>::max());
    QPalette colours = palette();
    colours.setColor(QPalette::Base, toQColor(row.back));
    colours.setColor(QPalette::Text, toQColor(row.fore));
    setPalette(colours);
    setAlignment(toQt(row.align) | Qt::AlignVCenter);
    setFocusPolicy(Qt::StrongFocus);
}

// --- ButtonWidget --------------------------------------------------------------------------------

namespace {
constexpr int ButtonBevel = 2;
// Leaves two pixels between bevel and caption, where the focus rectangle runs.
constexpr int CaptionMargin = ButtonBevel + 2;
}  // namespace

ButtonWidget::ButtonWidget(const ControlRow& row, QWidget* parent) : QAbstractButton(parent), face_(toQColor(row.back))
{
    place(this, row);
    setText(toQString(row.caption));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    relayout();
    connect(this, &QAbstractButton::clicked, this, [this] { runHandler(clickHandler); });
}

void ButtonWidget::relayout()
{
    laidOutWidth_ = width();
    text_.set(text(), font(), width() - 2 * CaptionMargin, Qt::AlignHCenter);
}

// The resize that a button is shown with is the size it was made with: its caption stays laid out.
void ButtonWidget::resizeEvent(QResizeEvent*)
{
    if (width() != laidOutWidth_)
        relayout();
}

void ButtonWidget::keyPressEvent(QKeyEvent* event)
{
    // Outside a dialog a Qt button ignores Enter; here Enter presses the focused button like Space.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that one is masked out; with Shift, Ctrl or
    // Alt the key goes to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        // Holding Enter down clicks once: the repeats are accepted but do nothing.
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ButtonWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, face_);

    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor darkShadow = palette().color(QPalette::Shadow);
    const QColor midlight = palette().color(QPalette::Midlight);
    const bool sunken = isDown();
    if (sunken) {
        bevel(painter, r, darkShadow, darkShadow);
        bevel(painter, r.adjusted(1, 1, -1, -1), shadow, shadow);
    } else {
        bevel(painter, r, light, darkShadow);
        bevel(painter, r.adjusted(1, 1, -1, -1), midlight, shadow);
    }

    const int shift = sunken ? 1 : 0;
    painter.setClipRect(r.adjusted(ButtonBevel, ButtonBevel, -ButtonBevel, -ButtonBevel));
    painter.setPen(palette().color(QPalette::ButtonText));
    // A caption taller than the button gets a negative offset, so it overhangs equally at top and
    // bottom and the clip keeps it off the bevel.
    text_.draw(painter, QPointF(CaptionMargin + shift, (height() - text_.height()) / 2 + shift));

    if (hasFocus()) {
        painter.setClipping(false);
        QPen dots(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
        painter.setPen(dots);
        // drawRect() draws its right and bottom lines one pixel beyond the rectangle, hence the
        // larger inset there. On a button 100 wide the dots stand in columns 3 and 96, three
        // pixels clear on each side.
        painter.drawRect(r.adjusted(CaptionMargin - 1, CaptionMargin - 1, -CaptionMargin, -CaptionMargin));
    }
}

// --- PictureWidget -------------------------------------------------------------------------------

namespace {

std::uint32_t word32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

std::uint16_t word16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The rows of an uncompressed DIB of 1 to 32 bits a pixel, `rows` of them (an icon's header counts
// its mask's rows too). Qt's image readers would first load the image plug-ins to be found; the
// program's own bitmaps need none of that.
struct DibPixels {
    int width = 0, rows = 0, bits = 0;
    bool topDown = false;
    std::span<const std::uint8_t> palette, pixels;
    std::size_t stride = 0;

    static std::optional<DibPixels> read(std::span<const std::uint8_t> dib, int rows)
    {
        if (dib.size() < 40 || word32(dib, 0) < 40 || word16(dib, 12) != 1 || word32(dib, 16) != 0)
            return std::nullopt;
        DibPixels d;
        d.width = static_cast<std::int32_t>(word32(dib, 4));
        d.bits = word16(dib, 14);
        d.rows = rows;
        d.topDown = static_cast<std::int32_t>(word32(dib, 8)) < 0;
        if (d.width <= 0 || d.width > 1 << 14 || rows <= 0 || rows > 1 << 14)
            return std::nullopt;
        if (d.bits != 1 && d.bits != 4 && d.bits != 8 && d.bits != 24 && d.bits != 32)
            return std::nullopt;
        const std::uint32_t used = word32(dib, 32);
        const std::size_t colours = d.bits <= 8 ? (used ? used : 1u << d.bits) : used;
        if (colours > 256)
            return std::nullopt;
        const std::size_t header = word32(dib, 0);
        d.stride = (static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.bits) + 31) / 32 * 4;
        const std::size_t start = header + 4 * colours;
        if (start + d.stride * static_cast<std::size_t>(rows) > dib.size())
            return std::nullopt;
        d.palette = dib.subspan(header, 4 * colours);
        d.pixels = dib.subspan(start, d.stride * static_cast<std::size_t>(rows));
        return d;
    }

    const std::uint8_t* row(int y) const
    {
        const int stored = topDown ? y : rows - 1 - y;
        return pixels.data() + stride * static_cast<std::size_t>(stored);
    }

    QRgb at(const std::uint8_t* r, int x) const
    {
        switch (bits) {
        case 24:
        case 32: {
            const std::uint8_t* p = r + x * (bits / 8);
            return qRgb(p[2], p[1], p[0]);
        }
        default: {
            const int bit = x * bits;
            const int index = (r[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
            if (static_cast<std::size_t>(index) * 4 + 3 > palette.size())
                return qRgb(0, 0, 0);
            const std::uint8_t* c = palette.data() + 4 * index;
            return qRgb(c[2], c[1], c[0]);
        }
        }
    }
};

QImage readDib(std::span<const std::uint8_t> dib)
{
    const auto header = DibPixels::read(dib, dib.size() >= 40 ? std::abs(static_cast<std::int32_t>(word32(dib, 8))) : 0);
    if (!header)
        return {};
    QImage image(header->width, header->rows, QImage::Format_RGB32);
    for (int y = 0; y < header->rows; ++y) {
        const std::uint8_t* r = header->row(y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < header->width; ++x)
            out[x] = header->at(r, x);
    }
    return image;
}

// One image of an icon file: its colours, then the mask that makes the pixels it marks
// transparent.
QImage readIconImage(std::span<const std::uint8_t> dib)
{
    if (dib.size() < 40)
        return {};
    const int height = std::abs(static_cast<std::int32_t>(word32(dib, 8))) / 2;
    const auto colours = DibPixels::read(dib, height);
    if (!colours || colours->bits == 32)
        return {};
    // The mask, one bit a pixel, follows the colours' rows.
    const std::size_t maskStride = (static_cast<std::size_t>(colours->width) + 31) / 32 * 4;
    const std::size_t maskStart = static_cast<std::size_t>(colours->pixels.data() - dib.data()) + colours->pixels.size();
    if (maskStart + maskStride * static_cast<std::size_t>(height) > dib.size())
        return {};
    const std::uint8_t* const masks = dib.data() + maskStart;
    QImage image(colours->width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* r = colours->row(y);
        const std::uint8_t* mask = masks + maskStride * static_cast<std::size_t>(height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < colours->width; ++x) {
            const bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
            out[x] = transparent ? 0u : colours->at(r, x);
        }
    }
    return image;
}

}  // namespace

QList<QImage> imagesFromIcon(std::span<const std::uint8_t> iconFile)
{
    QList<QImage> images;
    bool readAll = iconFile.size() >= 6 && word16(iconFile, 0) == 0 && word16(iconFile, 2) == 1;
    const int count = readAll ? word16(iconFile, 4) : 0;
    for (int i = 0; i < count && readAll; ++i) {
        const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
        const std::size_t size = entry + 16 <= iconFile.size() ? word32(iconFile, entry + 8) : 0;
        const std::size_t offset = entry + 16 <= iconFile.size() ? word32(iconFile, entry + 12) : 0;
        QImage image;
        if (entry + 16 <= iconFile.size() && offset <= iconFile.size() && size <= iconFile.size() - offset &&
            (size < 1 || iconFile[offset] != 0x89))  // not a PNG
            image = readIconImage(iconFile.subspan(offset, size));
        readAll = !image.isNull();
        images.append(image);
    }
    if (readAll)
        return images;

    // An icon stored in a way not read above (PNG images, alpha channels) goes to Qt's reader.
    images.clear();
    QByteArray bytes(reinterpret_cast<const char*>(iconFile.data()), static_cast<qsizetype>(iconFile.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ICO");
    do {
        const QImage image = reader.read();
        if (!image.isNull())
            images.append(image);
    } while (reader.jumpToNextImage());
    return images;
}

QImage imageFromDib(const Image& image)
{
    QImage result = readDib(image.dib);
    if (result.isNull())
        result = imageFromDibByQt(image);
    if (!result.isNull() && image.width > 0 && image.height > 0 && result.size() != QSize(image.width, image.height))
        result = result.scaled(image.width, image.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return result;
}

// A bitmap compressed or laid out in a way that readDib() does not know goes to Qt's BMP reader.
QImage imageFromDibByQt(const Image& image)
{
    if (image.dib.size() < 40)
        return {};
    // Put the 14-byte file header in front of the DIB so that Qt's BMP reader takes it.
    auto word32 = [&](std::size_t at) { return forms::qt::word32(image.dib, at); };
    const std::uint32_t headerSize = word32(0);
    const std::uint32_t colours = word32(32);
    const std::uint16_t bits = static_cast<std::uint16_t>(image.dib[14] | (image.dib[15] << 8));
    const std::uint32_t tableEntries = colours ? colours : (bits <= 8 ? (1u << bits) : 0u);
    const std::uint32_t offset = 14 + headerSize + 4 * tableEntries;
    const std::uint32_t fileSize = 14 + static_cast<std::uint32_t>(image.dib.size());

    QByteArray file;
    file.reserve(static_cast<qsizetype>(fileSize));
    file.append("BM", 2);
    for (std::uint32_t v : {fileSize, 0u, offset})
        for (int i = 0; i < 4; ++i)
            file.append(static_cast<char>((v >> (8 * i)) & 0xff));
    file.append(reinterpret_cast<const char*>(image.dib.data()), static_cast<qsizetype>(image.dib.size()));

    return QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
}

PictureWidget::PictureWidget(const ControlRow& row, QWidget* parent) : QWidget(parent)
{
    place(this, row);
    // Tab reaches a picture box; a mouse click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (row.picture)
        setImage(row.picture());
}

void PictureWidget::setImage(const Image& image)
{
    source_ = image;
    image_.reset();
    update();
}

const QImage& PictureWidget::drawnImage() const
{
    if (!image_)
        image_ = imageFromDib(source_);
    return *image_;
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    // The sunken 3-D edge: dark grey and black above and left, white and face colour below and right.
    bevel(painter, r, palette().color(QPalette::Dark), palette().color(QPalette::Light));
    bevel(painter, r.adjusted(1, 1, -1, -1), palette().color(QPalette::Shadow), palette().color(QPalette::Button));

    const QRect client = clientRect();
    painter.fillRect(client, palette().color(QPalette::Button));
    painter.setClipRect(client);
    painter.drawImage(client.topLeft(), drawnImage());
}

void PictureWidget::mousePressEvent(QMouseEvent* event)
{
    // Each press overwrites the note, so pressing another button while the left one is held
    // cancels the click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        runHandler(clickHandler);
}

// --- Accessibility ---------------------------------------------------------------------------------

namespace {

// A label as a toolkit's own label shows itself to screen readers: static text whose name is the
// caption exactly as it is drawn, every space kept.
class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(LabelWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const LabelWidget*>(widget())->caption();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* accessibleLabel(const QString&, QObject* object)
{
    if (auto* label = qobject_cast<LabelWidget*>(object))
        return new LabelAccessible(label);
    return nullptr;
}

}  // namespace

void publishLabelsToAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleLabel);
        return true;
    }();
    (void)installed;
}

}  // namespace forms::qt
