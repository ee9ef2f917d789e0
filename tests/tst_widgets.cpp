// How the Qt widgets lay out the texts of labels and button captions: what only Qt's own text
// layout shows, line by line. What a pupil sees of it is tested through the driver.
#include "forms/qt/widgets.h"

#include <QApplication>
#include <QTest>

#include <memory>

using forms::qt::ButtonWidget;
using forms::qt::LabelWidget;

namespace {

using namespace forms;

constexpr std::u16string_view sixWords = u"один два три четыре пять шесть";

constexpr ControlRow controls[] = {
    {"Label1", Kind::Label, 3300, 60, 1500, 1800, NoTab, sixWords, msSansSerif(13.5), Yellow, Blue, Align::Left},
    {"Label2", Kind::Label, 3300, 1950, 1500, 1800, NoTab, sixWords, msSansSerif(13.5), Yellow, Blue, Align::Centre},
    {"Label3", Kind::Label, 3300, 3840, 1500, 1800, NoTab, sixWords, msSansSerif(13.5), Yellow, Blue, Align::Right},
    {"Label5", Kind::Label, 5000, 600, 6135, 495, NoTab, u"Правила игры:", msSansSerif(24), Yellow, Blue},
    {"Plain", Kind::Label, 5000, 4500, 8700, 375, NoTab, {}, msSansSerif(13.5), Yellow, Blue, Align::Left},
    {"Command1", Kind::CommandButton, 60, 600, 1815, 735, 2, u"Игра окончена", msSansSerif(13.5)},
};

constexpr ScreenTable widgets{"Widgets", u"Проба", 13875, 8430, controls};

template <class T>
T* control(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Widgets"))
            return w->findChild<T*>(QLatin1String(name));
    return nullptr;
}

}  // namespace

class TestWidgets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void labelsLayOutTheTextItself_data();
    void labelsLayOutTheTextItself();
    void labelsBreakLinesAfterASpace_data();
    void labelsBreakLinesAfterASpace();
    void aHeadingsLineIsTallerThanItsLabel();
    void aButtonCaptionBreaksBetweenItsWords();

private:
    std::unique_ptr<forms::Screen> screen_;
};

void TestWidgets::initTestCase()
{
    screen_ = forms::createScreen(widgets);
    screen_->show();
    QVERIFY(QTest::qWaitForWindowExposed(control<LabelWidget>("Label1")->window()));
}

void TestWidgets::cleanupTestCase() { screen_.reset(); }

void TestWidgets::labelsLayOutTheTextItself_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("spaces") << "    четыре  и  две   ";
    QTest::newRow("markup") << "<b>не жирно</b> &amp; <br>";
    QTest::newRow("ampersands") << "Ш&Щ && Ж&";
    QTest::newRow("quotes") << "кнопка \"Расшифровать\"";
}

void TestWidgets::labelsLayOutTheTextItself()
{
    QFETCH(QString, text);
    screen_->label("Plain").setCaption(text.toStdU16String());
    // What is laid out and drawn is the text itself, character for character.
    const auto& laidOut = control<LabelWidget>("Plain")->text();
    QString lines;
    for (int i = 0; i < laidOut.lineCount(); ++i)
        lines += laidOut.line(i);
    QCOMPARE(lines, text);
}

void TestWidgets::labelsBreakLinesAfterASpace_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("left") << "Label1";
    QTest::newRow("centre") << "Label2";
    QTest::newRow("right") << "Label3";
}

void TestWidgets::labelsBreakLinesAfterASpace()
{
    QFETCH(QString, name);
    const auto& laidOut = control<LabelWidget>(qPrintable(name))->text();
    QVERIFY(laidOut.lineCount() > 1);
    for (int i = 0; i + 1 < laidOut.lineCount(); ++i)
        QVERIFY2(laidOut.line(i).endsWith(' '), qPrintable(laidOut.line(i)));
}

void TestWidgets::aHeadingsLineIsTallerThanItsLabel()
{
    // The 32-pixel line needs more than the 33 pixels of its label; it fits by its ink alone.
    auto* label = control<LabelWidget>("Label5");
    QCOMPARE(label->text().lineCount(), 1);
    QVERIFY(label->text().height() > label->height());
    QVERIFY(label->captionFits());
}

void TestWidgets::aButtonCaptionBreaksBetweenItsWords()
{
    auto* button = control<ButtonWidget>("Command1");
    QCOMPARE(button->captionText().lineCount(), 2);
    QCOMPARE(button->captionText().line(0), QString("Игра "));
    QVERIFY(button->captionText().height() <= button->height() - 4);
}

// The game's own application first, with its style, palette and translations.
int main(int argc, char** argv)
{
    forms::Application application;
    TestWidgets test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_widgets.moc"
