/* SPDX-License-Identifier: MIT */
/* Fails one chosen call of the program with a chosen errno, for the fault sweep.
 *
 * Loaded with LD_PRELOAD, it stands in front of the C library's file calls. Only calls made from
 * the program's own code count (the return address lies in the main executable): Qt's and the C
 * library's inner calls are theirs to handle. A call site is the return address's offset in the
 * executable, the same in every run of one build.
 *
 *   SWH_FAULT_TRACE=FILE   append "call site" for every counted call (the sweep's survey)
 *   SWH_FAULT_CALL=NAME    the call to fail (write, openat, renameat, ...), with
 *   SWH_FAULT_SITE=HEX     its site (unset: any site), and
 *   SWH_FAULT_NTH=N        the N-th call from that site (1 = the first)
 *   SWH_FAULT_ERRNO=N      the errno it fails with
 *   SWH_FAULT_FIRED=FILE   created when the fault was injected, so the sweep knows it ran
 *   SWH_FAULT_KILL=1       the chosen call is not failed: the process is killed (SIGKILL) just
 *                          before it, as a crash or a power cut would stop it there
 */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

static uintptr_t exeBase, exeStart, exeEnd;
static int traceFd = -1;
static const char* failCall;
static uintptr_t failSite;
static int anySite;
static long failNth;
static int failErrno;
static const char* firedFile;
static long hits;
static int killInstead;

static int FindExecutable(struct dl_phdr_info* info, size_t size, void* data) {
    (void)size;
    (void)data;
    /* The first object is the program itself. */
    uintptr_t low = UINTPTR_MAX, high = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)* p = &info->dlpi_phdr[i];
        if (p->p_type != PT_LOAD)
            continue;
        if (p->p_vaddr < low)
            low = p->p_vaddr;
        if (p->p_vaddr + p->p_memsz > high)
            high = p->p_vaddr + p->p_memsz;
    }
    exeBase = info->dlpi_addr;
    exeStart = info->dlpi_addr + low;
    exeEnd = info->dlpi_addr + high;
    return 1;
}

__attribute__((constructor)) static void Setup(void) {
    dl_iterate_phdr(FindExecutable, NULL);
    const char* trace = getenv("SWH_FAULT_TRACE");
    if (trace != NULL)
        traceFd = (int)syscall(SYS_openat, AT_FDCWD, trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC,
                               0600);
    failCall = getenv("SWH_FAULT_CALL");
    const char* site = getenv("SWH_FAULT_SITE");
    const char* nth = getenv("SWH_FAULT_NTH");
    const char* error = getenv("SWH_FAULT_ERRNO");
    firedFile = getenv("SWH_FAULT_FIRED");
    if (site != NULL)
        failSite = (uintptr_t)strtoull(site, NULL, 16);
    anySite = site == NULL;
    failNth = nth != NULL ? atol(nth) : 1;
    failErrno = error != NULL ? atoi(error) : EIO;
    killInstead = getenv("SWH_FAULT_KILL") != NULL;
}

/* The errno to fail this call with, or 0 to let it through. */
static int Decide(const char* call, void* returnAddress) {
    const uintptr_t at = (uintptr_t)returnAddress;
    if (at < exeStart || at >= exeEnd)
        return 0;
    const uintptr_t site = at - exeBase;
    if (traceFd >= 0) {
        char line[96];
        const int n = snprintf(line, sizeof line, "%s %lx\n", call, (unsigned long)site);
        if (n > 0)
            syscall(SYS_write, traceFd, line, (size_t)n);
    }
    if (failCall == NULL || (!anySite && site != failSite) || strcmp(call, failCall) != 0)
        return 0;
    if (__atomic_add_fetch(&hits, 1, __ATOMIC_SEQ_CST) != failNth)
        return 0;
    if (firedFile != NULL) {
        const long fd = syscall(SYS_openat, AT_FDCWD, firedFile, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0)
            syscall(SYS_close, fd);
    }
    if (killInstead)
        syscall(SYS_kill, syscall(SYS_getpid), SIGKILL);
    return failErrno;
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))
#define FAIL_OR(call, type, failed, ...)                                                        \
    do {                                                                                        \
        const int fault = Decide(call, __builtin_return_address(0));                            \
        if (fault != 0) {                                                                       \
            errno = fault;                                                                      \
            return failed;                                                                      \
        }                                                                                       \
        static __typeof__(&type) real;                                                          \
        if (real == NULL)                                                                       \
            real = (__typeof__(&type))dlsym(RTLD_NEXT, #type);                                  \
        return real(__VA_ARGS__);                                                               \
    } while (0)

static mode_t ModeOf(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & __O_TMPFILE) == __O_TMPFILE ? (mode_t)va_arg(args, int)
                                                                    : 0;
}

