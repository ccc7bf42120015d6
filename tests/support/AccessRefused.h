#pragma once

// Makes the file system refuse this process what its permission bits refuse,
// even when the tests run as root (as they do in CI): on Linux the root user
// reads and writes anything through the capabilities CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH, which this takes out of the thread's effective set for
// its lifetime and gives back after. Header-only, no test framework, so that
// page tests can use it as well.

#include <cstdio>
#include <filesystem>

#if defined(__linux__)
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace halverd::testing {

class AccessRefused {
public:
    AccessRefused()
    {
#if defined(__linux__)
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        changed_ = ::syscall(SYS_capset, &header_, lowered) == 0;
#endif
    }
    ~AccessRefused()
    {
#if defined(__linux__)
        if (changed_)
            ::syscall(SYS_capset, &header_, saved_);
#endif
    }
    AccessRefused(const AccessRefused&) = delete;
    AccessRefused& operator=(const AccessRefused&) = delete;

    // True when a file without read permission really cannot be read now:
    // tried on a probe file in `folder`. False where the system has no such
    // means (Windows, where permission bits are not access control).
    static bool works(const std::filesystem::path& folder)
    {
#if defined(__linux__)
        namespace fs = std::filesystem;
        const fs::path probe = folder / ".access-probe";
        {
            std::FILE* f = std::fopen(probe.c_str(), "w");
            if (f)
                std::fclose(f);
        }
        fs::permissions(probe, fs::perms::none);
        bool refused = false;
        {
            AccessRefused guard;
            std::FILE* f = std::fopen(probe.c_str(), "r");
            refused = f == nullptr;
            if (f)
                std::fclose(f);
        }
        std::error_code ec;
        fs::remove(probe, ec);
        return refused;
#else
        (void)folder;
        return false;
#endif
    }

private:
#if defined(__linux__)
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
#endif
};

}  // namespace halverd::testing
