#pragma once
// What both start-up probes share: the time since the parent's timestamp, the
// peak memory, and a filter that notices the window's first paint. A probe
// prints one line and ends:
//
//   <since start, us> <peak memory, KiB> <application made, us> <window made, us> <shown, us>
//   <window width> <window height>
//
// The parent takes CLOCK_MONOTONIC just before it spawns the probe and passes
// it as the first argument, in nanoseconds, so process creation and the
// loading of shared libraries count too.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace startup_probe {

inline int64_t NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

inline int64_t PeakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The times of the stages, in microseconds since the parent's timestamp.
struct Stages {
    int64_t startNs = 0;
    int64_t applicationUs = 0;
    int64_t windowUs = 0;
    int64_t shownUs = 0;

    int64_t SinceStartUs() const { return (NowNs() - startNs) / 1000; }
};

// Reads the parent's timestamp from the first argument.
inline int64_t StartFromArguments(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "a start-up probe is run by quillmark-startup-bench\n");
        std::exit(2);
    }
    return std::strtoll(argv[1], nullptr, 10);
}

// Watches the window for its first paint event. The report waits for the
// event loop's next turn, after the whole paint pass (the window first, then
// every child) has run, so it marks the window painted once.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget& window, Stages& stages) : window_(window), stages_(stages) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QMetaObject::invokeMethod(this, [this] { Report(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Report()
    {
        const int64_t paintedUs = stages_.SinceStartUs();
        std::printf("%lld %lld %lld %lld %lld %d %d\n", static_cast<long long>(paintedUs),
                    static_cast<long long>(PeakMemoryKiB()), static_cast<long long>(stages_.applicationUs),
                    static_cast<long long>(stages_.windowUs), static_cast<long long>(stages_.shownUs),
                    window_.width(), window_.height());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    const QWidget& window_;
    Stages& stages_;
    bool seen_ = false;
};

} // namespace startup_probe
