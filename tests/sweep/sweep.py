#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The fault sweep: fails the program's file calls one at a time and checks what stands after.

Each scenario drives the real program, headless, as a user's machine would run it: a cleaning
from the command line in delete mode and in trash mode, the resident program saving setting.ini
as it ends (and creating it at a first start), and the editor's list save through its driver. A
survey run lists every call site of the program's own code (tests/sweep/fault_shim.c); then each
site's calls are failed in turn, with each errno. For every case:

- the process ends by itself (no death by a signal) within a bound;
- nothing is lost: the files outside the target and the kept files are as before, a file gone in
  trash mode is in the trash, every trash entry has its record and every record its entry, no
  delete-log line names a file that is still there, and settings and lists hold the old bytes or
  the new;
- where the outcome differs from the run without a fault, the failure is said: an exit status or
  a line on standard error that the clean run does not give.

Then the crash sweep: the process is killed (SIGKILL) just before each call of a cleaning in trash
mode, of an undo of one and of the purge of what it moved, as a power cut would stop it; an undo
afterwards must find every file where it was or in the trash, each entry of the trash with its
record, and a file that took the name of one of them untouched, and a purge started again must
take all that was ours and nothing of another program's.

Usage: sweep.py --program PATH --shim PATH --list-save PATH [--full] [--jobs N]
"""
import argparse
import collections
import concurrent.futures
import errno
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

CALLS = ("write", "openat", "renameat", "unlinkat", "mkdirat", "getdents64", "fsync", "close",
         "fstatat")
ERRNOS = ("ENOSPC", "EIO", "EACCES", "EROFS", "EMFILE")
KINDS = ("absorbed", "said", "silent", "loss", "crash", "hang", "not reached")
BAD_KINDS = ("silent", "loss", "crash", "hang")
CRASH_KINDS = ("whole", "loss", "crash", "hang", "not reached")
BOUND_SECONDS = 30

INTERVAL_KIND = "間隔指定".encode("cp932")
ONE_MINUTE = "1分".encode("cp932")
HEADER = (b"###### Sorrelwickhaven v3.00 SettingData ######\r\n"
          b"######  Don't edit this file by manual!  ######\r\n\r\n")
STAMP = re.compile(rb"^\d{4}/\d\d/\d\d \d\d:\d\d(:\d\d)?\t")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def tree(folder):
    """Every path below folder, relative, with the bytes of each file (None for the rest)."""
    found = {}
    for top, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(top, name)
            relative = os.path.relpath(path, folder)
            found[relative] = read(path) if os.path.isfile(path) and not os.path.islink(path) else None
    return found


def log_lines(folder, root):
    """The lines of every log below folder, stamps taken off and the world's folder named ROOT,
    in file order."""
    lines = []
    for top, _, files in sorted(os.walk(folder)):
        for name in sorted(files):
            for line in (read(os.path.join(top, name)) or b"").split(b"\r\n"):
                if line:
                    lines.append(STAMP.sub(b"", line).replace(root.encode(), b"ROOT"))
    return lines


class Outcome:
    def __init__(self, status, stdout, stderr):
        self.status = status  # the exit status, negative for a signal, None for a hang
        self.stdout = stdout
        self.stderr = stderr


def run_process(argv, env, cwd, on_start=None):
    started = time.monotonic()
    process = subprocess.Popen(argv, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if on_start is not None:
        on_start(process, started)
    try:
        out, err = process.communicate(timeout=max(1, BOUND_SECONDS - (time.monotonic() - started)))
        return Outcome(process.returncode, out, err)
    except subprocess.TimeoutExpired:
        process.kill()
        out, err = process.communicate()
        return Outcome(None, out, err)


class Scenario:
    """A world laid out in a folder, the program run in it, and what is judged afterwards."""
    name = ""

    def __init__(self, tools):
        self.tools = tools

    def environment(self, root):
        env = {
            "PATH": "/usr/bin:/bin",
            "HOME": os.path.join(root, "home"),
            "XDG_RUNTIME_DIR": os.path.join(root, "run"),
            "XDG_DATA_HOME": os.path.join(root, "data"),
            "XDG_CONFIG_HOME": os.path.join(root, "config"),
            "LANG": "C.UTF-8",
        }
        for key in ("HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME"):
            os.makedirs(env[key], mode=0o700, exist_ok=True)
        return env

    def install(self, root):
        """The program as an unpacked copy: its data folder is its own folder."""
        app = os.path.join(root, "app")
        os.makedirs(app, exist_ok=True)
        os.link(self.tools.program, os.path.join(app, "sorrelwickhaven"))
        return app

    def prepare(self, root):
        raise NotImplementedError

    def run(self, root, env):
        raise NotImplementedError

    def state(self, root):
        """What a user would compare: equal to the clean run's means the fault changed nothing."""
        raise NotImplementedError

    def losses(self, root, baseline_state):
        """What is lost or misreported, in words."""
        raise NotImplementedError


