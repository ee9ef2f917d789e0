// The benchmark: runs the game and its two floors as separate processes, on Qt's offscreen
// platform and under an Xvfb display of its own, and prints the minimum, median and maximum of
// each figure and how the game compares with the floors. It checks nothing and fails nothing.
//   orvaliny-bench [--runs N] [--repeats M] [--platform offscreen|xvfb|both]
// N processes of each subject are started (50 unless told), taken in turn so that each run of the
// game has its runs of the floors beside it; each walk repeats its moves and repaints M times (20).
#include "bench/probe.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Figures reach the tables by name. Each child prints its lines into a pipe, runProcess() parses
// them into a Run, and measure() files the values in a Samples map under a subject prefix plus the
// printed name, such as "game move Form3>Form2". The rows and ratios look up those same keys, so a
// figure renamed in a subject must be renamed here too, or its row reads "no figures". main()
// calls measure() once per platform with an environment built for it, and keeps the Xvfb object
// alive around the second call because the children need its display.
extern char** environ;

namespace {

using Samples = std::map<std::string, std::vector<double>>;

// Keeps the trailing slash so that a program name can be appended directly:
// "/opt/b/orvaliny-bench" gives "/opt/b/". Without any slash, rfind() returns npos, adding 1 wraps
// it to 0 and the folder is empty.
std::string folderOf(const char* program)
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink() writes no terminating null, so the string's length has to come from n. If the
    // link can't be read, argv[0] serves instead.
    std::string self = n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string(program);
    return self.substr(0, self.rfind('/') + 1);
}

// The runner's environment with the platform's variables put in.
std::vector<std::string> environmentFor(const std::map<std::string, std::string>& set)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        // An inherited entry is dropped when the set names it, so the child never gets two values
        // for one variable.
        if (!set.count(name))
            env.push_back(entry);
    }
    // An empty value means the variable is left out altogether: {"DISPLAY", ""} gives a child with
    // no DISPLAY, not an empty one.
    for (const auto& [name, value] : set)
        if (!value.empty())
            env.push_back(name + "=" + value);
    return env;
}

// The outcome of one child process. ok stays false if the pipe or the spawn failed, if a signal
// ended the child, or if its exit status was not 0.
struct Run {
    std::int64_t spawned = 0;
    std::vector<std::pair<std::string, double>> figures;
    bool ok = false;
};

// Starts the program, notes the moment just before, and reads the figures it prints.
Run runProcess(const std::vector<std::string>& args, const std::vector<std::string>& env)
{
    Run run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, while its standard error is
    // discarded so that messages don't mix with the tables.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // Both arrays must end in a null pointer. Their other pointers borrow the characters of args
    // and env, which outlive the spawn call.
    argv.push_back(nullptr);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    // Read before the spawn, so that making the process and loading its libraries count towards
    // the start-up time.
    run.spawned = bench::now();
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its own copy of the write end, or read() below would never see the end
    // of the output and the loop would hang.
    close(out[1]);
    std::string text;
    char buffer[4096];
    // The output is drained before waitpid(): a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    // After a failed spawn there is no child to wait for.
    if (failed)
        return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::istringstream lines(text);
    std::string name;
    for (std::string line; std::getline(lines, line);) {
        // The last space is the separator, because names contain spaces themselves: "move
        // Form3>Form2 1.250000" splits into "move Form3>Form2" and 1.25. Lines without a space are
        // skipped.
        const auto space = line.rfind(' ');
        if (space != std::string::npos)
            run.figures.emplace_back(line.substr(0, space), std::atof(line.c_str() + space + 1));
    }
    return run;
}

struct Stats {
    double min = 0, median = 0, max = 0;
    std::size_t count = 0;
};

std::optional<Stats> stats(const Samples& samples, const std::string& name)
{
    const auto it = samples.find(name);
    if (it == samples.end() || it->second.empty())
        return std::nullopt;
    // Sorted as a copy, since the samples are const and stay in the order of the runs.
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // With an even count the median is the mean of the middle two: 1, 2, 3, 4 gives (v[1] + v[2])
    // / 2 = 2.5, while 1, 3, 4 gives v[1] = 3.
    return Stats{v.front(), n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.back(), n};
}

void row(const Samples& samples, const std::string& label, const std::string& name, const char* unit = "ms")
{
    if (const auto s = stats(samples, name))
        std::printf("  %-34s %9.3f %9.3f %9.3f %s  (%zu)\n", label.c_str(), s->min, s->median, s->max, unit, s->count);
    else
        std::printf("  %-34s        no figures\n", label.c_str());
}

// Returns 0 when there are no samples, which ratio() relies on to leave out a line whose floor is
// missing.
double median(const Samples& samples, const std::string& name)
{
    const auto s = stats(samples, name);
    return s ? s->median : 0;
}

void ratio(const char* what, double value, double floor, const char* goal)
{
    if (floor > 0)
        std::printf("  %-34s %9.2fx %s\n", what, value / floor, goal);
}

// An Xvfb display for the runs, ended when the runner is done with it.
class Xvfb {
public:
    bool start()
    {
        for (int number = 90; number < 200; ++number) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            struct stat st{};
            // Either the socket or the lock file marks the number as taken, so the search goes on
            // to the next.
            if (stat(socket.c_str(), &st) == 0 || stat(lock.c_str(), &st) == 0)
                continue;
            display_ = ":" + std::to_string(number);
            std::vector<std::string> args = {"/usr/bin/Xvfb", display_, "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-br"};
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy(&actions);
            if (failed)
                return false;
            // Spawning returns before the server is ready. The socket's appearance is the sign
            // that clients can connect, polled for up to 100 x 50 ms, about 5 seconds.
            for (int wait = 0; wait < 100; ++wait) {
                if (stat(socket.c_str(), &st) == 0)
                    return true;
                usleep(50'000);
            }
            stop();
            return false;
        }
        return false;
    }

