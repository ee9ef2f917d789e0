// The Qt widgets behind the forms interface. Each carries its control's name as its objectName, by
// which the test driver finds it.
#pragma once

#include "forms/forms.h"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QTextLayout>
#include <QWidget>

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace forms::qt {

// Runs one of the game's handlers for the toolkit: not at all once the program has ended, and
// with any error it throws caught here, reported in a message box, and turned into the end of
// the program with exit code 1.
void runHandler(const Handler& handler);
// The exit code of a program that has ended and whose run() has not returned yet.
std::optional<int> programEnded();

QColor toQColor(Colour colour);
Colour fromQColor(const QColor& colour);
QFont toQFont(const Font& font);
QString toQString(std::u16string_view text);
std::u16string fromQString(const QString& text);

// Plain text broken at word boundaries within a width, each line aligned, drawn from the top.
// Shared by labels and button captions so that what is measured is what is drawn.
class WrappedText {
public:
    void set(const QString& text, const QFont& font, int width, Qt::Alignment horizontal);
    qreal height() const { return height_; }
    int lineCount() const { return layout_.lineCount(); }
    QString line(int i) const;
    // Where the glyphs' ink of all lines lies, from the text's top-left corner. Measuring ink
    // means rasterising glyph outlines, so it is done once, when first asked for.
    QRectF inkBounds() const;
    // True when every line keeps more than a line's height from both sides of `width`: no glyph
    // of this font reaches that far beyond its advance, so the ink is inside without measuring it.
    bool inkSurelyWithin(qreal width) const;
    // How far the first line can move up before the ink of its tallest glyph would be cut.
    qreal unusedAscent() const;
    void draw(QPainter& painter, QPointF topLeft) const;

private:
    QTextLayout layout_;
    qreal height_ = 0;
    mutable std::optional<qreal> unusedAscent_;
    mutable std::optional<QRectF> ink_;
};

// A label draws its text once and then copies it from an image of the pixels it drew, made again
// only after its caption, colours, size or pixel ratio change: large glyphs are rasterised once,
// and painting lays nothing out.
class LabelWidget : public QWidget {
    Q_OBJECT
public:
    LabelWidget(const ControlRow& row, QWidget* parent);
    // A caption that differs from the one shown is drawn anew and announced to assistive
    // technology, as a toolkit's label announces it.
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setBackColor(const QColor& colour);
    QColor backColor() const { return back_; }
    QColor foreColor() const { return fore_; }
    // True when the whole caption shows: nothing cut at the bottom and no word split.
    bool captionFits() const;
    const WrappedText& text() const { return text_; }
    // The label's pixels as it last drew them on the device, at the device's pixel ratio; null
    // before it is first painted and after a change.
    const QImage& cachedImage() const { return cache_; }
    // Paints the label straight onto `painter`'s device, without the image: what a paint does
    // where the image would not land on whole device pixels.
    void paintUncached(QPainter& painter) const { paintContent(painter); }
    // Qt rasterises glyphs from 64 device pixels up from their outlines at every paint, and takes
    // smaller ones from its glyph cache.
    bool drawsOutlines() const;
    // Gives up the drawn image, which the next paint makes again.
    void releaseCache()
    {
        cache_ = QImage();
        cached_ = QRegion();
    }

    Handler mouseDown, mouseUp;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void relayout();
    void paintContent(QPainter& painter) const;
    // A heading whose line is a few pixels taller than its label moves up into the room its
    // font keeps above the capitals, so that the descenders are not cut.
    qreal lift() const;
    qreal nudge() const;

    QString caption_;
    QColor fore_, back_;
    Qt::Alignment align_;
    WrappedText text_;
    qreal lift_ = 0, nudge_ = 0;
    // What the text was last laid out for.
    QString laidOutCaption_;
    QFont laidOutFont_;
    QSize laidOutSize_{-1, -1};
    // The label's device pixels, where on the device they were drawn, and which of them hold
    // what was drawn.
    QImage cache_;
    QPoint cacheAt_;
    QRegion cached_;
};

class TextBoxWidget : public QLineEdit {
    Q_OBJECT
public:
    TextBoxWidget(const ControlRow& row, QWidget* parent);
};

class ButtonWidget : public QAbstractButton {
    Q_OBJECT
public:
    ButtonWidget(const ControlRow& row, QWidget* parent);
    Handler clickHandler;
    QColor faceColour() const { return face_; }
    const WrappedText& captionText() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void relayout();

    QColor face_;
    WrappedText text_;
    int laidOutWidth_ = -1;
};

// The picture is read from its bitmap when it is first drawn or asked for: a box that stays
// hidden never reads it.
class PictureWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int Border = 2;
    PictureWidget(const ControlRow& row, QWidget* parent);
    void setImage(const Image& image);
    Handler clickHandler;
    // The picture at the size it is drawn, before the client area clips it.
    const QImage& drawnImage() const;
    QRect clientRect() const { return rect().adjusted(Border, Border, -Border, -Border); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Image source_;
    mutable std::optional<QImage> image_;
    bool pressed_ = false;
};

// Reads a DIB (info header and pixels) into an image at its drawn size.
QImage imageFromDib(const Image& image);
// The same through Qt's BMP reader, which knows every kind of bitmap.
QImage imageFromDibByQt(const Image& image);
// The images of an icon file, in the order the file holds them; entries that cannot be read are
// left out.
QList<QImage> imagesFromIcon(std::span<const std::uint8_t> iconFile);
// Makes assistive technology see every label as static text named by its caption.
void publishLabelsToAccessibility();

}  // namespace forms::qt
