// SPDX-License-Identifier: MIT
// How long the tray menu takes to open after a click on the icon, at rest and while a cleaning
// runs. An X client of its own: it presses the icon through the XTEST extension, as a real
// pointer would, and times the press against the menu's window being mapped, which it hears of
// from the root window. Each cycle builds a tree of N files under the item's target folder, clicks
// at rest, starts the cleaning with "今すぐ削除実行(&R)" from the menu, then clicks over and
// over until the target is empty; a click counts for the walk when it was sent while the target
// still held files. Prints the medians and their ratio. responsiveness_bench.sh sets it up.
//
// Usage: tray_menu_probe --icon WINDOW --pid PID --target DIR --log FILE
//                        [--files N] [--folders M] [--cycles C] [--rest-clicks K] [--timeout S]
#include "BenchSupport.h"
#include "BenchTree.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace swh::bench;
using namespace std::chrono_literals;

const char* TextArg(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "tray_menu_probe: %s\n", what);
    std::exit(1);
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The XTEST calls, looked up at run time: the library comes with xdotool, its header would be one
// more package to install for three functions.
struct FakeInput {
    using ButtonFn = int (*)(Display*, unsigned, Bool, unsigned long);
    using KeyFn = int (*)(Display*, unsigned, Bool, unsigned long);
    using MotionFn = int (*)(Display*, int, int, int, unsigned long);
    ButtonFn Button = nullptr;
    KeyFn Key = nullptr;
    MotionFn Motion = nullptr;

    static FakeInput Load() {
        void* library = ::dlopen("libXtst.so.6", RTLD_NOW);
        if (library == nullptr)
            Fail("libXtst.so.6 cannot be loaded (install xdotool or libxtst6)");
        FakeInput input;
        input.Button = reinterpret_cast<ButtonFn>(::dlsym(library, "XTestFakeButtonEvent"));
        input.Key = reinterpret_cast<KeyFn>(::dlsym(library, "XTestFakeKeyEvent"));
        input.Motion = reinterpret_cast<MotionFn>(::dlsym(library, "XTestFakeMotionEvent"));
        if (!input.Button || !input.Key || !input.Motion)
            Fail("libXtst.so.6 lacks the XTEST calls");
        return input;
    }
};

// A window that went away between its map and our look at it is not an error here.
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// True while the folder holds anything but "." and "..".
bool HasEntries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    bool any = false;
    while (const dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            any = true;
            break;
        }
    ::closedir(dir);
    return any;
}

long long FileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

