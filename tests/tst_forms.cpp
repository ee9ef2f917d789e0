// The forms layer on Qt: what labels, text boxes, buttons, picture boxes and screens do, on a small
// screen of their own.
#include "tests/testing.h"

#include <QClipboard>
#include <QLineEdit>
#include <QWindow>

#include <vector>

using namespace testing;
using forms::qt::ButtonWidget;
using forms::qt::LabelWidget;
using forms::qt::PictureWidget;

namespace {

// A 24-bit DIB of the given size: red left half, green right half, one white pixel at the top left
// and one black at the bottom right, so that any shift, flip or scaling shows.
std::vector<std::uint8_t> makeDib(int width, int height)
{
    // Rows of a DIB are padded to a multiple of four bytes. A width of 60 gives 180 bytes, which
    // needs no padding; a width of 5 would give 15, rounded up to 16.
    const int stride = ((width * 3 + 3) / 4) * 4;
    // The 40 bytes are the BITMAPINFOHEADER. Starting from zeros leaves the compression field at
    // 0, meaning plain RGB, along with the other fields not set below.
    std::vector<std::uint8_t> dib(40 + static_cast<std::size_t>(stride * height), 0);
    // Writes the value lowest byte first, the byte order of the header, whatever the byte order of
    // the machine.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            dib[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, static_cast<std::uint32_t>(width));
    // A positive height means that the rows are stored from the bottom up, which the offset
    // computed below has to match.
    put32(8, static_cast<std::uint32_t>(height));
    // One plane, then 24 bits per pixel. Both are 16-bit fields whose high byte is already zero.
    dib[12] = 1;
    dib[14] = 24;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            QColor c = x < width / 2 ? QColor(255, 0, 0) : QColor(0, 255, 0);
            // The two corner pixels override the half they lie in, white over red and black over
            // green.
            if (x == 0 && y == 0)
                c = Qt::white;
            if (x == width - 1 && y == height - 1)
                c = Qt::black;
            // The top row of the picture is stored last. For 60 x 50, the pixel at (0, 0) starts
            // at 40 + 180 * 49 = 8860 and the one at (0, 49) at 40.
            const std::size_t at = 40 + static_cast<std::size_t>(stride * (height - 1 - y) + 3 * x);
            // A 24-bit DIB stores blue, green, red in that order. Swapping them would turn the red
            // half blue.
            dib[at] = static_cast<std::uint8_t>(c.blue());
            dib[at + 1] = static_cast<std::uint8_t>(c.green());
            dib[at + 2] = static_cast<std::uint8_t>(c.red());
        }
    }
    return dib;
}

// Built at the first call and kept until the program ends, so the reference stays valid for any
// image that refers to these bytes.
const std::vector<std::uint8_t>& bigDib()
{
    static const std::vector<std::uint8_t> dib = makeDib(60, 50);
    return dib;
}
const std::vector<std::uint8_t>& smallDib()
{
    static const std::vector<std::uint8_t> dib = makeDib(20, 10);
    return dib;
}
// A size of 0 by 0 means the picture's own size: the drawing test expects 60 x 50 here.
forms::Image bigPicture() { return {bigDib(), 0, 0}; }
forms::Image smallPicture() { return {smallDib(), 0, 0}; }
// The same 60 x 50 picture drawn at half its width and height.
forms::Image shrunkPicture() { return {bigDib(), 30, 25}; }

using namespace forms;