class Cleaning(Scenario):
    """--run of a list of two items: a tree with kept files, sub-folders, an empty folder and a
    link out of the tree, and a second target beside it."""

    def __init__(self, tools, trash):
        super().__init__(tools)
        self.trash = trash
        self.name = "run, trash" if trash else "run, delete"

    FILES = {
        "one/a.txt": b"one/a", "one/sub/b.txt": b"one/sub/b", "one/sub/deeper/c.txt": b"one/c",
        "one/held/x.keep": b"one/held/keep", "one/held/h.txt": b"one/held/h",
        "one/top.keep": b"one/top.keep", "two/d.txt": b"two/d", "two/more/e.txt": b"two/e",
        "two/more/f.txt": b"two/f",
    }

    def prepare(self, root):
        app = self.install(root)
        for relative, data in self.FILES.items():
            write(os.path.join(root, "targets", relative), data)
        os.makedirs(os.path.join(root, "targets/one/empty"))
        write(os.path.join(root, "outside/precious"), b"precious")
        os.symlink(os.path.join(root, "outside"), os.path.join(root, "targets/one/link"))
        items = b"".join(b"%s,%s,%s,%s,keep\r\n" % (name.encode(), os.path.join(root, "targets",
                         name).encode(), INTERVAL_KIND, ONE_MINUTE) for name in ("one", "two"))
        write(os.path.join(app, "list.lst"), HEADER + items)
        settings = [b"ShowMainWindow=0", b"ShowBaloon=0", b"RegistStartup=0", b"MakeDeleteLog=1",
                    b"SepDeleteLog=0", b"MakeErrorLog=1", b"SepErrorLog=0",
                    b"DefaultList=" + os.path.join(app, "list.lst").encode(),
                    b"NotDeleteSubFolder=0"]
        if self.trash:
            settings.append(b"MoveToTrash=1")
        write(os.path.join(app, "setting.ini"), HEADER + b"".join(s + b"\r\n" for s in settings))

    def run(self, root, env):
        return run_process([os.path.join(root, "app/sorrelwickhaven"), "--run"], env, root)

    def trash_entries(self, root):
        files = os.path.join(root, "data/Trash/files")
        info = os.path.join(root, "data/Trash/info")
        entries = sorted(os.listdir(files)) if os.path.isdir(files) else []
        records = sorted(os.listdir(info)) if os.path.isdir(info) else []
        return entries, records

    def state(self, root):
        # What stays and what the logs say. Where the trash's files went is not compared: a folder
        # refused a move whole goes file by file, which leaves the same files in the trash.
        logs = log_lines(os.path.join(root, "app/ClearLog"), root) + log_lines(
            os.path.join(root, "app/ErrorLog"), root)
        return sorted(tree(os.path.join(root, "targets")).items()), logs

    def losses(self, root, baseline_state):
        lost = []
        if read(os.path.join(root, "outside/precious")) != b"precious":
            lost.append("a file outside the target changed")
        targets = tree(os.path.join(root, "targets"))
        trashed = tree(os.path.join(root, "data/Trash/files"))
        trashed_bytes = {data for data in trashed.values() if data is not None}
        for relative, data in self.FILES.items():
            if targets.get(relative) == data:
                continue
            if relative.endswith(".keep"):
                lost.append("kept file %s gone" % relative)
            elif relative in targets:
                lost.append("%s changed" % relative)
            elif self.trash and data not in trashed_bytes:
                lost.append("%s neither in its folder nor in the trash" % relative)
        entries, records = self.trash_entries(root)
        if sorted(e + ".trashinfo" for e in entries) != records:
            lost.append("trash entries %s against records %s" % (entries, records))
        # The delete log names files by their names alone; the fixture's names are unique.
        still_there = {os.path.basename(relative).encode() for relative in targets}
        for line in log_lines(os.path.join(root, "app/ClearLog"), root):
            if line.startswith(b"[File] ") and line[len(b"[File] "):] in still_there:
                lost.append("the delete log names %s, still there" % line.decode(errors="replace"))
        return lost