class Probe {
public:
    Probe(unsigned long icon, long pid, std::string target)
        : display_(XOpenDisplay(nullptr)), input_(FakeInput::Load()), icon_(icon), pid_(pid),
          target_(std::move(target)) {
        if (display_ == nullptr)
            Fail("cannot open the display");
        XSetErrorHandler(IgnoreXErrors);
        root_ = DefaultRootWindow(display_);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, icon_, &attributes))
            Fail("the icon window is gone");
        Window child = 0;
        XTranslateCoordinates(display_, icon_, root_, attributes.width / 2, attributes.height / 2,
                              &iconX_, &iconY_, &child);
    }
    ~Probe() { XCloseDisplay(display_); }

    // A press and release on the icon, left and right in turn (both open the menu; a press of
    // the same button soon after the last would be taken for half a double-click). Returns the
    // moment the press was sent.
    Clock::time_point ClickIcon() {
        const unsigned button = nextButton_;
        nextButton_ = nextButton_ == 1 ? 3 : 1;
        input_.Motion(display_, -1, iconX_, iconY_, CurrentTime);
        XSync(display_, False);
        DrainEvents();
        const auto sent = Clock::now();
        input_.Button(display_, button, True, CurrentTime);
        input_.Button(display_, button, False, CurrentTime);
        XFlush(display_);
        return sent;
    }

    // The program's menu mapped after a click: a window of its process taller than a tip.
    // Meanwhile notes when the target is first seen empty. A click the program took and let go
    // (its GUI thread idle for half a second, no menu) is lost; a program that waits longer than
    // `timeout` or ends fails the run.
    struct Opening {
        Window Menu = 0;
        bool Lost = false;
    };
    Opening WaitForMenu(std::chrono::seconds timeout) {
        const auto deadline = Clock::now() + timeout;
        auto checkAt = Clock::now() + 1s;
        double cpuThen = GuiThreadCpuSeconds();
        while (Clock::now() < deadline) {
            XEvent event;
            if (NextEvent(event, 10ms) && event.type == MapNotify &&
                IsProgramMenu(event.xmap.window))
                return Opening{event.xmap.window, false};
            if (Clock::now() >= checkAt) {
                if (::kill(static_cast<pid_t>(pid_), 0) != 0)
                    Fail("the program ended");
                const double cpuNow = GuiThreadCpuSeconds();
                if (cpuNow - cpuThen < 0.005)
                    return Opening{0, true};
                cpuThen = cpuNow;
                checkAt = Clock::now() + 500ms;
            }
        }
        Fail("the menu did not open within the timeout after a click on the icon");
    }

    // Closes the menu with Escape, pressed again while the menu has not taken the keyboard yet.
    bool CloseMenu(Window menu) {
        return PressUntilGone(menu, XK_Escape, [] { return false; });
    }

    // Picks the menu's item by its accelerator key. Taken when the menu goes, or when `started`
    // says the command's effect is visible (a cleaning that holds the GUI thread may not let
    // the menu's unmap out before it ends).
    template <typename Started> bool PickItem(Window menu, KeySym key, Started started) {
        return PressUntilGone(menu, key, started);
    }

    // When the target was first seen empty since WatchTarget.
    std::optional<Clock::time_point> EmptiedAt() const { return emptiedAt_; }
    void WatchTarget() { emptiedAt_.reset(); }
    bool TargetHasEntries() {
        NoteTarget();
        return !emptiedAt_;
    }

private:
    // Processor time of the program's first thread, the one that runs its event loop.
    double GuiThreadCpuSeconds() const {
        const std::string path =
            "/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/schedstat";
        std::FILE* file = std::fopen(path.c_str(), "r");
        unsigned long long ns = 0;
        if (file != nullptr) {
            if (std::fscanf(file, "%llu", &ns) != 1)
                ns = 0;
            std::fclose(file);
        }
        return static_cast<double>(ns) / 1e9;
    }

    void NoteTarget() {
        if (!emptiedAt_ && !HasEntries(target_))
            emptiedAt_ = Clock::now();
    }

    void DrainEvents() {
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

    bool NextEvent(XEvent& event, std::chrono::milliseconds wait) {
        if (!XPending(display_)) {
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(wait.count()));
            NoteTarget();
            if (!XPending(display_))
                return false;
        }
        XNextEvent(display_, &event);
        return true;
    }

    bool IsProgramMenu(Window window) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, window, &attributes) || attributes.height <= 120)
            return false;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format,
                               &count, &after, &data) != Success ||
            data == nullptr)
            return false;
        const long pid = count == 1 && format == 32 ? *reinterpret_cast<long*>(data) : 0;
        XFree(data);
        return pid == pid_;
    }

    template <typename Done> bool PressUntilGone(Window menu, KeySym key, Done done) {
        const KeyCode code = XKeysymToKeycode(display_, key);
        for (int attempt = 0; attempt < 10; ++attempt) {
            input_.Key(display_, code, True, CurrentTime);
            input_.Key(display_, code, False, CurrentTime);
            XFlush(display_);
            const auto deadline = Clock::now() + 500ms;
            while (Clock::now() < deadline) {
                if (done())
                    return true;
                XEvent event;
                if (!NextEvent(event, 10ms))
                    continue;
                if ((event.type == UnmapNotify && event.xunmap.window == menu) ||
                    (event.type == DestroyNotify && event.xdestroywindow.window == menu))
                    return true;
            }
        }
        return false;
    }

    Display* display_;
    FakeInput input_;
    Window root_ = 0;
    Window icon_;
    long pid_;
    std::string target_;
    Atom pidAtom_ = 0;
    int iconX_ = 0, iconY_ = 0;
    unsigned nextButton_ = 1;
    std::optional<Clock::time_point> emptiedAt_;
};

} // namespace