// Boxes 40 x 30 pixels inside their borders; the text box comes first on the screen but second in
// the tab order.
constexpr ControlRow controls[] = {
    {"Text1", Kind::TextBox, 60, 60, 3000, 375, 5, {}, msSansSerif(13.5), Colour{0, 0, 192}},
    {"Command1", Kind::CommandButton, 60, 600, 1815, 735, 2, u"Игра окончена", msSansSerif(13.5)},
    {"Label1", Kind::Label, 3300, 60, 1500, 1500, NoTab, u"один два три четыре пять шесть", msSansSerif(13.5), Yellow, Blue, Align::Left},
    {"Label2", Kind::Label, 3300, 1800, 1500, 1500, NoTab, u"один два три четыре пять шесть", msSansSerif(13.5), Yellow, Blue, Align::Centre},
    {"Label3", Kind::Label, 3300, 3540, 1500, 1500, NoTab, u"один два три четыре пять шесть", msSansSerif(13.5), Yellow, Blue, Align::Right},
    {"Label4", Kind::Label, 5000, 60, 1500, 375, NoTab, u"один два три четыре пять шесть", msSansSerif(13.5), Yellow, Blue},
    {"Label5", Kind::Label, 5000, 600, 6135, 495, NoTab, u"Правила игры:", msSansSerif(24), Yellow, Blue},
    {"Label6", Kind::Label, 5000, 1200, 600, 615, NoTab, u"А", msSansSerif(18), Colour{0, 0, 128}, Yellow},
    {"Label7", Kind::Label, 5700, 1200, 600, 615, NoTab, u"Б", msSansSerif(18), Colour{0, 0, 128}, Yellow},
    pictureBox("Picture1", 60, 2000, 660, 510, 7, bigPicture),
    pictureBox("Picture2", 900, 2000, 660, 510, 8, smallPicture),
    pictureBox("Picture3", 1740, 2000, 660, 510, 9, shrunkPicture),
};

// Sizes are in twips, 15 to a pixel: 13875 x 8430 gives the 925 x 562 pixels checked in
// screensKeepTheirPlaceAndFocus().
constexpr ScreenTable sample{"Sample", u"Проба", 13875, 8430, controls};

// The colour of the system's button face, which shows where a picture does not reach.
QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }

}  // namespace

// Qt Test calls init() and cleanup() around each test function and each row of its table.
// Captions, typed text and handlers set by one row are therefore gone before the next.
class TestForms : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void labelsShowPlainTextExactly_data();
    void labelsShowPlainTextExactly();
    void labelsWrapAtWordsAndAlign_data();
    void labelsWrapAtWordsAndAlign();
    void labelsCutWhatDoesNotFit();
    void headingKeepsItsDescenders();
    void labelsNeverTakeTheFocus();
    void textBoxesKeepOddInputExactly_data();
    void textBoxesKeepOddInputExactly();
    void textBoxesTakeTypedRussian();
    void buttonsHaveAFlatFaceAndWrapTheirCaption();
    void onlySpaceAndEnterPressAFocusedButton_data();
    void onlySpaceAndEnterPressAFocusedButton();
    void picturesAreDrawnUnscaledAndClipped_data();
    void picturesAreDrawnUnscaledAndClipped();
    void picturesAreClickedByTheLeftButtonOnly();
    void labelsKeepTheMouseWhileAButtonIsHeld_data();
    void labelsKeepTheMouseWhileAButtonIsHeld();
    void screensKeepTheirPlaceAndFocus();
    void aMinimisedScreenComesBack();

private:
    std::unique_ptr<forms::Screen> screen_;
    // Looks the window up by the name in the sample table, so it gives a usable result only
    // between init() and cleanup().
    QWidget* window() { return testing::screen("Sample"); }
};

