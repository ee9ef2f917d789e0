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
    // Where the glyphs' ink of all lines lies, from the text's top-left corner.
    QRectF inkBounds() const;
    // How far the first line can move up before the ink of its tallest glyph would be cut.
    qreal unusedAscent() const { return unusedAscent_; }
    void draw(QPainter& painter, QPointF topLeft) const;

private:
    QTextLayout layout_;
    qreal height_ = 0;
    qreal unusedAscent_ = 0;
};

class LabelWidget : public QWidget {
    Q_OBJECT
public:
    LabelWidget(const ControlRow& row, QWidget* parent);
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setBackColor(const QColor& colour);
    QColor backColor() const { return back_; }
    QColor foreColor() const { return fore_; }
    // True when the whole caption shows: nothing cut at the bottom and no word split.
    bool captionFits() const;
    const WrappedText& text() const { return text_; }

    Handler mouseDown, mouseUp;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void relayout();
    // A heading whose line is a few pixels taller than its label moves up into the room its
    // font keeps above the capitals, so that the descenders are not cut.
    qreal lift() const;
    qreal nudge() const;

    QString caption_;
    QColor fore_, back_;
    Qt::Alignment align_;
    WrappedText text_;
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
    QColor face_;
    WrappedText text_;
};

class PictureWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int Border = 2;
    PictureWidget(const ControlRow& row, QWidget* parent);
    void setImage(const Image& image);
    Handler clickHandler;
    // The picture at the size it is drawn, before the client area clips it.
    const QImage& drawnImage() const { return image_; }
    QRect clientRect() const { return rect().adjusted(Border, Border, -Border, -Border); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
    bool pressed_ = false;
};

// Reads a DIB (info header and pixels) into an image at its drawn size.
QImage imageFromDib(const Image& image);

}  // namespace forms::qt