    void stop()
    {
        // The guard matters because kill() with pid 0 would signal the runner's whole process
        // group. Resetting pid_ also makes a second call, such as the destructor's, do nothing.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }

    ~Xvfb() { stop(); }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

// The game's moves between screens that exist, as the walk takes them.
const char* const moves[] = {"Form3>Form2", "Form2>Form3", "Form5>Form9", "Form9>Form5",
                             "Form5>Form3", "Form3>Form5", "Form7>Form6", "Form6>Form7"};

// Must match the names the walk prints after "first " and "repaint "; the order here is the order
// of the rows.
const char* const screenNames[] = {"Form1", "Form2", "Form3", "Form5", "Form9", "Form7", "Form6", "Form8"};

void measure(const std::string& platform, const std::vector<std::string>& env, const std::string& folder, int runs,
             int repeats)
{
    const std::string game = folder + "orvaliny-bench-game", bare = folder + "orvaliny-bench-bare",
                      captions = folder + "orvaliny-bench-captions";
    Samples s;
    auto add = [&s](const std::string& prefix, const Run& run) {
        for (const auto& [name, value] : run.figures)
            s[prefix + name].push_back(value);
    };
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        // Start-up: from the moment before the process is made to its first frame on the display.
        for (const auto& [name, program] : {std::pair{"game", game}, {"captions", captions}, {"bare", bare}}) {
            const Run run = runProcess({program, "start"}, env);
            failures += !run.ok;
            // "frame" is a moment on the shared monotonic clock, not a duration, so it becomes a
            // time only once run.spawned is subtracted.
            for (const auto& [figure, value] : run.figures)
                if (figure == "frame")
                    s[std::string("start ") + name].push_back(bench::milliseconds(run.spawned, std::int64_t(value)));
        }
        // runProcess() returns after its child has ended, so the subjects never compete with each
        // other for the processor.
        const Run walk = runProcess({game, "walk", std::to_string(repeats)}, env);
        const Run floorBare = runProcess({bare, "steady", std::to_string(repeats)}, env);
        const Run floorCaptions = runProcess({captions, "steady", std::to_string(repeats)}, env);
        failures += !walk.ok + !floorBare.ok + !floorCaptions.ok;
        add("game ", walk);
        add("bare ", floorBare);
        add("captions ", floorCaptions);
    }

    std::printf("\n%s: %d runs of each subject, %d repeats in each walk%s\n", platform.c_str(), runs, repeats,
                failures ? " (some runs failed: their figures are missing)" : "");
    std::printf("  %-34s %9s %9s %9s\n", "", "min", "median", "max");
    std::printf(" start to the first frame on the display\n");
    row(s, "game, title screen", "start game");
    row(s, "floor: the title's captions", "start captions");
    row(s, "floor: bare window", "start bare");
    ratio("game / captions floor", median(s, "start game"), median(s, "start captions"), "(goal at most 1.05x)");
    ratio("game / bare window", median(s, "start game"), median(s, "start bare"), "");

    std::printf(" a Screen move to an existing screen, until it is on the display\n");
    double worstMove = 0;
    for (const char* move : moves) {
        row(s, std::string("game, ") + move, std::string("game move ") + move);
        // The slowest move is the largest of the medians, so one slow sample doesn't decide it.
        worstMove = std::max(worstMove, median(s, std::string("game move ") + move));
    }
    row(s, "floor: captions hide and show", "captions move");
    row(s, "floor: bare hide and show", "bare move");
    ratio("slowest game move / captions floor", worstMove, median(s, "captions move"), "(goal at most 1.5x)");
    ratio("slowest game move / bare floor", worstMove, median(s, "bare move"), "(goal at most 1.5x)");

    std::printf(" the first showing of each screen, from the move to its first frame\n");
    for (const char* name : screenNames)
        row(s, std::string("game, ") + name, std::string("game first ") + name);

    std::printf(" a full repaint of the screen on the display\n");
    for (const char* name : screenNames)
        row(s, std::string("game, ") + name, std::string("game repaint ") + name);
    row(s, "floor: captions", "captions repaint");
    row(s, "floor: bare window", "bare repaint");

    std::printf(" peak resident memory\n");
    row(s, "game, walk through all eight", "game peak", "MB");
    row(s, "floor: captions shown", "captions peak", "MB");
    row(s, "floor: bare window shown", "bare peak", "MB");
    // This is the difference of two medians, not the median of differences taken run by run.
    std::printf("  %-34s %9.1f MB (goal at most 12 MB)\n", "game walk above the bare window",
                median(s, "game peak") - median(s, "bare peak"));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 50, repeats = 20;
    std::string platform = "both";
    // Options are read in pairs, and the bound i + 1 < argc ensures that each has a value to read.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--repeats")
            repeats = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--platform")
            platform = argv[i + 1];
    }
    const std::string folder = folderOf(argv[0]);
    std::printf("orvaliny-bench: %ld processors\n", sysconf(_SC_NPROCESSORS_ONLN));

    if (platform == "offscreen" || platform == "both")
        measure("offscreen", environmentFor({{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ""}}), folder, runs, repeats);
    if (platform == "xvfb" || platform == "both") {
        // Scoped to this block, so the server is stopped only after measure() has finished with
        // its display.
        Xvfb xvfb;
        if (xvfb.start())
            measure("Xvfb", environmentFor({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", xvfb.display()}}), folder, runs,
                    repeats);
        else
            std::printf("\nXvfb: could not be started, no figures\n");
    }
    return 0;
}