void TestForms::init()
{
    screen_ = forms::createScreen(sample);
    screen_->show();
    // The tests go on to grab pixels, read the focus and send mouse events to the native window,
    // which needs a window that is really on show. If this fails, Qt Test skips the test function.
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

// Destroys the screen, so that the next init() does not make a second window of the same name for
// the lookups to confuse with this one.
void TestForms::cleanup() { screen_.reset(); }

void TestForms::labelsShowPlainTextExactly_data()
{
    QTest::addColumn<QString>("text");
    // Spaces at the front, doubled in the middle and at the end, where trimming or collapsing
    // would show.
    QTest::newRow("spaces") << "    четыре  и  две   ";
    // Text that a widget guessing at rich text would draw as markup, losing the tags and turning
    // the entity into a plain ampersand.
    QTest::newRow("markup") << "<b>не жирно</b> &amp; <br>";
    QTest::newRow("quotes") << "кнопка \"Расшифровать\"";
}

void TestForms::labelsShowPlainTextExactly()
{
    QFETCH(QString, text);
    screen_->label("Label5").setCaption(text.toStdU16String());
    QCOMPARE(QString::fromStdU16String(screen_->label("Label5").caption()), text);
    // What is laid out and drawn is the text itself, character for character.
    auto* label = control<LabelWidget>("Sample", "Label5");
    // The lines are joined with nothing between them, so a space dropped at a line break would
    // make the result shorter than the text.
    QString laidOut;
    for (int i = 0; i < label->text().lineCount(); ++i)
        laidOut += label->text().line(i);
    QCOMPARE(laidOut, text);
}

void TestForms::labelsWrapAtWordsAndAlign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("align");  // -1 left, 0 centre, 1 right
    QTest::newRow("left") << "Label1" << -1;
    QTest::newRow("centre") << "Label2" << 0;
    QTest::newRow("right") << "Label3" << 1;
}

void TestForms::labelsWrapAtWordsAndAlign()
{
    QFETCH(QString, name);
    QFETCH(int, align);
    auto* label = control<LabelWidget>("Sample", qPrintable(name));
    // The label is 1500 twips, 100 pixels, wide. The caption has to wrap there, or the checks on
    // line breaks would have nothing to look at.
    QVERIFY(label->text().lineCount() > 1);
    // The space at which a line breaks stays at its end. The last line is left out because no
    // break follows it.
    for (int i = 0; i + 1 < label->text().lineCount(); ++i)
        QVERIFY2(label->text().line(i).endsWith(' '), "a line broke inside a word");
    QVERIFY(label->captionFits());

    // The first line's ink: where it starts and ends across the label's width.
    const QImage image = label->grab().toImage();
    // Starting values for a search: if no ink is found, last stays at -1 and the check after the
    // loops fails before any gap is computed.
    int first = image.width(), last = -1;
    // The font is 18 pixels high, so the top 20 rows hold the first line and little of the second.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).blue() < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    QVERIFY(last >= 0);
    // Both gaps count empty columns. In a 100-pixel label whose last ink is in column 98, the
    // right gap is 1.
    const int leftGap = first, rightGap = image.width() - 1 - last;
    if (align < 0)
        QVERIFY2(leftGap <= 2, qPrintable(QString::number(leftGap)));
    else if (align > 0)
        QVERIFY2(rightGap <= 2, qPrintable(QString::number(rightGap)));
    else
        QVERIFY2(std::abs(leftGap - rightGap) <= 2, qPrintable(QString("%1 %2").arg(leftGap).arg(rightGap)));
    // Lines start at the top edge.
    QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() - 1)), QColor(0, 0, 255));
}

void TestForms::labelsCutWhatDoesNotFit()
{
    // The same words and width as Label1 but 25 pixels high, where Label1 has 100. The lines after
    // the first have no room.
    auto* label = control<LabelWidget>("Sample", "Label4");
    QVERIFY(label->text().lineCount() > 1);
    QVERIFY(!label->captionFits());
    // The label keeps the height from its row, 375 / 15 = 25, and does not grow to hold the
    // caption.
    QCOMPARE(label->height(), 25);
}

void TestForms::headingKeepsItsDescenders()
{
    // A 32-pixel heading in a 33-pixel label: the line is taller than the label, but its ink is not.
    auto* label = control<LabelWidget>("Sample", "Label5");
    QVERIFY(label->text().height() > label->height());
    QVERIFY(label->captionFits());
    const QImage image = label->grab().toImage();
    // The label covers rows 0 to 32. If neither of those two rows has ink, the letters, descenders
    // included, end inside it.
    bool inkOnBottomRow = false, inkOnTopRow = false;
    for (int x = 0; x < image.width(); ++x) {
        inkOnTopRow = inkOnTopRow || QColor(image.pixel(x, 0)).blue() < 128;
        inkOnBottomRow = inkOnBottomRow || QColor(image.pixel(x, image.height() - 1)).blue() < 128;
    }
    QVERIFY2(!inkOnTopRow && !inkOnBottomRow, "the heading's ink touches an edge of its label");
}

