// The floors the game is measured against: Qt Widgets programs that do the least a screen of the
// game could do. orvaliny-bench-bare shows one empty 925 x 562 window; orvaliny-bench-captions
// shows the title screen's three captions in plain QLabels, in the same fonts, places and colours.
//   FLOOR start    reports when the window's first frame reached the display
//   FLOOR steady N reports the peak memory once the window is shown, then N hide-and-shows
//                  between two such windows and N repaints of one
#include "bench/probe.h"

#include <QApplication>
#include <QLabel>

#include <cstring>
#include <memory>

#ifndef ORVALINY_BENCH_CAPTIONS
#error "ORVALINY_BENCH_CAPTIONS must be 0 (the bare window) or 1 (the title's captions)"
#endif

namespace {

std::unique_ptr<QWidget> makeWindow(const char* name)
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QLatin1String(name));
    window->setFixedSize(925, 562);
#if ORVALINY_BENCH_CAPTIONS
    QPalette colours = window->palette();
    colours.setColor(QPalette::Window, QColor(0, 0, 255));
    colours.setColor(QPalette::WindowText, QColor(255, 255, 0));
    window->setPalette(colours);
    window->setAutoFillBackground(true);
    // The title screen's rows, in pixels: 54, 68.25 and 32.25 points at 96 dots per inch.
    struct Caption {
        int x, y, w, h, pixels;
        const char* text;
    };
    const Caption captions[] = {
        {48, 32, 833, 89, 72, "Дидактическая игра"},
        {8, 176, 905, 121, 91, "ОРВАЛИНЫ"},
        {24, 352, 889, 81, 43, "или практикум юного шифровальщика"},
    };
    for (const Caption& c : captions) {
        auto* label = new QLabel(QString::fromUtf8(c.text), window.get());
        label->setGeometry(c.x, c.y, c.w, c.h);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(c.pixels);
        font.setBold(true);
        font.setItalic(true);
        label->setFont(font);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
    }
#endif
    return window;
}

int start(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::FirstFrame frame("Floor", [] { QCoreApplication::exit(0); });
    auto window = makeWindow("Floor");
    window->show();
    return QApplication::exec();
}

int steady(int argc, char** argv, int times)
{
    QApplication app(argc, argv);
    auto a = makeWindow("FloorA"), b = makeWindow("FloorB");
    {
        bench::Showing showing("FloorA");
        a->show();
        showing.wait();
    }
    bench::report("peak", bench::peakResidentMB());
    {
        // The second window's first showing, so that what follows shows windows shown before.
        bench::Showing showing("FloorB");
        a->hide();
        b->show();
        showing.wait();
    }
    QWidget* shown = b.get();
    for (int n = 0; n < 2 * times; ++n) {
        QWidget* next = shown == a.get() ? b.get() : a.get();
        bench::Showing showing(next == a.get() ? "FloorA" : "FloorB");
        const std::int64_t begin = bench::now();
        shown->hide();
        next->show();
        const std::int64_t end = showing.wait();
        bench::report("move", bench::milliseconds(begin, end));
        shown = next;
    }
    for (int n = 0; n < times; ++n)
        bench::report("repaint", bench::fullRepaint(shown));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "start") == 0)
        return start(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "steady") == 0)
        return steady(argc, argv, std::atoi(argv[2]));
    std::fprintf(stderr, "usage: %s start | steady TIMES\n", argv[0]);
    return 2;
}
