#include "forms/qt/widgets.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <limits>

namespace forms::qt {

QColor toQColor(Colour colour) { return QColor(colour.r, colour.g, colour.b); }

Colour fromQColor(const QColor& colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

QFont toQFont(const Font& font)
{
    // "MS Sans Serif" and "Arial" both stand for Liberation Sans, which has Arial's metrics, so the
    // texts break into lines where they were laid out to break.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(font.pixelSize());
    f.setBold(font.bold());
    f.setItalic(font.italic());
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QString toQString(std::u16string_view text)
{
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

    unusedAscent_ = 0;
    if (layout_.lineCount() > 0 && !text.trimmed().isEmpty()) {
        const QRectF ink = QFontMetricsF(font).tightBoundingRect(line(0));
        unusedAscent_ = std::max<qreal>(0, layout_.lineAt(0).ascent() + ink.top());
    }
}

QString WrappedText::line(int i) const
{
    const QTextLine l = layout_.lineAt(i);
    return layout_.text().mid(l.textStart(), l.textLength());
}

QRectF WrappedText::inkBounds() const
{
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
    caption_ = caption;
    relayout();
    update();
}

void LabelWidget::setBackColor(const QColor& colour)
{
    back_ = colour;
    update();
}

void LabelWidget::relayout() { text_.set(caption_, font(), width(), align_); }

qreal LabelWidget::lift() const
{
    // Moved up by the overflow and half of what room is left, the ink stands clear of both edges.
    const qreal overflow = text_.height() - height();
    const qreal room = text_.unusedAscent();
    return overflow > 0 ? std::min(room, overflow + std::max<qreal>(0, room - overflow) / 2) : 0;
}

qreal LabelWidget::nudge() const
{
    // A wide capital in a narrow label, such as Щ with its tail, moves left by the fraction of a
    // pixel that its ink sticks out at the right, as far as its left side allows.
    const QRectF ink = text_.inkBounds();
    return ink.right() > width() ? std::max(width() - ink.right(), -ink.left()) : 0;
}

bool LabelWidget::captionFits() const
{
    const QRectF ink = text_.inkBounds().translated(nudge(), 0);
    return text_.height() - lift() <= height() + 0.01 && ink.left() >= -0.01 && ink.right() <= width() + 0.01;
}

void LabelWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), back_);
    painter.setClipRect(rect());
    painter.setPen(fore_);
    text_.draw(painter, QPointF(nudge(), -lift()));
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
constexpr int CaptionMargin = ButtonBevel + 2;
}  // namespace

ButtonWidget::ButtonWidget(const ControlRow& row, QWidget* parent) : QAbstractButton(parent), face_(toQColor(row.back))
{
    place(this, row);
    setText(toQString(row.caption));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    text_.set(text(), font(), width() - 2 * CaptionMargin, Qt::AlignHCenter);
    connect(this, &QAbstractButton::clicked, this, [this] { runHandler(clickHandler); });
}

void ButtonWidget::resizeEvent(QResizeEvent*) { text_.set(text(), font(), width() - 2 * CaptionMargin, Qt::AlignHCenter); }

void ButtonWidget::keyPressEvent(QKeyEvent* event)
{
    // Outside a dialog a Qt button ignores Enter; here Enter presses the focused button like Space.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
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
    text_.draw(painter, QPointF(CaptionMargin + shift, (height() - text_.height()) / 2 + shift));

    if (hasFocus()) {
        painter.setClipping(false);
        QPen dots(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
        painter.setPen(dots);
        painter.drawRect(r.adjusted(CaptionMargin - 1, CaptionMargin - 1, -CaptionMargin, -CaptionMargin));
    }
}

// --- PictureWidget -------------------------------------------------------------------------------

QImage imageFromDib(const Image& image)
{
    if (image.dib.size() < 40)
        return {};
    // Put the 14-byte file header in front of the DIB so that Qt's BMP reader takes it.
    auto word32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, image.dib.data() + at, 4);
        return v;
    };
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

    QImage result = QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
    if (!result.isNull() && image.width > 0 && image.height > 0 && result.size() != QSize(image.width, image.height))
        result = result.scaled(image.width, image.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return result;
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
    image_ = imageFromDib(image);
    update();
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
    painter.drawImage(client.topLeft(), image_);
}

void PictureWidget::mousePressEvent(QMouseEvent* event)
{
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

}  // namespace forms::qt
