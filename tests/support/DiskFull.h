#pragma once
#include <signal.h>
#include <sys/resource.h>

// While it lives, no file of this process may grow past `bytes`: the kernel refuses the write (a
// short write, then EFBIG) as a full disk refuses, for every thread, and SIGXFSZ is ignored.
class DiskFullScope {
public:
    explicit DiskFullScope(rlim_t bytes = 0) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit full = saved_;
        full.rlim_cur = bytes < saved_.rlim_max ? bytes : saved_.rlim_max;
        ::setrlimit(RLIMIT_FSIZE, &full);
    }
    ~DiskFullScope() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    DiskFullScope(const DiskFullScope&) = delete;
    DiskFullScope& operator=(const DiskFullScope&) = delete;

private:
    rlimit saved_{};
    sighandler_t oldHandler_ = SIG_DFL;
};
