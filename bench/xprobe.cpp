// SPDX-License-Identifier: GPL-3.0-or-later
// Watches a program's window on an X display (Xvfb) from outside the program.
//
//   kolvara_xprobe startup [options] -- PROGRAM [ARGS...]
//       Starts the program and reads the screen until the map picture stands in its window,
//       pixel for pixel. Prints the time from just before the program's process was made to
//       that first frame, and the peak resident memory of the process, which is ended a
//       moment after the frame (--settle).
//
//   kolvara_xprobe idle [options] --click X,Y --point X,Y -- PROGRAM [ARGS...]
//       Starts the program, waits for the map, clicks at --click, rests the pointer at
//       --point, and then counts the CPU time the process uses over --seconds with nobody
//       touching it; its wake-ups too, which tell whether a timer runs.
//
// Options: --dir FOLDER (working directory of the program; also where slepamapa.bmp, the
// picture looked for, is read unless --ref names another file), --at X,Y (the window's
// top-left corner on the screen, 27,96 unless told), --settle MS, --timeout MS, --shot
// FILE (idle: the window as it stands at the end, saved as a picture, to see what the
// clicks did).
// Coordinates of --click and --point are relative to the window.
#include <QImage>
#include <QString>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/ipc.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Point {
    int x = 0;
    int y = 0;
};

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "kolvara_xprobe: %s\n", why.c_str());
    std::exit(1);
}

Point parsePoint(const char* text) {
    Point p;
    if (std::sscanf(text, "%d,%d", &p.x, &p.y) != 2)
        fail(std::string("not a point X,Y: ") + text);
    return p;
}

// One rectangle of the screen, read through shared memory when the server offers it.
class Obrazovka {
public:
    Obrazovka(int width, int height) : width_(width), height_(height) {
        display_ = XOpenDisplay(nullptr);
        if (!display_)
            fail("cannot open the X display (is DISPLAY set?)");
        root_ = DefaultRootWindow(display_);
        Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
        const int depth = DefaultDepth(display_, DefaultScreen(display_));
        if (depth != 24)
            fail("the screen needs 24-bit colour for exact pixels");
        if (XShmQueryExtension(display_)) {
            image_ =
                XShmCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, nullptr,
                                &shm_, static_cast<unsigned>(width), static_cast<unsigned>(height));
            shm_.shmid =
                shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * height,
                       IPC_CREAT | 0600);
            shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
            shm_.readOnly = False;
            XShmAttach(display_, &shm_);
            XSync(display_, False);
            shmctl(shm_.shmid, IPC_RMID, nullptr);
        }
    }

    ~Obrazovka() {
        if (image_) {
            XShmDetach(display_, &shm_);
            shmdt(shm_.shmaddr);
            image_->data = nullptr;
            XDestroyImage(image_);
        }
        XCloseDisplay(display_);
    }

    // How many pixels of the rectangle at `at` differ from the picture, counting up to
    // `enough` of them only.
    long mismatches(Point at, const QImage& picture, long enough) {
        XImage* read = image_;
        if (image_) {
            if (!XShmGetImage(display_, root_, image_, at.x, at.y, AllPlanes))
                return enough;
        } else {
            read = XGetImage(display_, root_, at.x, at.y, static_cast<unsigned>(width_),
                             static_cast<unsigned>(height_), AllPlanes, ZPixmap);
            if (!read)
                return enough;
        }
        long wrong = 0;
        for (int y = 0; y < height_ && wrong < enough; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            const auto* shown =
                reinterpret_cast<const std::uint32_t*>(read->data + y * read->bytes_per_line);
            for (int x = 0; x < width_; ++x)
                wrong += ((shown[x] ^ line[x]) & 0xFFFFFFu) != 0;
        }
        if (read != image_)
            XDestroyImage(read);
        return wrong;
    }

    // The screen's pixels in a rectangle, as a picture.
    QImage grab(Point at, int width, int height) {
        XImage* read = XGetImage(display_, root_, at.x, at.y, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!read)
            return {};
        QImage picture(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            std::memcpy(picture.scanLine(y), read->data + y * read->bytes_per_line,
                        static_cast<std::size_t>(width) * 4);
        XDestroyImage(read);
        return picture;
    }

    void click(Point at) {
        XTestFakeMotionEvent(display_, -1, at.x, at.y, CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, 20);
        XSync(display_, False);
    }

    void moveTo(Point at) {
        XTestFakeMotionEvent(display_, -1, at.x, at.y, CurrentTime);
        XSync(display_, False);
    }

private:
    Display* display_ = nullptr;
    Window root_ = 0;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
    int width_;
    int height_;
};

struct Options {
    std::string mode;
    std::string dir = ".";
    std::string ref;
    std::string shot;
    Point at{27, 96};
    Point clickAt{-1, -1};
    Point pointAt{-1, -1};
    int settleMs = 500;
    int timeoutMs = 20000;
    double seconds = 10;
    std::vector<char*> program;
};

