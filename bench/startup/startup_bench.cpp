// Start-up speed of the desktop program against a bare main window.
//
//   quillmark-startup-bench [runs]        (default 21 runs of each)
//
// Spawns the probes beside this program in turn, on the offscreen platform: a
// bare main window, a main window of Quillmark's size showing one label, and
// Quillmark's main window. Each probe measures from the moment just before it was spawned to
// the end of its window's first paint, and its peak memory. One unmeasured run
// of each comes first, so all find the shared libraries in the page cache.
// Prints the medians and the ratios of Quillmark over the bare window (the
// target is at most 1.3 for each) and over the window with a label, which pays
// the toolkit's one-time font loading, as every window showing text does, and
// the painting and memory of a window that large.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kTargetRatio = 1.3;

int64_t NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// One probe's report, times in microseconds since the spawn.
struct Sample {
    int64_t paintedUs = 0;
    int64_t peakKiB = 0;
    int64_t applicationUs = 0;
    int64_t windowUs = 0;
    int64_t shownUs = 0;
    int width = 0;
    int height = 0;
};

std::optional<Sample> ParseSample(const std::string& line)
{
    Sample sample;
    std::istringstream in(line);
    if (!(in >> sample.paintedUs >> sample.peakKiB >> sample.applicationUs >> sample.windowUs >> sample.shownUs >> sample.width >>
            sample.height))
        return std::nullopt;
    return sample;
}

// Spawns the probe with the current time as its first argument and reads its
// one-line report from its standard output.
std::optional<Sample> RunProbe(const fs::path& probe, const std::vector<std::string>& moreArguments,
                               const fs::path& errorLog)
{
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The toolkit's warnings would mix with the table: they go to a log.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);

    const std::string program = probe.string();
    const std::string start = std::to_string(NowNs());
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(start.c_str())};
    for (const std::string& argument : moreArguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string report;
    if (spawned == 0) {
        std::array<char, 256> buffer{};
        ssize_t n = 0;
        while ((n = read(out[0], buffer.data(), buffer.size())) > 0)
            report.append(buffer.data(), static_cast<size_t>(n));
    }
    close(out[0]);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return ParseSample(report);
}

double Median(const std::vector<Sample>& samples, int64_t Sample::*field)
{
    std::vector<int64_t> values;
    for (const Sample& sample : samples)
        values.push_back(sample.*field);
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? static_cast<double>(values[middle])
                             : (static_cast<double>(values[middle - 1]) + static_cast<double>(values[middle])) / 2;
}

double MedianMs(const std::vector<Sample>& samples, int64_t Sample::*field) { return Median(samples, field) / 1000.0; }

double MinMs(const std::vector<Sample>& samples)
{
    int64_t least = samples.front().paintedUs;
    for (const Sample& sample : samples)
        least = std::min(least, sample.paintedUs);
    return static_cast<double>(least) / 1000.0;
}

std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