class SettingsSave(Scenario):
    """The resident program without a display, ended by SIGTERM: it writes setting.ini as it
    ends, and at a first start creates it before anything else."""

    def __init__(self, tools, first_start):
        super().__init__(tools)
        self.first_start = first_start
        self.name = "setting.ini, first start" if first_start else "setting.ini, at the end"

    # Not the program's own form, so that its save shows in the bytes.
    OLD = HEADER + b"ShowMainWindow=0\r\nShowBaloon=1\r\nRegistStartup=0\r\n# older\r\n"

    def prepare(self, root):
        app = self.install(root)
        if not self.first_start:
            write(os.path.join(app, "setting.ini"), self.OLD)

    def run(self, root, env):
        # SIGTERM is sent once the program catches it, so that it is the program's own end that
        # is swept, not the moment before it listens.
        return run_resident(root, env, lambda: True)

    def state(self, root):
        return read(os.path.join(root, "app/setting.ini"))

    def losses(self, root, baseline_state):
        now = self.state(root)
        old = None if self.first_start else self.OLD
        if now not in (old, baseline_state):
            return ["setting.ini holds neither the old bytes nor the new: %r" % (now,)]
        return []


class ListSave(Scenario):
    """The editor's list save, through its driver: one item with rules of its own added to a list
    of two, one of which has rules beside the list."""
    name = "list save"
    OLD = HEADER + b"one,/tmp/one,%s,%s,keep\r\ntwo,/tmp/two,%s,%s,\r\n" % (
        INTERVAL_KIND, ONE_MINUTE, INTERVAL_KIND, ONE_MINUTE)
    OLD_RULES = "[one]\nKeepNewer=1日\n".encode()

    def prepare(self, root):
        write(os.path.join(root, "lists/list.lst"), self.OLD)
        write(os.path.join(root, "lists/list.lst.rules"), self.OLD_RULES)

    def run(self, root, env):
        return run_process([self.tools.list_save, os.path.join(root, "lists/list.lst")], env, root)

    def state(self, root):
        return (read(os.path.join(root, "lists/list.lst")),
                read(os.path.join(root, "lists/list.lst.rules")))

    def losses(self, root, baseline_state):
        (list_now, rules_now) = self.state(root)
        (list_new, rules_new) = baseline_state
        found = []
        if list_now not in (self.OLD, list_new):
            found.append("the list holds neither the old bytes nor the new: %r" % (list_now,))
        if rules_now not in (self.OLD_RULES, rules_new):
            found.append("the rules hold neither the old bytes nor the new: %r" % (rules_now,))
        # The list is written last: a new list never stands beside the old rules.
        if list_now == list_new and rules_now != rules_new:
            found.append("the new list stands beside the old rules")
        return found


