// SPDX-License-Identifier: MIT
#pragma once
// The program as a script runs it (`sorrelwickhaven --run LIST`), from a copy in a folder of the
// bench's own: its data folder is the folder of its executable, so the setting.ini written there
// is the one it reads, and its logs, run times and trash journal stay there. It is also given a
// runtime folder there ($XDG_RUNTIME_DIR, as a desktop session has one) for its lock files: one a
// target folder, which would otherwise pile up in the user's state folder, a new one for every
// fresh tree of every round.
#include "ProcessTiming.h"

#include "core/list/ListFile.h"
#include "core/list/ScheduleText.h"
#include "core/list/SettingData.h"
#include "core/list/SettingsFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace swh::bench {

// The program the benches run: the one after --program, else sorrelwickhaven in the build folder
// that holds the bench's own folder (build-bench/bench/..).
inline std::string ProgramPath(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--program") == 0)
            return argv[i + 1];
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
           "sorrelwickhaven";
}

// A "1分" interval item over `folder`, as the list editor writes one.
inline ListItem IntervalItem(const std::string& name, const std::string& folder,
                             const std::string& exclusions = "") {
    return ListItem{name, folder, IntervalKindText(), IntervalLabels().front().Label, exclusions};
}

class ProgramCopy {
public:
    ProgramCopy(const std::string& program, const std::string& folder)
        : Folder(folder), Executable(folder + "/sorrelwickhaven"), List(folder + "/bench.lst"),
          Runtime(folder + "/runtime") {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::create_directories(folder, error);
        fs::copy_file(program, Executable, fs::copy_options::overwrite_existing, error);
        if (error) {
            std::fprintf(stderr, "cannot copy %s to %s: %s\n", program.c_str(), Executable.c_str(),
                         error.message().c_str());
            std::exit(1);
        }
        ::mkdir(Runtime.c_str(), 0700);
    }

    void Write(const ClassSettingData& settings, const std::vector<ListItem>& items) const {
        if (!WriteSettings(Folder + "/setting.ini", settings) || !WriteListFile(List, items)) {
            std::fprintf(stderr, "cannot write the settings and the list in %s\n", Folder.c_str());
            std::exit(1);
        }
    }

    std::vector<std::string> Run() const { return {Executable, "--run", List}; }
    // How it is started: `more` are further variables for its environment.
    ProcessOptions Options(std::vector<std::string> more = {}) const {
        ProcessOptions options;
        options.Environment = std::move(more);
        options.Environment.push_back("XDG_RUNTIME_DIR=" + Runtime);
        return options;
    }

    // Everything that runs left beside the executable, its settings and its list (logs, run
    // times, the trash journal, lock files), so that each round starts as the first did.
    void Forget() const {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(Folder))
            if (entry.path() != Executable && entry.path() != List &&
                entry.path().filename() != "setting.ini")
                fs::remove_all(entry.path());
        ::mkdir(Runtime.c_str(), 0700);
    }

    const std::string Folder;
    const std::string Executable;
    const std::string List;
    const std::string Runtime;
};

} // namespace swh::bench