fs::path ExecutableFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// A program folder like an unpacked copy's: the segment table and the help
// files. The probe's save folder is made in it, as the program makes its own.
fs::path MakeProgramFolder(const fs::path& from)
{
    std::string pattern = (fs::temp_directory_path() / "quillmark-startup.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    const fs::path folder(pattern);
    for (const char* name : {"segments.txt", "quillmark.qch", "quillmark.qhc"}) {
        std::error_code ignored;
        fs::copy_file(from / name, folder / name, ignored);
    }
    fs::create_directory(folder / "runtime");
    fs::permissions(folder / "runtime", fs::perms::owner_all);
    return folder;
}

void PrintRow(const char* name, const std::vector<Sample>& samples)
{
    std::printf("%-20s %9.1f %8.1f %12.1f %10.1f %9.1f %11.0f\n", name, MedianMs(samples, &Sample::paintedUs),
                MinMs(samples), MedianMs(samples, &Sample::applicationUs), MedianMs(samples, &Sample::windowUs),
                MedianMs(samples, &Sample::shownUs), Median(samples, &Sample::peakKiB));
}

struct Probe {
    const char* name;
    fs::path program;
    std::vector<std::string> arguments;
    std::vector<Sample> samples;
};

void PrintRatios(const char* title, const Probe& quillmark, const Probe& yardstick, bool checkTarget)
{
    const double time = MedianMs(quillmark.samples, &Sample::paintedUs) / MedianMs(yardstick.samples, &Sample::paintedUs);
    const double memory = Median(quillmark.samples, &Sample::peakKiB) / Median(yardstick.samples, &Sample::peakKiB);
    auto verdict = [&](double ratio) { return !checkTarget ? "" : ratio <= kTargetRatio ? "  within 1.3" : "  OVER 1.3"; };
    std::printf("%s: time %.2f%s, peak memory %.2f%s\n", title, time, verdict(time), memory, verdict(memory));
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 21;
    if (runs < 1) {
        std::fprintf(stderr, "usage: quillmark-startup-bench [runs]\n");
        return 2;
    }
    const fs::path here = ExecutableFolder();
    const fs::path bare = here / "startup-probe-bare";
    const fs::path quillmark = here / "startup-probe-quillmark";
    if (!fs::exists(here / "segments.txt") || !fs::exists(bare) || !fs::exists(quillmark)) {
        std::fprintf(stderr, "quillmark-startup-bench: the probes and segments.txt must lie beside it in %s\n",
                     here.c_str());
        return 2;
    }
    const fs::path programFolder = MakeProgramFolder(here);
    if (programFolder.empty()) {
        std::fprintf(stderr, "quillmark-startup-bench: cannot make a temporary program folder\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_RUNTIME_DIR", (programFolder / "runtime").c_str(), 1);
    const fs::path errorLog = programFolder / "probes.log";

    std::vector<Probe> probes{{"Quillmark", quillmark, {programFolder.string()}, {}},
                              {"bare window", bare, {}, {}},
                              {"sized window + label", bare, {}, {}}};
    const std::string loadBefore = LoadAverage();
    bool failed = false;
    for (int run = -1; run < runs && !failed; ++run) { // run -1 warms the page cache
        for (Probe& probe : probes) {
            const std::optional<Sample> sample = RunProbe(probe.program, probe.arguments, errorLog);
            if (!sample) {
                std::fprintf(stderr, "quillmark-startup-bench: the probe for \"%s\" failed or printed no report\n",
                             probe.name);
                std::ifstream log(errorLog);
                std::fprintf(stderr, "%s", std::string(std::istreambuf_iterator<char>(log), {}).c_str());
                failed = true;
                break;
            }
            if (run >= 0)
                probe.samples.push_back(*sample);
            // The first Quillmark run tells the size the labelled window takes.
            if (&probe == &probes[0] && probes[2].arguments.empty())
                probes[2].arguments = {std::to_string(sample->width), std::to_string(sample->height)};
        }
    }
    std::error_code ignored;
    fs::remove_all(programFolder, ignored);
    if (failed)
        return 1;

    std::printf("Start-up to the first paint of the main window, offscreen, %d runs each, alternating\n", runs);
    std::printf("load average before: %s, after: %s\n\n", loadBefore.c_str(), LoadAverage().c_str());
    std::printf("%-20s %9s %8s %12s %10s %9s %11s\n", "(medians)", "paint ms", "min ms", "app made ms",
                "window ms", "shown ms", "peak KiB");
    for (const int shown : {1, 2, 0}) // the yardsticks first
        PrintRow(probes[shown].name, probes[shown].samples);
    std::printf("Times from the spawn: to the first paint's end, the application made, the window made, shown.\n");
    std::printf("The sized window is %s by %s pixels, as Quillmark's.\n\n", probes[2].arguments[0].c_str(),
                probes[2].arguments[1].c_str());
    PrintRatios("Quillmark / bare window         ", probes[0], probes[1], true);
    PrintRatios("Quillmark / sized window + label", probes[0], probes[2], false);
    return 0;
}