Options parse(int argc, char** argv) {
    Options o;
    if (argc < 2)
        fail("usage: kolvara_xprobe startup|idle [options] -- PROGRAM [ARGS...]");
    o.mode = argv[1];
    int i = 2;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc)
                fail("missing value after " + a);
            return argv[++i];
        };
        if (a == "--")
            break;
        if (a == "--dir")
            o.dir = value();
        else if (a == "--ref")
            o.ref = value();
        else if (a == "--at")
            o.at = parsePoint(value());
        else if (a == "--click")
            o.clickAt = parsePoint(value());
        else if (a == "--point")
            o.pointAt = parsePoint(value());
        else if (a == "--shot")
            o.shot = value();
        else if (a == "--settle")
            o.settleMs = std::atoi(value());
        else if (a == "--timeout")
            o.timeoutMs = std::atoi(value());
        else if (a == "--seconds")
            o.seconds = std::atof(value());
        else
            fail("unknown option " + a);
    }
    for (++i; i < argc; ++i)
        o.program.push_back(argv[i]);
    if (o.program.empty())
        fail("no program given after --");
    o.program.push_back(nullptr);
    if (o.ref.empty())
        o.ref = o.dir + "/slepamapa.bmp";
    return o;
}

pid_t launch(const Options& o) {
    const pid_t child = fork();
    if (child < 0)
        fail(std::strerror(errno));
    if (child == 0) {
        if (chdir(o.dir.c_str()) != 0)
            _exit(126);
        execvp(o.program[0], o.program.data());
        _exit(127);
    }
    return child;
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Reads the screen until the picture stands at o.at; the time in ms, or a negative value.
double waitForPicture(Obrazovka& screen, const Options& o, const QImage& picture, pid_t child,
                      Clock::time_point start) {
    const long allowed = picture.width() * picture.height() / 1000;
    while (msSince(start) < o.timeoutMs) {
        if (screen.mismatches(o.at, picture, allowed + 1) <= allowed)
            return msSince(start);
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            fail("the program ended before its window showed the map");
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    return -1;
}

// CPU time used so far by every thread of the process, in ns, and its context switches.
void usage(pid_t pid, long long& cpuNs, long long& switches) {
    cpuNs = 0;
    switches = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        fail("cannot read " + tasks);
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream sched(tasks + "/" + entry->d_name + "/schedstat");
        long long ns = 0;
        sched >> ns;
        cpuNs += ns;
        std::ifstream status(tasks + "/" + entry->d_name + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                switches += std::atoll(line.substr(line.find(':') + 1).c_str());
        }
    }
    closedir(dir);
}

long endChild(pid_t child) {
    kill(child, SIGTERM);
    int status = 0;
    rusage use{};
    wait4(child, &status, 0, &use);
    return use.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    QImage picture(QString::fromStdString(o.ref));
    if (picture.isNull())
        fail("cannot read the picture " + o.ref);
    picture = picture.convertToFormat(QImage::Format_RGB32);
    Obrazovka screen(picture.width(), picture.height());

    // A window of the run before may still be on the screen; start on an empty one.
    const Clock::time_point clearing = Clock::now();
    while (screen.mismatches(o.at, picture, 1000) < 1000) {
        if (msSince(clearing) > 5000)
            fail("the picture is on the screen before the program starts");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    const Clock::time_point start = Clock::now();
    const pid_t child = launch(o);
    const double frameMs = waitForPicture(screen, o, picture, child, start);
    if (frameMs < 0) {
        endChild(child);
        fail("the map did not appear in time");
    }

    if (o.mode == "startup") {
        std::this_thread::sleep_for(std::chrono::milliseconds(o.settleMs));
        const long rssKb = endChild(child);
        std::printf("frame_ms=%.2f maxrss_kb=%ld\n", frameMs, rssKb);
        return 0;
    }
    if (o.mode != "idle") {
        endChild(child);
        fail("unknown mode " + o.mode);
    }
    if (o.clickAt.x >= 0)
        screen.click({o.at.x + o.clickAt.x, o.at.y + o.clickAt.y});
    if (o.pointAt.x >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        screen.moveTo({o.at.x + o.pointAt.x, o.at.y + o.pointAt.y});
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(o.settleMs + 500));
    long long cpu0 = 0, sw0 = 0, cpu1 = 0, sw1 = 0;
    usage(child, cpu0, sw0);
    const Clock::time_point from = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(o.seconds));
    usage(child, cpu1, sw1);
    const double wallS = std::chrono::duration<double>(Clock::now() - from).count();
    if (!o.shot.empty() && !screen.grab(o.at, 1300, 588).save(QString::fromStdString(o.shot)))
        std::fprintf(stderr, "kolvara_xprobe: cannot save %s\n", o.shot.c_str());
    endChild(child);
    const double cpuMs = static_cast<double>(cpu1 - cpu0) / 1e6;
    std::printf("cpu_ms=%.3f wall_s=%.3f cpu_percent=%.4f wakeups_per_s=%.1f\n", cpuMs, wallS,
                cpuMs / (wallS * 10.0), static_cast<double>(sw1 - sw0) / wallS);
    return 0;
}
