#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace gelitora {

// Tells whether another copy of the program already runs for this user, by a lock file in the
// user's private runtime directory. The lock is held as long as the guard lives; a lock left by
// a crashed or killed copy is recognised as stale and taken over.
class InstanceGuard
{
public:
    enum class Outcome {
        Acquired,       // this is the only copy
        AlreadyRunning, // another live copy holds the lock
        Undecided,      // the lock could not be written; the program starts anyway
    };

    // lockPath empty means no private directory is known.
    explicit InstanceGuard(const QString &lockPath);

    Outcome acquire();

    // <runtime directory>/gelitora.lock, or empty when there is no runtime directory.
    static QString defaultLockPath();

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace gelitora
