// What the benchmark's subjects share: the clock, the moment a window is on the display, and the
// process's peak memory. Each subject prints its figures on standard output, one per line, as
// "name value"; the runner reads them.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

namespace bench {

// Nanoseconds on the monotonic clock, which the runner and its subjects share.
inline std::int64_t now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

inline void report(const char* name, double value)
{
    std::printf("%s %.6f\n", name, value);
    std::fflush(stdout);
}

inline double milliseconds(std::int64_t from, std::int64_t to) { return double(to - from) / 1e6; }

// The process's peak resident set (VmHWM), in megabytes.
inline double peakResidentMB()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kilobytes = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kilobytes = std::strtol(line + 6, nullptr, 10);
    std::fclose(status);
    return double(kilobytes) / 1024.0;
}

// Waits until the X server has handled every request sent so far, the picture put into the
// window among them. On a platform without a display server there is nothing to wait for.
inline void displaySync()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* c = x11->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Paints every widget of the window, the window itself and all its controls, flushes the frame
// and waits until the display has it; returns how long that took, in milliseconds. QWidget::
// repaint() alone would leave out the opaque controls, whose pixels Qt takes as still valid.
inline double fullRepaint(QWidget* window)
{
    const std::int64_t begin = now();
    window->update();
    for (QWidget* control : window->findChildren<QWidget*>())
        control->update();
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window, &request);
    displaySync();
    return milliseconds(begin, now());
}

// A window is on the display once it has been exposed and Qt has painted its backing store and
// flushed it there. Qt does both while it handles the expose event, so the watch notes the
// expose and lets a posted event, which runs only after that handling is over, mark the end.
class OnDisplay final : public QObject {
public:
    explicit OnDisplay(QWidget* window) : window_(window->windowHandle()) { window_->installEventFilter(this); }
    ~OnDisplay() override
    {
        if (window_)
            window_->removeEventFilter(this);
    }

    // Runs the events until the window is on the display, and returns when it got there.
    std::int64_t wait()
    {
        while (!done_)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return at_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed() && !posted_) {
            posted_ = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
        return false;
    }

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        displaySync();
        at_ = now();
        done_ = true;
        return true;
    }

private:
    // The window may go before the watch does.
    QPointer<QWindow> window_;
    bool posted_ = false, done_ = false;
    std::int64_t at_ = 0;
};

// The next showing of the window named `name`, which need not exist yet: wait() returns when it
// is on the display.
class Showing final : public QObject {
public:
    explicit Showing(const char* name) : name_(QLatin1String(name)) { qApp->installEventFilter(this); }
    ~Showing() override
    {
        qApp->removeEventFilter(this);
        delete watch_;
    }

    std::int64_t wait()
    {
        while (!watch_)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return watch_->wait();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watch_ && event->type() == QEvent::Show && watched->isWidgetType() && watched->objectName() == name_) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && window->windowHandle()) {
                qApp->removeEventFilter(this);
                watch_ = new OnDisplay(window);
            }
        }
        return false;
    }

private:
    QString name_;
    OnDisplay* watch_ = nullptr;
};

// The first frame of the window named `name` when the program's own event loop shows it: the
// subject prints the moment it reached the display as "frame", and then `then` runs.
class FirstFrame final : public QObject {
public:
    FirstFrame(const char* name, std::function<void()> then) : showing_(name), then_(std::move(then))
    {
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        std::printf("frame %lld\n", static_cast<long long>(showing_.wait()));
        std::fflush(stdout);
        then_();
        return true;
    }

private:
    Showing showing_;
    std::function<void()> then_;
};

}  // namespace bench