class CrashInRun(Cleaning):
    """A cleaning into the trash killed at a call; an undo afterwards."""

    def __init__(self, tools):
        super().__init__(tools, trash=True)
        self.name = "crash in a run"
        self.decoy = None  # a path of the target that a new file took after the run

    def recover(self, root):
        """The undo after the crash, without a fault: the outcome, or what went wrong with it."""
        env = self.environment(root)
        outcome = run_process([os.path.join(root, "app/sorrelwickhaven"), "--undo-last-run"], env,
                              root)
        if outcome.status is None:
            return ["the undo after the crash hung"]
        if outcome.status < 0:
            return ["the undo after the crash died of signal %d" % -outcome.status]
        return self.accounted_for(root)

    def accounted_for(self, root):
        lost = []
        if read(os.path.join(root, "outside/precious")) != b"precious":
            lost.append("a file outside the target changed")
        targets = tree(os.path.join(root, "targets"))
        trashed = {d for d in tree(os.path.join(root, "data/Trash/files")).values() if d is not None}
        for relative, data in self.FILES.items():
            if relative == self.decoy:
                if targets.get(relative) != b"decoy":
                    lost.append("the file that took the name %s was put over" % relative)
                if data not in trashed:
                    lost.append("%s neither in its folder nor in the trash" % relative)
            elif targets.get(relative) == data:
                continue
            elif relative.endswith(".keep") or relative in targets:
                lost.append("%s changed or gone" % relative)
            elif data not in trashed:
                lost.append("%s neither in its folder nor in the trash" % relative)
        entries, records = self.trash_entries(root)
        for entry in entries:
            if entry + ".trashinfo" not in records:
                lost.append("the trash entry %s has no record" % entry)
        return lost


class CrashInUndo(CrashInRun):
    clean_statuses = (1,)  # the name taken is said

    """An undo of a cleaning into the trash killed at a call, while a new file holds one name;
    a second undo afterwards."""

    def __init__(self, tools):
        super().__init__(tools)
        self.name = "crash in an undo"
        self.decoy = "one/a.txt"

    def prepare(self, root):
        super().prepare(root)
        outcome = Cleaning.run(self, root, self.environment(root))
        if outcome.status != 0:
            raise RuntimeError("the run before the undo failed: %r" % outcome.stderr)
        write(os.path.join(root, "targets", self.decoy), b"decoy")

    def run(self, root, env):
        return run_process([os.path.join(root, "app/sorrelwickhaven"), "--undo-last-run"], env,
                           root)