void TestForms::labelsNeverTakeTheFocus()
{
    QWidget* focused = QApplication::focusWidget();
    // Without a focus widget to begin with, the last comparison would be null against null and
    // prove nothing.
    QVERIFY(focused);
    auto* label = control<LabelWidget>("Sample", "Label1");
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), focused);
}

void TestForms::textBoxesKeepOddInputExactly_data()
{
    QTest::addColumn<QString>("text");
    // The zero character at both ends shows a conversion that stops at the first zero, which would
    // return an empty text.
    QTest::newRow("nul") << QString(QChar(0)) + "14" + QChar(0);
    // A high surrogate with no low one after it and a low one with no high one before it. They
    // survive only if the text stays in UTF-16, since UTF-8 has no valid form for them.
    QTest::newRow("lone surrogates") << QString(QChar(0xD800)) + "а" + QChar(0xDC00);
    QTest::newRow("right-to-left marks") << QString(QChar(0x200F)) + "ум" + QChar(0x202E) + " в";
    // QLineEdit holds 32767 characters by default, so this row passes only if the box has a higher
    // limit.
    QTest::newRow("100000 characters") << QString(100000, QChar(0x0436));
}

void TestForms::textBoxesKeepOddInputExactly()
{
    QFETCH(QString, text);
    auto* box = control<QLineEdit>("Sample", "Text1");
    box->setText(text);
    // The first half sets the text directly; the second brings the same text in by pasting, which
    // is a different way into the box.
    QCOMPARE(QString::fromStdU16String(screen_->textBox("Text1").text()), text);
    box->clear();
    QGuiApplication::clipboard()->setText(text);
    box->paste();
    // The pasted text is compared with what the clipboard gives back and not with the original, so
    // a change made by the clipboard itself does not count against the box. The lengths go first
    // because they show a cut-off text at once.
    QCOMPARE(box->text().size(), QGuiApplication::clipboard()->text().size());
    QCOMPARE(screen_->textBox("Text1").text(), QGuiApplication::clipboard()->text().toStdU16String());
}

void TestForms::textBoxesTakeTypedRussian()
{
    auto* box = control<QLineEdit>("Sample", "Text1");
    box->setFocus();
    type(box, "ум в порядок");
    QCOMPARE(screen_->textBox("Text1").text(), std::u16string(u"ум в порядок"));
    // The sample row for Text1 gives a text colour but no background, so yellow here is the
    // default. The blue below is the colour named in the row.
    QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 255, 0));
    QCOMPARE(box->palette().color(QPalette::Text), QColor(0, 0, 192));
}

void TestForms::buttonsHaveAFlatFaceAndWrapTheirCaption()
{
    auto* button = control<ButtonWidget>("Sample", "Command1");
    // 1815 / 15 = 121 and 735 / 15 = 49.
    QCOMPARE(button->size(), QSize(121, 49));
    // "Игра окончена" is wider than the face: it breaks between its words and is centred.
    QCOMPARE(button->captionText().lineCount(), 2);
    // The space at the break stays with the first line, as it does in the labels.
    QCOMPARE(button->captionText().line(0), QString("Игра "));
    // Both lines must fit in 49 - 4 = 45 pixels, which leaves room for the button's edge.
    QVERIFY(button->captionText().height() <= button->height() - 4);
    const QImage face = button->grab().toImage();
    // Two points clear of the centred caption, one near the top left corner and one at (117, 24)
    // near the right edge. Plain yellow at both shows a face without shading.
    QCOMPARE(QColor(face.pixel(3, 3)), QColor(255, 255, 0));
    QCOMPARE(QColor(face.pixel(face.width() - 4, face.height() / 2)), QColor(255, 255, 0));
}