ssize_t write(int fd, const void* bytes, size_t count) {
    FAIL_OR("write", write, -1, fd, bytes, count);
}

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    FAIL_OR("openat", open, -1, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    FAIL_OR("openat", open64, -1, path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    FAIL_OR("openat", openat, -1, folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    FAIL_OR("openat", openat64, -1, folder, path, flags, mode);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    FAIL_OR("renameat", renameat, -1, fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    FAIL_OR("renameat", renameat2, -1, fromFolder, from, toFolder, to, flags);
}

int rename(const char* from, const char* to) {
    FAIL_OR("renameat", rename, -1, from, to);
}

int unlinkat(int folder, const char* path, int flags) {
    FAIL_OR("unlinkat", unlinkat, -1, folder, path, flags);
}

int unlink(const char* path) {
    FAIL_OR("unlinkat", unlink, -1, path);
}

int rmdir(const char* path) {
    FAIL_OR("unlinkat", rmdir, -1, path);
}

int mkdirat(int folder, const char* path, mode_t mode) {
    FAIL_OR("mkdirat", mkdirat, -1, folder, path, mode);
}

int mkdir(const char* path, mode_t mode) {
    FAIL_OR("mkdirat", mkdir, -1, path, mode);
}

/* A failed listing: readdir gives no entry and sets errno, as when getdents64 fails. */
struct dirent* readdir(DIR* dir) {
    FAIL_OR("getdents64", readdir, NULL, dir);
}

struct dirent64* readdir64(DIR* dir) {
    FAIL_OR("getdents64", readdir64, NULL, dir);
}
/* The cleaning lists its folders without a directory stream. */
ssize_t getdents64(int fd, void* buffer, size_t length) {
    FAIL_OR("getdents64", getdents64, -1, fd, buffer, length);
}

int fsync(int fd) {
    FAIL_OR("fsync", fsync, -1, fd);
}

int fdatasync(int fd) {
    FAIL_OR("fsync", fdatasync, -1, fd);
}

int close(int fd) {
    /* A failed close has still closed the descriptor, as the kernel does. */
    const int fault = Decide("close", __builtin_return_address(0));
    static __typeof__(&close) real;
    if (real == NULL)
        real = REAL(close);
    const int result = real(fd);
    if (fault != 0) {
        errno = fault;
        return -1;
    }
    return result;
}

int fstatat(int folder, const char* path, struct stat* status, int flags) {
    FAIL_OR("fstatat", fstatat, -1, folder, path, status, flags);
}

int fstatat64(int folder, const char* path, struct stat64* status, int flags) {
    FAIL_OR("fstatat", fstatat64, -1, folder, path, status, flags);
}

int stat(const char* path, struct stat* status) {
    FAIL_OR("fstatat", stat, -1, path, status);
}

int lstat(const char* path, struct stat* status) {
    FAIL_OR("fstatat", lstat, -1, path, status);
}

int fstat(int fd, struct stat* status) {
    FAIL_OR("fstatat", fstat, -1, fd, status);
}

int statx(int folder, const char* path, int flags, unsigned mask, struct statx* status) {
    FAIL_OR("fstatat", statx, -1, folder, path, flags, mask, status);
}
