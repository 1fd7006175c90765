#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

#include <fcntl.h>

class QSocketNotifier;

namespace gelitora::qt {

// Tells whether another copy of the program already runs for this user.
//
// Two marks, both held as long as the guard lives and both gone the moment the process ends,
// however it ends:
// - an flock on <runtime directory>/gelitora.lock, in the user's own private directory. Only a
//   live lock counts: whatever else has that name (any content, a directory, a symlink) is
//   stale and replaced, never followed;
// - a listening socket in the abstract namespace named after the user and the lock's folder
//   (the folder itself, whatever path names it: a symlink to it is the same guard). It needs no
//   disk, so it still works when the runtime directory is full, read-only or not
//   the user's own; a socket of that name held by another user is ignored, so nobody else can
//   stop a user's start.
class InstanceGuard
{
public:
    enum class Outcome {
        Acquired,       // this is the only copy
        AlreadyRunning, // another live copy of this user holds a mark
        Undecided,      // neither mark could be taken; the program starts anyway
    };

    // How the lock file is opened: openat(2). Tests put a full or failing disk in its place.
    using OpenAt = std::function<int(int directory, const char *name, int flags, mode_t mode)>;

    // lockPath empty means no private directory is known: only the socket guards.
    explicit InstanceGuard(const QString &lockPath, OpenAt openAt = {});
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard &) = delete;
    InstanceGuard &operator=(const InstanceGuard &) = delete;

    Outcome acquire();

    // Called when a later start of this user, refused, asks this copy to come forward (from the
    // event loop, once its user has dismissed the refusal).
    void setAnotherStartHandler(std::function<void()> handler);

    // For a refused start: asks the running copy to come forward. False if no copy of this
    // user listens (it may hold only the lock file, or have ended meanwhile).
    bool tellRunningCopy() const;

    // <runtime directory>/gelitora.lock, or empty when there is no runtime directory.
    static QString defaultLockPath();

    // The abstract socket name for a lock path, without its leading NUL (for tests).
    static QByteArray socketName(const QString &lockPath);

private:
    enum class Mark { Taken, HeldByAnotherCopy, Unavailable };
    Mark lockFile();
    Mark listenSocket();
    void releaseLockFile();

    QString m_lockPath;
    OpenAt m_openAt;
    int m_lockFd = -1;
    int m_socketFd = -1;
    std::unique_ptr<QSocketNotifier> m_socketNotifier; // parent of the callers it accepted
    std::function<void()> m_anotherStart;
};

} // namespace gelitora::qt
