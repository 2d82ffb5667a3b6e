// The list editor's folder contents view against `ls -A` of the same folder: a folder of N entries
// (files and sub-folders, mixed-case and Japanese names), the view rebuilt from the folder text,
// laid out and painted on the offscreen platform, and ls sorting by the same locale, in
// alternating order over several rounds; prints the median ratio.
//
// Usage: folder_view_bench [--entries N] [--rounds R]
// The locale is the first of $LC_ALL, ja_JP.UTF-8, en_US.UTF-8 and C.UTF-8 that is installed.
#include "editor/FolderContentsModel.h"
#include "editor/Main.h"
#include "engine/Cleaner.h"
#include "platform/ExecutableFolder.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace swh::bench;

std::string ChooseLocale() {
    std::vector<std::string> candidates;
    if (const char* all = std::getenv("LC_ALL"); all != nullptr && *all != '\0')
        candidates.emplace_back(all);
    for (const char* name : {"ja_JP.UTF-8", "en_US.UTF-8", "C.UTF-8"})
        candidates.emplace_back(name);
    for (const std::string& name : candidates)
        if (std::setlocale(LC_ALL, name.c_str()) != nullptr)
            return name;
    return "C";
}

// One in ten a folder; names of several shapes, so the collation has work to do.
void BuildFolder(const std::string& root, int entries) {
    ::mkdir(root.c_str(), 0755);
    const char* const shapes[] = {"Report-%d.txt", "photo_%d.JPG", "データ%d.csv", ".cache%d",
                                  "mail %d.eml",   "写真%d.png",   "Zeta%d",       "alpha%d.log"};
    for (int i = 0; i < entries; ++i) {
        // Multiplying by a number prime to the count scatters the creation order.
        const int n = static_cast<int>((static_cast<long long>(i) * 7919) % entries);
        char name[64];
        std::snprintf(name, sizeof name, shapes[n % 8], n);
        const std::string path = root + "/" + name;
        if (n % 10 == 0) {
            ::mkdir(path.c_str(), 0755);
            continue;
        }
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::perror(path.c_str());
            std::exit(1);
        }
        ::close(fd);
    }
}

// ls -A of the folder, its output thrown away; started directly, without a shell.
double TimeLs(const std::string& root, const std::string& locale) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string lcAll = "LC_ALL=" + locale;
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "LC_", 3) != 0 && std::strncmp(*e, "LANG", 4) != 0)
            env.push_back(*e);
    env.push_back(const_cast<char*>(lcAll.c_str()));
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>("ls"), const_cast<char*>("-A"),
                    const_cast<char*>(root.c_str()), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "ls", &actions, nullptr, argv, env.data()) != 0) {
        std::fprintf(stderr, "ls could not be started\n");
        std::exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double seconds = Seconds(start);
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "ls failed\n");
        std::exit(1);
    }
    return seconds;
}

// The folder text typed in, and the view rebuilt, laid out and painted.
double TimeView(TFormMain& editor, const QString& root, int entries) {
    editor.EditFolderPath->clear();
    QCoreApplication::processEvents();
    const auto start = Clock::now();
    editor.EditFolderPath->setText(root);
    QCoreApplication::processEvents();
    const double seconds = Seconds(start);
    if (editor.FolderContents->rowCount() != entries) {
        std::fprintf(stderr, "the view shows %d entries, not %d\n",
                     editor.FolderContents->rowCount(), entries);
        std::exit(1);
    }
    return seconds;
}

// Reading and ordering alone, without the widget.
double TimeRead(const QString& root) {
    const auto start = Clock::now();
    const std::vector<swh::FolderContentsEntry> entries = swh::ReadFolderContents(root);
    return entries.empty() ? 0 : Seconds(start);
}

} // namespace

int main(int argc, char** argv) {
    const int entries = std::max(1, Arg(argc, argv, "--entries", 10000));
    const int rounds = std::max(1, Arg(argc, argv, "--rounds", 9));

    // The view's collation follows the process locale, as ls's does.
    const std::string locale = ChooseLocale();
    ::setenv("LC_ALL", locale.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const std::optional<std::string> folder = MakeBenchFolder();
    if (!folder)
        return 1;
    const std::string& base = *folder;
    const std::string root = base + "/folder";
    BuildFolder(root, entries);

    TFormCleaner cleaner;
    FormCleaner = &cleaner;
    TFormMain editor;
    FormMain = &editor;
    editor.show();
    QCoreApplication::processEvents();

    std::vector<double> ours, theirs, ratios, reads;
    for (int round = 0; round < rounds; ++round) {
        double tView, tLs;
        if (round % 2 == 0) {
            tView = TimeView(editor, QString::fromStdString(root), entries);
            tLs = TimeLs(root, locale);
        } else {
            tLs = TimeLs(root, locale);
            tView = TimeView(editor, QString::fromStdString(root), entries);
        }
        ours.push_back(tView);
        theirs.push_back(tLs);
        ratios.push_back(tView / tLs);
        reads.push_back(TimeRead(QString::fromStdString(root)));
    }
    std::printf("%d entries, locale %s, %d rounds, median of per-round ratios\n", entries,
                locale.c_str(), rounds);
    std::printf("view %.4f s  ls -A %.4f s  ratio %.2f (aim: within 3)\n", Median(ours),
                Median(theirs), Median(ratios));
    std::printf("of which reading and ordering %.4f s\n", Median(reads));
    FormMain = nullptr;
    FormCleaner = nullptr;
    fs::remove_all(base);
    return 0;
}
