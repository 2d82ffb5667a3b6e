// SPDX-License-Identifier: MIT
#include "app/ScriptCommand.h"

#include "app/ScriptTexts.h"
#include "core/cleaning/CleaningPreview.h"
#include "core/cleaning/CleaningRun.h"
#include "core/cleaning/TrashJournal.h"
#include "core/cleaning/TrashUndo.h"
#include "core/list/ListDocument.h"
#include "core/list/SettingsFile.h"
#include "desktop/CleaningSetup.h"
#include "desktop/DataFolder.h"
#include "desktop/Trash.h"
#include "system/Cp932.h"
#include "system/HostPath.h"
#include "system/ProcessLimits.h"
#include "system/TerminalText.h"
#include "system/TerminationRequest.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace swh {
namespace {

// A line in the terminal's character set. A reader that has gone (a closed pipe) loses the
// lines; a run goes on regardless, with its logs.
void WriteLine(std::FILE* stream, const std::string& utf8) {
    const std::string line = TerminalTextFromUtf8(utf8) + "\n";
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}
void Say(const std::string& utf8) {
    WriteLine(stdout, utf8);
}
void Complain(const std::string& utf8) {
    WriteLine(stderr, utf8);
}

// The path of an entry below an item's target, as the user finds it.
std::string EntryPath(const Item& item, const std::string& relativePath,
                      const std::string& cp932Name) {
    if (relativePath.empty())
        return Utf8FromCp932(cp932Name);
    return HostPathFromCp932(item.FolderPath()) + "/" + relativePath;
}

// What was asked for: the list's items, or those named, in the list's order.
struct Chosen {
    std::vector<Item> Items;
    int Status = ScriptSucceeded;
};

Chosen ChooseItems(const CommandLine& line, const ClassSettingData& settings,
                   const script::Texts& texts) {
    Chosen chosen;
    std::string listPath = line.List;
    if (listPath.empty()) {
        if (settings.DefaultList.empty()) {
            Complain(texts.NoList());
            chosen.Status = ScriptUsage;
            return chosen;
        }
        listPath = HostPathFromCp932(settings.DefaultList);
    }
    const LoadedList list = LoadList(listPath);
    if (list.TooLarge) {
        Complain(texts.ListTooLarge(listPath));
        chosen.Status = ScriptUsage;
        return chosen;
    }
    if (!list.Read) {
        // A list read only in part is not run in part: what it would leave out is not known.
        Complain(texts.ListUnreadable(listPath, list.Read));
        chosen.Status = ScriptUsage;
        return chosen;
    }
    // Unread rules could turn an item's trash into a delete for good: nothing is cleaned without
    // them, as without the settings. A line that cannot be read is passed over, and said.
    if (!list.RulesRead) {
        Complain(texts.RulesUnreadable(list.RulesPath, list.RulesRead));
        chosen.Status = ScriptUsage;
        return chosen;
    }
    for (const RulesProblem& problem : list.RulesProblems)
        Complain(texts.RulesLineUnread(list.RulesPath, problem));
    std::vector<std::string> wanted;
    for (const std::string& typed : line.Items)
        wanted.push_back(Cp932FromTerminalText(typed));
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const bool known =
            std::any_of(list.Entries.begin(), list.Entries.end(),
                        [&](const ListEntry& entry) { return entry.Stored.Name == wanted[i]; });
        if (!known) {
            Complain(texts.UnknownItem(line.Items[i]));
            chosen.Status = ScriptUsage;
        }
    }
    if (chosen.Status != ScriptSucceeded)
        return chosen;
    for (const ListEntry& entry : list.Entries) {
        const bool asked =
            std::find(wanted.begin(), wanted.end(), entry.Stored.Name) != wanted.end();
        // An item switched off is cleaned only when it is named.
        if (asked || (wanted.empty() && entry.Rules.IsEnabled()))
            chosen.Items.push_back(ReadItem(entry));
    }
    return chosen;
}

// The run's events as a terminal shows them: each failure on standard error as it comes, each
// item's line on standard output when it ends.
class RunPrinter : public RunEvents {
public:
    explicit RunPrinter(const script::Texts& texts) : texts_(texts) {}

    void EntryFailed(const Item& item, const EntryFailure& failure) override {
        Complain(texts_.EntryFailed(item.Name(),
                                    EntryPath(item, failure.RelativePath, failure.Name),
                                    failure.IsFolder, failure.Why));
    }
    void LogFailed(const Item& item, const std::string& hostPath, const Result& why) override {
        Complain(texts_.LogFailed(item.Name(), hostPath, why));
    }
    void ItemFinished(const ItemOutcome& outcome) override {
        if (const std::string problem = texts_.TargetProblem(outcome); !problem.empty())
            Complain(problem);
        Say(texts_.ItemLine(outcome));
    }
    bool StopRequested() override { return TerminationRequested(); }

private:
    const script::Texts& texts_;
};