void TestForms::onlySpaceAndEnterPressAFocusedButton_data()
{
    QTest::addColumn<int>("key");
    // How often the handler must have run after the key: once or not at all.
    QTest::addColumn<int>("clicks");
    QTest::newRow("space") << int(Qt::Key_Space) << 1;
    QTest::newRow("return") << int(Qt::Key_Return) << 1;
    QTest::newRow("enter") << int(Qt::Key_Enter) << 1;
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0;
    QTest::newRow("letter") << int(Qt::Key_A) << 0;
    QTest::newRow("down arrow") << int(Qt::Key_Down) << 0;
}

void TestForms::onlySpaceAndEnterPressAFocusedButton()
{
    QFETCH(int, key);
    QFETCH(int, clicks);
    int count = 0;
    // Counting, and not just setting a flag, also catches a handler that runs on both the press
    // and the release of the key.
    screen_->button("Command1").onClick([&count] { ++count; });
    auto* button = control<ButtonWidget>("Sample", "Command1");
    QCOMPARE(QApplication::focusWidget(), button);  // the first of the tab order
    QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(count, clicks);
    // A mouse click gives the button the focus before its Click runs.
    auto* box = control<QLineEdit>("Sample", "Text1");
    // The focus is taken off the button first. Otherwise it would still be there from the first
    // half, and the click would prove nothing.
    box->setFocus();
    // Stays null if the handler does not run, so a lost click fails the comparison as well.
    QWidget* focusAtClick = nullptr;
    screen_->button("Command1").onClick([&focusAtClick] { focusAtClick = QApplication::focusWidget(); });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(focusAtClick, button);
}

void TestForms::picturesAreDrawnUnscaledAndClipped_data()
{
    QTest::addColumn<QString>("name");
    // The size the picture has after any scaling but before it is cut to the box.
    QTest::addColumn<QSize>("drawn");
    QTest::newRow("larger than the box") << "Picture1" << QSize(60, 50);
    QTest::newRow("smaller than the box") << "Picture2" << QSize(20, 10);
    QTest::newRow("drawn at another size") << "Picture3" << QSize(30, 25);
}

void TestForms::picturesAreDrawnUnscaledAndClipped()
{
    QFETCH(QString, name);
    QFETCH(QSize, drawn);
    auto* box = control<PictureWidget>("Sample", qPrintable(name));
    // 660 / 15 = 44 and 510 / 15 = 34. A border of 2 pixels on each side leaves 40 x 30 for the
    // picture.
    QCOMPARE(box->size(), QSize(44, 34));
    QCOMPARE(box->clientRect(), QRect(2, 2, 40, 30));
    QCOMPARE(box->drawnImage().size(), drawn);
    // Tab can reach the box but a click does not give it the focus.
    QCOMPARE(box->focusPolicy(), Qt::TabFocus);

    // Both images go to the same pixel format, so that a difference found below is one of colour
    // and not of storage.
    const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = box->drawnImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            // For the 20 x 10 picture, (19, 9) must be the picture's black corner and (20, 9)
            // already the button face. The 60 x 50 picture covers the whole client area and its
            // far corner is cut off.
            const QColor expected = x < drawn.width() && y < drawn.height() ? QColor(picture.pixel(x, y)) : buttonFace();
            // The loop counts from the corner of the client area, which lies 2 pixels inside the
            // grabbed box.
            QCOMPARE(QColor(shown.pixel(x + 2, y + 2)), expected);
        }
    }
    // An unscaled picture's top-left pixel sits at the client area's top-left corner.
    if (name != "Picture3")
        QCOMPARE(QColor(shown.pixel(2, 2)), QColor(Qt::white));
}

