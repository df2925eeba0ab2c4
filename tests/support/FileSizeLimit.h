#pragma once
// A full disk made in a test: a file-size limit (RLIMIT_FSIZE) with SIGXFSZ
// ignored, so that a write beyond it fails with EFBIG as a write onto a full
// file system fails with ENOSPC.

#include <QProcess>

#include <csignal>
#include <sys/resource.h>

namespace kordel::test {

// For the lifetime of the object, this process cannot grow a file beyond
// `bytes`.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = SIG_DFL;
};

// A child process that cannot grow a file beyond `bytes` (an ignored signal
// stays ignored across exec).
inline void limitFileSize(QProcess& process, rlim_t bytes)
{
    process.setChildProcessModifier([bytes] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited{};
        getrlimit(RLIMIT_FSIZE, &limited);
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    });
}

// A child process whose address space is at most `bytes`.
inline void limitAddressSpace(QProcess& process, rlim_t bytes)
{
    process.setChildProcessModifier([bytes] {
        rlimit limited{};
        getrlimit(RLIMIT_AS, &limited);
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_AS, &limited);
    });
}

}  // namespace kordel::test