class CrashInPurge(CrashInRun):
    """The resident program's purge at start of what a run moved into the trash long ago, killed
    at a call, beside another program's entry in the same trash; the program started again
    afterwards finishes the purge."""

    def __init__(self, tools):
        super().__init__(tools)
        self.name = "crash in a purge"

    def prepare(self, root):
        super().prepare(root)
        app = os.path.join(root, "app")
        outcome = Cleaning.run(self, root, self.environment(root))
        if outcome.status != 0:
            raise RuntimeError("the run before the purge failed: %r" % outcome.stderr)
        # Moved long ago, as the record says; and the purge switched on, a day.
        record = os.path.join(app, "MovedToTrash.txt")
        lines = []
        for line in read(record).split(b"\n"):
            fields = line.split(b"\t")
            if fields[0] == b"M":
                fields[2] = b"0"
            lines.append(b"\t".join(fields))
        write(record, b"\n".join(lines))
        settings = read(os.path.join(app, "setting.ini"))
        write(os.path.join(app, "setting.ini"), settings + b"TrashKeepDays=1\r\n")
        write(os.path.join(root, "data/Trash/files/foreign.txt"), b"foreign")
        write(os.path.join(root, "data/Trash/info/foreign.txt.trashinfo"),
              b"[Trash Info]\nPath=/elsewhere/foreign.txt\nDeletionDate=2020-01-01T00:00:00\n")

    @staticmethod
    def old_entries_recorded(root):
        """How many entries moved long ago the record still holds, its lines folded in order."""
        standing = {}
        for line in (read(os.path.join(root, "app/MovedToTrash.txt")) or b"").split(b"\n"):
            fields = line.split(b"\t")
            if fields[0] == b"M" and len(fields) == 13:
                standing[(fields[4], fields[5])] = fields[2] == b"0"
            elif fields[0] == b"F" and len(fields) == 3:
                standing.pop((fields[1], fields[2]), None)
        return sum(standing.values())

    def run(self, root, env):
        # The purge runs once the start is over, and has ended when the record holds no entry
        # moved long ago; the program is asked to end after it.
        return run_resident(root, env, lambda: self.old_entries_recorded(root) == 0)

    def recover(self, root):
        outcome = self.run(root, self.environment(root))
        if outcome.status is None:
            return ["the start after the crash hung"]
        if outcome.status != 0:
            return ["the start after the crash ended with %s" % outcome.status]
        lost = []
        if read(os.path.join(root, "outside/precious")) != b"precious":
            lost.append("a file outside the target changed")
        if read(os.path.join(root, "data/Trash/files/foreign.txt")) != b"foreign" or not \
                os.path.exists(os.path.join(root, "data/Trash/info/foreign.txt.trashinfo")):
            lost.append("another program's entry in the trash was touched")
        entries, records = self.trash_entries(root)
        if entries != ["foreign.txt"]:
            lost.append("the purge left %s" % entries)
        for entry in entries:
            if entry + ".trashinfo" not in records:
                lost.append("the trash entry %s has no record" % entry)
        targets = tree(os.path.join(root, "targets"))
        for relative, data in self.FILES.items():
            if relative.endswith(".keep") and targets.get(relative) != data:
                lost.append("kept file %s gone" % relative)
        return lost


def run_resident(root, env, done):
    """The resident program of the world at `root`, sent SIGTERM once it catches it and `done()`
    is true; left alone once the fault has fired, which may kill it."""
    fired = env.get("SWH_FAULT_FIRED", "")

    def terminate_when_done(process, started):
        while process.poll() is None and time.monotonic() - started < BOUND_SECONDS:
            if fired and os.path.exists(fired) and env.get("SWH_FAULT_KILL"):
                return
            if done() and catches_sigterm(process.pid):
                process.send_signal(signal.SIGTERM)
                return
            time.sleep(0.01)
    return run_process([os.path.join(root, "app/sorrelwickhaven")], env, root,
                       terminate_when_done)