void TestForms::picturesAreClickedByTheLeftButtonOnly()
{
    int clicks = 0;
    screen_->picture("Picture2").onClick([&clicks] { ++clicks; });
    auto* box = control<PictureWidget>("Sample", "Picture2");
    QTest::mouseClick(box, Qt::RightButton);
    QTest::mouseClick(box, Qt::MiddleButton);
    // Checked before the left click, so that a count of 1 below can come from that click alone.
    QCOMPARE(clicks, 0);
    // A click where the picture does not reach is a click on the box all the same.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(40, 30));
    QCOMPARE(clicks, 1);
    screen_->picture("Picture2").setVisible(false);
    QVERIFY(!screen_->picture("Picture2").isVisible());
}

void TestForms::labelsKeepTheMouseWhileAButtonIsHeld_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("left") << int(Qt::LeftButton) << int(Qt::NoModifier);
    QTest::newRow("right with shift") << int(Qt::RightButton) << int(Qt::ShiftModifier);
    QTest::newRow("middle with control") << int(Qt::MiddleButton) << int(Qt::ControlModifier);
}

void TestForms::labelsKeepTheMouseWhileAButtonIsHeld()
{
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QStringList events;
    screen_->label("Label6").onMouseDown([&] { events << "down А"; });
    screen_->label("Label6").onMouseUp([&] { events << "up А"; });
    screen_->label("Label7").onMouseDown([&] { events << "down Б"; });
    screen_->label("Label7").onMouseUp([&] { events << "up Б"; });
    // The events go to the native window and not to a label, so that Qt chooses the receiver. Sent
    // straight to Label7, the release would bypass the very rule under test.
    QWindow* win = window()->windowHandle();
    // Gives a control's middle in the coordinates of the window, which is what the events sent to
    // the native window expect.
    auto centre = [](const char* name) {
        QWidget* w = control("Sample", name);
        return w->mapTo(w->window(), w->rect().center());
    };
    const auto b = Qt::MouseButton(button);
    const auto m = Qt::KeyboardModifiers(modifiers);
    // Pressed on А, released over Б: both events go to А.
    QTest::mousePress(win, b, m, centre("Label6"));
    QTest::mouseRelease(win, b, m, centre("Label7"));
    QCOMPARE(events, QStringList({"down А", "up А"}));
    // The second half must start from an empty list, or the events of the first would be counted
    // again.
    events.clear();
    // Pressed on the background, released over А: no label hears of it.
    QTest::mousePress(win, b, m, QPoint(5, 500));
    QTest::mouseRelease(win, b, m, centre("Label6"));
    QCOMPARE(events, QStringList());
}

void TestForms::screensKeepTheirPlaceAndFocus()
{
    QWidget* w = window();
    QCOMPARE(w->windowTitle(), QString("Проба"));
    QCOMPARE(w->size(), QSize(925, 562));
    // The first of the tab order has the focus at the first showing, not the first widget made.
    QCOMPARE(QApplication::focusWidget(), control("Sample", "Command1"));
    // Text1 is not the first of the tab order, so a screen that merely started over at Command1
    // when shown again would be noticed.
    control("Sample", "Text1")->setFocus();
    w->move(40, 30);
    // Read back from the window and not assumed to be (40, 30), since the platform may adjust a
    // requested place.
    const QPoint place = w->pos();
    screen_->hide();
    QVERIFY(!screen_->isVisible());
    screen_->show();
    // Offscreen, a window shown again that was the last one active is not activated anew.
    QApplication::setActiveWindow(w);
    QCOMPARE(w->pos(), place);
    QCOMPARE(QApplication::focusWidget(), control("Sample", "Text1"));
}

void TestForms::aMinimisedScreenComesBack()
{
    QWidget* w = window();
    w->showMinimized();
    // The window is restored by a later event, so the state is polled until the minimised flag is
    // gone or the wait runs out.
    QTRY_VERIFY(!(w->windowState() & Qt::WindowMinimized));
    QVERIFY(w->isVisible());
}

ORVALINY_TEST_MAIN(TestForms)
#include "tst_forms.moc"