int main(int argc, char** argv) {
    const char* icon = TextArg(argc, argv, "--icon");
    const char* target = TextArg(argc, argv, "--target");
    const char* log = TextArg(argc, argv, "--log");
    const long pid = Arg(argc, argv, "--pid", 0);
    if (icon == nullptr || target == nullptr || log == nullptr || pid <= 0)
        Fail("usage: --icon WINDOW --pid PID --target DIR --log FILE [--files N] [--folders M] "
             "[--cycles C] [--rest-clicks K] [--timeout S]");
    const int files = std::max(1, Arg(argc, argv, "--files", 100000));
    const int folders = std::max(1, Arg(argc, argv, "--folders", 100));
    const int cycles = std::max(1, Arg(argc, argv, "--cycles", 3));
    const int restClicks = std::max(1, Arg(argc, argv, "--rest-clicks", 5));
    const std::chrono::seconds timeout(std::max(1, Arg(argc, argv, "--timeout", 300)));
    // Between clicks, so each one meets a program that has settled from the last.
    const auto pause = 100ms;

    Probe probe(std::strtoul(icon, nullptr, 0), pid, target);
    int lostClicks = 0;
    // A click that opens the menu, sent again when one was lost; timed from the first, since
    // that is when the user asked.
    const auto openMenu = [&](Clock::time_point& sent) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto clicked = probe.ClickIcon();
            if (attempt == 0)
                sent = clicked;
            const Probe::Opening opening = probe.WaitForMenu(timeout);
            if (!opening.Lost)
                return opening.Menu;
            ++lostClicks;
        }
        Fail("three clicks on the icon in a row opened no menu");
    };
    const auto clickAndClose = [&](std::vector<double>& into) {
        Clock::time_point sent;
        const Window menu = openMenu(sent);
        into.push_back(Milliseconds(Clock::now() - sent));
        if (!probe.CloseMenu(menu))
            Fail("the menu did not close on Escape");
        std::this_thread::sleep_for(pause);
    };

    std::vector<double> rest, walk, walkSeconds;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        BuildTree(target, files, folders);
        for (int i = 0; i < restClicks; ++i)
            clickAndClose(rest);

        // Run-now from the menu; taken once the menu goes or the delete log grows.
        const long long logBefore = FileSize(log);
        Clock::time_point sent;
        const Window menu = openMenu(sent);
        probe.WatchTarget();
        const auto asked = Clock::now();
        if (!probe.PickItem(menu, XK_r, [&] { return FileSize(log) > logBefore; }))
            Fail("run-now was not taken from the menu");
        while (probe.TargetHasEntries())
            clickAndClose(walk);
        while (!probe.EmptiedAt())
            probe.TargetHasEntries();
        walkSeconds.push_back(std::chrono::duration<double>(*probe.EmptiedAt() - asked).count());
        // Whatever follows the last deletion (log closing, the tip) is not rest yet.
        std::this_thread::sleep_for(1s);
    }
    if (walk.empty())
        Fail("no click fell within a cleaning (a walk shorter than one click?)");

    const double restMs = Median(rest), walkMs = Median(walk);
    std::printf("%d files in %d folders, %d cleanings, %zu clicks at rest, %zu during the walk, "
                "medians\n",
                files, folders, cycles, rest.size(), walk.size());
    if (lostClicks > 0)
        std::printf("%d clicks opened no menu and were sent again\n", lostClicks);
    std::printf("walk (run-now to an empty target) %.2f s\n", Median(walkSeconds));
    std::printf("menu open after a click: during the walk %.1f ms (worst %.1f)  at rest %.1f ms  "
                "ratio %.1f (aim: within 100 ms during the walk)\n",
                walkMs, *std::max_element(walk.begin(), walk.end()), restMs, walkMs / restMs);
    return 0;
}