def catches_sigterm(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("SigCgt:"):
                    return int(line.split()[1], 16) & (1 << (signal.SIGTERM - 1)) != 0
    except OSError:
        pass
    return False


class Case:
    def __init__(self, scenario, call, site, nth, error):
        self.scenario, self.call, self.site, self.nth, self.error = scenario, call, site, nth, error

    def describe(self):
        return "%s: %s at +%s, call %d, %s" % (self.scenario.name, self.call, self.site, self.nth,
                                                 self.error)

    def reproduce(self):
        how = ("SWH_FAULT_KILL=1" if self.error == "SIGKILL" else
               "SWH_FAULT_ERRNO=%d" % getattr(errno, self.error))
        return ("SWH_FAULT_CALL=%s SWH_FAULT_SITE=%s SWH_FAULT_NTH=%d %s" %
                (self.call, self.site, self.nth, how))


class Sweep:
    def __init__(self, tools, scratch):
        self.tools = tools
        self.scratch = scratch
        self.baselines = {}

    def world(self, scenario, label):
        root = tempfile.mkdtemp(prefix=label + "-", dir=self.scratch)
        scenario.prepare(root)
        return root

    def survey(self, scenario):
        """The clean run: its state, its outcome and every call site with how often it is called."""
        root = self.world(scenario, "survey")
        env = scenario.environment(root)
        trace = os.path.join(root, "trace")
        env.update(LD_PRELOAD=self.tools.shim, SWH_FAULT_TRACE=trace)
        outcome = scenario.run(root, env)
        if outcome.status not in getattr(scenario, "clean_statuses", (0,)):
            sys.exit("sweep: the clean run of %r ended with %s:\n%s" %
                     (scenario.name, outcome.status, outcome.stderr.decode(errors="replace")))
        counts = collections.Counter()
        for line in (read(trace) or b"").decode().splitlines():
            call, site = line.split()
            counts[(call, site)] += 1
        self.baselines[scenario] = (scenario.state(root), outcome)
        shutil.rmtree(root, ignore_errors=True)
        return counts

    def run_crash_case(self, case):
        scenario = case.scenario
        root = self.world(scenario, "crash")
        env = scenario.environment(root)
        fired = os.path.join(root, "fired")
        env.update(LD_PRELOAD=self.tools.shim, SWH_FAULT_CALL=case.call, SWH_FAULT_SITE=case.site,
                   SWH_FAULT_NTH=str(case.nth), SWH_FAULT_KILL="1", SWH_FAULT_FIRED=fired)
        outcome = scenario.run(root, env)
        detail = ""
        if outcome.status is None:
            kind = "hang"
        elif not os.path.exists(fired):
            kind = "not reached"
        elif outcome.status != -signal.SIGKILL:
            kind, detail = "crash", "ended with %s, not killed" % outcome.status
        elif lost := scenario.recover(root):
            kind, detail = "loss", "; ".join(lost)
        else:
            kind = "whole"
        if kind in BAD_KINDS or kind == "crash":
            return case, kind, detail, root
        shutil.rmtree(root, ignore_errors=True)
        return case, kind, detail, root

    def run_case(self, case):
        scenario = case.scenario
        root = self.world(scenario, "case")
        env = scenario.environment(root)
        fired = os.path.join(root, "fired")
        env.update(LD_PRELOAD=self.tools.shim, SWH_FAULT_CALL=case.call, SWH_FAULT_SITE=case.site,
                   SWH_FAULT_NTH=str(case.nth), SWH_FAULT_ERRNO=str(getattr(errno, case.error)),
                   SWH_FAULT_FIRED=fired)
        outcome = scenario.run(root, env)
        baseline_state, baseline = self.baselines[scenario]
        detail = ""
        if outcome.status is None:
            kind = "hang"
        elif outcome.status < 0:
            kind, detail = "crash", "signal %d" % -outcome.status
        elif not os.path.exists(fired):
            kind = "not reached"
        elif lost := scenario.losses(root, baseline_state):
            kind, detail = "loss", "; ".join(lost)
        elif scenario.state(root) == baseline_state:
            kind = "absorbed"
        else:
            new_lines = set(outcome.stderr.splitlines()) - set(baseline.stderr.splitlines())
            said = outcome.status != baseline.status or new_lines
            kind = "said" if said else "silent"
            if not said:
                detail = "exit %d, nothing on standard error" % outcome.status
        if kind in BAD_KINDS:
            err = outcome.stderr.decode(errors="replace").strip()
            detail += ("\n      stderr: " + err.replace("\n", "\n              ")) if err else ""
        else:
            shutil.rmtree(root, ignore_errors=True)
        return case, kind, detail, root


def plan(scenario, counts, full):
    """Each site with each errno: its first call, and its last where it is called more often (a
    sweep that reaches every site). --full fails every call of every site."""
    cases = []
    for (call, site), count in sorted(counts.items()):
        if call not in CALLS:
            continue
        numbers = range(1, count + 1) if full else sorted({1, count})
        for nth in numbers:
            for error in ERRNOS:
                cases.append(Case(scenario, call, site, nth, error))
    return cases


def plan_crashes(scenario, counts, full):
    """Each site: its first call and its last (--full: every call), the process killed there."""
    cases = []
    for (call, site), count in sorted(counts.items()):
        if call not in CALLS:
            continue
        for nth in (range(1, count + 1) if full else sorted({1, count})):
            cases.append(Case(scenario, call, site, nth, "SIGKILL"))
    return cases


def print_table(table, sites, kinds):
    widths = [10, 6, 6] + [max(8, len(k)) for k in kinds]
    print("  ".join(h.ljust(w) for h, w in zip(("call", "sites", "cases") + kinds, widths)))
    totals = collections.Counter()
    for call in CALLS:
        row = table.get(call, collections.Counter())
        cells = [call, str(len(sites[call])), str(sum(row.values()))] + [str(row[k]) for k in kinds]
        print("  ".join(c.ljust(w) for c, w in zip(cells, widths)))
        totals.update(row)
    cells = ["all", str(sum(len(s) for s in sites.values())), str(sum(totals.values()))] + [
        str(totals[k]) for k in kinds]
    print("  ".join(c.ljust(w) for c, w in zip(cells, widths)))


def sweep_cases(pool, runner, cases):
    table = collections.defaultdict(collections.Counter)
    sites = collections.defaultdict(set)
    bad = []
    for case, kind, detail, root in pool.map(runner, cases):
        table[case.call][kind] += 1
        sites[case.call].add((case.scenario.name, case.site))
        if kind in BAD_KINDS:
            bad.append((case, kind, detail, root))
    return table, sites, bad


class Tools:
    def __init__(self, arguments):
        self.program = os.path.realpath(arguments.program)
        self.shim = os.path.realpath(arguments.shim)
        self.list_save = os.path.realpath(arguments.list_save)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--shim", required=True)
    parser.add_argument("--list-save", required=True)
    parser.add_argument("--full", action="store_true", help="fail every call, not every site")
    parser.add_argument("--jobs", type=int, default=(os.cpu_count() or 1) * 2)
    arguments = parser.parse_args()
    tools = Tools(arguments)
    started = time.monotonic()
    scratch = tempfile.mkdtemp(prefix="swh-sweep-")
    sweep = Sweep(tools, scratch)
    scenarios = [Cleaning(tools, trash=False), Cleaning(tools, trash=True),
                 SettingsSave(tools, first_start=False), SettingsSave(tools, first_start=True),
                 ListSave(tools)]
    cases = []
    for scenario in scenarios:
        cases += plan(scenario, sweep.survey(scenario), arguments.full)
    crash_scenarios = [CrashInRun(tools), CrashInUndo(tools), CrashInPurge(tools)]
    crashes = []
    for scenario in crash_scenarios:
        crashes += plan_crashes(scenario, sweep.survey(scenario), arguments.full)

    with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
        table, sites, bad = sweep_cases(pool, sweep.run_case, cases)
        crash_table, crash_sites, crash_bad = sweep_cases(pool, sweep.run_crash_case, crashes)

    print_table(table, sites, KINDS)
    print("%d cases of %s, each failed with %s" % (
        len(cases), ", ".join(s.name for s in scenarios), ", ".join(ERRNOS)))
    print()
    print_table(crash_table, crash_sites, CRASH_KINDS)
    print("%d cases of %s, each killed just before the call, then undone or purged again; "
          "%.0f s in all" % (
        len(crashes), ", ".join(s.name for s in crash_scenarios), time.monotonic() - started))
    bad += crash_bad
    for case, kind, detail, root in bad[:40]:
        print("\n%s: %s\n    %s\n    %s\n    world kept in %s" % (kind, case.describe(), detail,
                                                                   case.reproduce(), root))
    if len(bad) > 40:
        print("\n... and %d more" % (len(bad) - 40))
    if not bad:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
