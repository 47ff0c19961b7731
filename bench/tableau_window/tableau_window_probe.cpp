// Opens a tableau file in the tableau window and waits until its evaluation
// is drawn, then prints how long that took and the longest time the event
// loop stood still meanwhile (what a user feels as a frozen window). Run it
// under /usr/bin/time -v for the peak memory; bench/tableau_window_memory.sh does.
//
//   tableau-window-probe TABLEAU SAVE_FOLDER PROGRAM_FOLDER

#include "model/folders.h"
#include "model/segment_table.h"
#include "ui/tableau_window.h"
#include "workbench/recording_services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: tableau-window-probe TABLEAU SAVE_FOLDER PROGRAM_FOLDER\n");
        return 2;
    }
    const std::optional<qm::SegmentTable> segments = qm::LoadSegmentTable(argv[3]);
    if (!segments) {
        std::fprintf(stderr, "no segment table in %s\n", argv[3]);
        return 2;
    }
    qm::RecordingServices services;
    const qm::Folders folders{argv[3], argv[2]};
    qm::TableauDocument document(services, folders, *segments, {});
    qm_ui::TableauWindow window(document, folders, {});
    window.show();
    app.processEvents();

    // A timer that should fire every 10 ms: the widest gap between two of its
    // ticks is the longest the window did not answer.
    QElapsedTimer clock;
    qint64 lastTick = 0, longestStall = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestStall = std::max(longestStall, now - lastTick);
        lastTick = now;
    });
    clock.start();
    ticker.start(10);
    window.OpenFile(argv[1]);
    const qint64 opened = clock.elapsed();
    longestStall = std::max(longestStall, opened - lastTick);
    lastTick = opened;
    while (!window.Evaluated())
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 evaluated = clock.elapsed();
    window.repaint(); // the evaluated table drawn once
    app.processEvents();
    const qint64 shown = clock.elapsed();
    longestStall = std::max(longestStall, shown - lastTick);

    for (const std::string& message : services.messages)
        std::fprintf(stderr, "message: %s\n", message.c_str());
    std::printf("opened in %lld ms, evaluated at %lld ms, drawn at %lld ms, longest stall %lld ms\n",
                static_cast<long long>(opened), static_cast<long long>(evaluated), static_cast<long long>(shown),
                static_cast<long long>(longestStall));
    return 0;
}