int Run(std::vector<Item> items, const CleaningSettings& settings, const script::Texts& texts) {
    RunPrinter printer(texts);
    const RunOutcome run = RunCleaning(RunRequest{std::move(items), settings, {}}, printer);
    Say(texts.TotalLine(run));
    if (run.Stopped || TerminationRequested()) {
        Complain(texts.Stopped());
        return TerminationExitStatus();
    }
    // A refused target is the list's own mistake, but a script asked for it to be cleaned.
    const bool refused = std::any_of(run.Items.begin(), run.Items.end(), [](const ItemOutcome& i) {
        return i.Target == TargetState::Refused;
    });
    return run.HasFailures() || refused ? ScriptFailed : ScriptSucceeded;
}

int Preview(const std::vector<Item>& items, const CleaningSettings& settings,
            const script::Texts& texts) {
    int status = ScriptSucceeded;
    for (const Item& item : items) {
        if (TerminationRequested())
            break;
        Say(texts.PreviewHeader(item.Name(), item.FolderPath()));
        if (!CleaningWalk::IsWalkableFolderPath(item.FolderPath())) {
            // A run would refuse it as well: said, not shown as an empty folder.
            ItemOutcome refused;
            refused.ItemName = item.Name();
            refused.Folder = item.FolderPath();
            refused.Target = TargetState::NotWalkable;
            Complain(texts.TargetProblem(refused));
            status = ScriptFailed;
            continue;
        }
        const std::string target = HostPathFromCp932(item.FolderPath());
        const PreviewLimits limits = LimitsOf(settings.ForItem(item.Rules));
        // What goes is printed as the walk finds it; what stays after it, per item, as asked.
        std::vector<PreviewEntry> stays;
        PreviewCollector collector([&](const PreviewEntry& entry) {
            if (!entry.Goes) {
                stays.push_back(entry);
                return;
            }
            Say(texts.PreviewGoes(entry, target + "/" + entry.RelativePath, limits));
        });
        PreviewItem(item, settings, collector);
        for (const PreviewEntry& entry : stays) {
            // A target that cannot be walked is named by its own path.
            const bool isTarget = entry.RelativePath == target;
            Say(texts.PreviewStays(entry, isTarget ? target : target + "/" + entry.RelativePath,
                                   limits));
        }
        Say(texts.PreviewSummary(item.Name(), collector.Totals()));
    }
    if (TerminationRequested())
        return TerminationExitStatus();
    return status;
}

// Takes back, for each item asked for (every item when none), its last run that moved something
// into the trash: 0 when all of it came back, 1 when something did not (each said).
int Undo(const CommandLine& line, const script::Texts& texts) {
    std::vector<std::string> items;
    for (const std::string& typed : line.Items)
        items.push_back(Cp932FromTerminalText(typed));
    TrashJournal journal = ProgramTrashJournal();
    const UndoOutcome undone = UndoLastRuns(journal, DesktopTrash(), items);
    for (const EntryReturn& entry : undone.NotRestored)
        Complain(texts.NotUndone(entry.Entry, entry.Why));
    for (const std::string& item : undone.DeletedForGood)
        Complain(texts.DeletedForGood(item));
    if (!undone.Record)
        Complain(texts.RecordFailed(journal.Path(), undone.Record));
    if (undone.NothingToUndo() && undone.DeletedForGood.empty() && undone.Record) {
        Complain(texts.NothingToUndo());
        return ScriptFailed;
    }
    Say(texts.Undone(undone.Restored));
    return undone.AllBack() ? ScriptSucceeded : ScriptFailed;
}

} // namespace

int RunScriptCommand(const CommandLine& line) {
    const script::Texts texts(MessagesInJapanese());
    // A run goes on when its reader goes away (`--run | head`): its logs say the rest.
    std::signal(SIGPIPE, SIG_IGN);
    CatchTerminationSignals();
    RaiseOpenFileLimit();
    if (const std::optional<std::string> problem = DecideDataFolder()) {
        Complain(*problem);
        return ScriptFailed;
    }
    if (line.What == CommandLine::Action::Undo)
        return Undo(line, texts);
    ClassSettingData settings;
    // Run with the defaults instead, a trash the user chose would become a delete for good.
    if (const Result read = ReadSettings(SettingsFilePath(), settings); !read) {
        Complain(texts.SettingsUnreadable(SettingsFilePath(), read));
        return ScriptUsage;
    }
    Chosen chosen = ChooseItems(line, settings, texts);
    if (chosen.Status != ScriptSucceeded)
        return chosen.Status;
    const CleaningSettings cleaning = CleaningSettingsFor(settings);
    if (line.What == CommandLine::Action::Preview)
        return Preview(chosen.Items, cleaning, texts);
    return Run(std::move(chosen.Items), cleaning, texts);
}

} // namespace swh
