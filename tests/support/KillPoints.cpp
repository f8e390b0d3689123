// Every call that changes a file (write, rename, unlink, sync, truncate, ...) made by this program
// or by the libraries it uses, Qt and SQLite included, passes through here first. Once armed with
// n, the process kills itself, as `kill -9` would, just before the call after the first n. A
// test runs its child with n = 0, 1, 2, ... until the child gets through: that is every moment at
// which a crash can leave the disk in a different state.
//
// The executable is linked with its symbols exported, so the dynamic linker binds the libraries'
// calls to these definitions rather than to the C library's. No system header that declares them
// is included here, so that their declarations cannot clash with these definitions.

#include <dlfcn.h>
#include <signal.h>
#include <sys/types.h>

#include <atomic>

namespace
{

std::atomic<long> g_left{-1}; // calls still allowed; negative: disarmed

void killPoint()
{
    long left = g_left.load();
    while (left >= 0) {
        if (left == 0)
            raise(SIGKILL);
        if (g_left.compare_exchange_weak(left, left - 1))
            return;
    }
}

template <typename Function> Function real(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

#define KILL_POINT(ret, name, params, args)                                                        \
    extern "C" ret name params                                                                     \
    {                                                                                              \
        killPoint();                                                                               \
        static const auto next = real<ret(*) params>(#name);                                       \
        return next args;                                                                          \
    }

extern "C" void killPointsArm(long callsBeforeKill)
{
    g_left = callsBeforeKill;
}

extern "C" void killPointsDisarm()
{
    g_left = -1;
}

KILL_POINT(ssize_t, write, (int fd, const void *buf, size_t n), (fd, buf, n))
KILL_POINT(ssize_t, pwrite, (int fd, const void *buf, size_t n, off_t at), (fd, buf, n, at))
KILL_POINT(ssize_t, pwrite64, (int fd, const void *buf, size_t n, off_t at), (fd, buf, n, at))
KILL_POINT(ssize_t, writev, (int fd, const void *iov, int count), (fd, iov, count))
KILL_POINT(int, rename, (const char *from, const char *to), (from, to))
KILL_POINT(int, renameat, (int fromDir, const char *from, int toDir, const char *to),
           (fromDir, from, toDir, to))
KILL_POINT(int, renameat2,
           (int fromDir, const char *from, int toDir, const char *to, unsigned int flags),
           (fromDir, from, toDir, to, flags))
KILL_POINT(int, link, (const char *from, const char *to), (from, to))
KILL_POINT(int, unlink, (const char *path), (path))
KILL_POINT(int, unlinkat, (int dir, const char *path, int flags), (dir, path, flags))
KILL_POINT(int, mkdir, (const char *path, mode_t mode), (path, mode))
KILL_POINT(int, rmdir, (const char *path), (path))
KILL_POINT(int, fsync, (int fd), (fd))
KILL_POINT(int, fdatasync, (int fd), (fd))
KILL_POINT(int, ftruncate, (int fd, off_t size), (fd, size))
KILL_POINT(int, ftruncate64, (int fd, off_t size), (fd, size))
KILL_POINT(ssize_t, sendfile, (int out, int in, off_t *at, size_t n), (out, in, at, n))
KILL_POINT(ssize_t, copy_file_range,
           (int in, off_t *inAt, int out, off_t *outAt, size_t n, unsigned int flags),
           (in, inAt, out, outAt, n, flags))
