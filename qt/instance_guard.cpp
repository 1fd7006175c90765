#include "qt/instance_guard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace gelitora::qt {

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    Descriptor(Descriptor &&other) noexcept
        : m_fd(other.release())
    {}
    Descriptor &operator=(Descriptor &&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Only a directory of the user's own that nobody else can enter keeps a lock that others
// cannot take away or plant.
bool isPrivateDirectory(int fd)
{
    struct stat info {
    };
    return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
           && (info.st_mode & 077) == 0;
}

// Whatever else bears the lock's name is stale: it is removed, a symlink as the link itself.
bool removeStale(int directory, const QString &directoryPath, const char *name, int openError)
{
    if (openError == EISDIR) {
        if (::unlinkat(directory, name, AT_REMOVEDIR) == 0)
            return true;
        // Not empty: the directory is private, so nobody can swap what lies inside meanwhile;
        // symlinks inside are removed, not followed.
        return QDir(directoryPath + QLatin1Char('/') + QFile::decodeName(name)).removeRecursively();
    }
    return ::unlinkat(directory, name, 0) == 0 || errno == ENOENT;
}

// The lock's file may be trusted only if it is a plain file of the user's with no other name.
bool isOwnPlainFile(int fd)
{
    struct stat info {
    };
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
           && info.st_nlink == 1;
}

// What a refused start says to the running copy once the user has read the refusal.
constexpr std::string_view kComeForward = "come forward\n";

// The abstract socket address of a name (no file, no leading NUL in the name).
class SocketAddress
{
public:
    explicit SocketAddress(const QByteArray &name)
    {
        m_address.sun_family = AF_UNIX;
        std::memcpy(m_address.sun_path + 1, name.constData(),
                    static_cast<std::size_t>(name.size()));
        m_length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1
                                          + static_cast<std::size_t>(name.size()));
    }
    const sockaddr *get() const { return reinterpret_cast<const sockaddr *>(&m_address); }
    socklen_t length() const { return m_length; }

private:
    sockaddr_un m_address{};
    socklen_t m_length = 0;
};

std::optional<uid_t> peerUid(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return std::nullopt;
    return peer.uid;
}

// A connection to whoever listens at the address, if that is this user: another user may hold
// the name only to keep us out, or to hear what we say.
Descriptor connectToOwnCopy(const SocketAddress &address)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        Descriptor probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (probe.get() < 0)
            return Descriptor();
        if (::connect(probe.get(), address.get(), address.length()) == 0) {
            if (peerUid(probe.get()) != std::optional<uid_t>(::geteuid()))
                return Descriptor();
            return probe;
        }
        if (errno != EAGAIN)
            return Descriptor();
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // its queue is full
    }
    return Descriptor();
}

// A later start of this user that has connected to the running copy: one that asks who holds
// the name hangs up at once; a refused one asks this copy to come forward.
class Caller : public QObject
{
public:
    Caller(int fd, std::function<void()> comeForward, QObject *parent)
        : QObject(parent)
        , m_fd(fd)
        , m_comeForward(std::move(comeForward))
        , m_notifier(fd, QSocketNotifier::Read)
    {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, this, &Caller::read);
    }

private:
    void read()
    {
        char buffer[64];
        for (;;) {
            const ssize_t got = ::recv(m_fd.get(), buffer, sizeof buffer, 0);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && errno == EAGAIN)
                return; // more to come
            if (got <= 0 || m_said.size() + got > kComeForward.size())
                break; // hung up, failed, or said what no start says
            m_said.append(buffer, got);
            if (m_said == kComeForward) {
                m_comeForward();
                break;
            }
        }
        m_notifier.setEnabled(false);
        deleteLater();
    }

    Descriptor m_fd;
    std::function<void()> m_comeForward;
    QSocketNotifier m_notifier; // after m_fd: stops watching before the descriptor closes
    std::string m_said;
};

// Held only while a start or an exit looks at the lock's name; closing the folder lets go.
bool lockDirectory(int directory)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (::flock(directory, LOCK_EX | LOCK_NB) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

InstanceGuard::InstanceGuard(const QString &lockPath, OpenAt openAt)
    : m_lockPath(lockPath)
    , m_openAt(std::move(openAt))
{
    if (!m_openAt)
        m_openAt = [](int directory, const char *name, int flags, mode_t mode) {
            return ::openat(directory, name, flags, mode);
        };
}

InstanceGuard::~InstanceGuard()
{
    m_socketNotifier.reset();
    if (m_socketFd >= 0)
        ::close(m_socketFd);
    if (m_lockFd >= 0)
        releaseLockFile();
}

void InstanceGuard::releaseLockFile()
{
    // Removed under the folder's lock, and only if the name is still our file, so that a start
    // that has just opened it cannot end up holding a lock on a file without a name.
    const QFileInfo info(m_lockPath);
    Descriptor directory(::open(QFile::encodeName(info.path()).constData(),
                                O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (directory.get() >= 0 && lockDirectory(directory.get())) {
        const QByteArray name = QFile::encodeName(info.fileName());
        struct stat named {
        };
        struct stat held {
        };
        if (::fstatat(directory.get(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
            && ::fstat(m_lockFd, &held) == 0 && named.st_dev == held.st_dev
            && named.st_ino == held.st_ino)
            ::unlinkat(directory.get(), name.constData(), 0);
    }
    ::close(std::exchange(m_lockFd, -1)); // releases the flock
}

InstanceGuard::Outcome InstanceGuard::acquire()
{
    const Mark file = lockFile();
    if (file == Mark::HeldByAnotherCopy)
        return Outcome::AlreadyRunning;
    const Mark socket = listenSocket();
    if (socket == Mark::HeldByAnotherCopy) {
        // The other copy started while the runtime directory could not be used.
        if (m_lockFd >= 0)
            releaseLockFile();
        return Outcome::AlreadyRunning;
    }
    if (file == Mark::Taken || socket == Mark::Taken)
        return Outcome::Acquired;
    return Outcome::Undecided;
}

InstanceGuard::Mark InstanceGuard::lockFile()
{
    if (m_lockPath.isEmpty())
        return Mark::Unavailable;
    const QFileInfo info(m_lockPath);
    const QString directoryPath = info.path();
    const QByteArray name = QFile::encodeName(info.fileName());

    Descriptor directory(::open(QFile::encodeName(directoryPath).constData(),
                                O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (directory.get() < 0 || !isPrivateDirectory(directory.get()))
        return Mark::Unavailable;

    // One start at a time looks at the lock's name and replaces what is stale there: otherwise
    // one start could remove the fresh lock another has just made in place of a stale one.
    if (!lockDirectory(directory.get()))
        return Mark::Unavailable;

    Descriptor lock;
    for (int attempt = 0; attempt < 3 && lock.get() < 0; ++attempt) {
        const int fd = m_openAt(directory.get(), name.constData(),
                                O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY,
                                S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            lock.reset(fd);
            if (isOwnPlainFile(fd))
                break;
            lock.reset();
            if (!removeStale(directory.get(), directoryPath, name.constData(), 0))
                return Mark::Unavailable;
            continue;
        }
        const int error = errno;
        // A symlink (ELOOP), a directory, a socket, a file that is not the user's: stale. A
        // full, read-only or unwritable folder: no file lock at all.
        if (error != ELOOP && error != EISDIR && error != ENXIO && error != EACCES
            && error != EPERM)
            return Mark::Unavailable;
        if (!removeStale(directory.get(), directoryPath, name.constData(), error))
            return Mark::Unavailable;
    }
    if (lock.get() < 0)
        return Mark::Unavailable;

    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? Mark::HeldByAnotherCopy : Mark::Unavailable;

    // The process id, for whoever looks; the lock itself is the flock, so a full disk here
    // changes nothing.
    if (::ftruncate(lock.get(), 0) == 0) {
        const std::string pid = std::to_string(::getpid()) + '\n';
        [[maybe_unused]] const ssize_t written = ::pwrite(lock.get(), pid.data(), pid.size(), 0);
    }
    m_lockFd = lock.release();
    return Mark::Taken;
}

InstanceGuard::Mark InstanceGuard::listenSocket()
{
    const SocketAddress address(socketName(m_lockPath));
    Descriptor listening(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (listening.get() < 0)
        return Mark::Unavailable;
    if (::bind(listening.get(), address.get(), address.length()) == 0) {
        if (::listen(listening.get(), SOMAXCONN) != 0)
            return Mark::Unavailable;
        m_socketFd = listening.release();
        m_socketNotifier = std::make_unique<QSocketNotifier>(m_socketFd, QSocketNotifier::Read);
        QObject::connect(m_socketNotifier.get(), &QSocketNotifier::activated, [this] {
            for (int peer;
                 (peer = ::accept4(m_socketFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK))
                 >= 0;) {
                Descriptor caller(peer);
                if (peerUid(caller.get()) != std::optional<uid_t>(::geteuid()))
                    continue; // nobody else may bring this user's window up
                new Caller(
                    caller.release(),
                    [this] {
                        if (m_anotherStart)
                            m_anotherStart();
                    },
                    m_socketNotifier.get());
            }
        });
        return Mark::Taken;
    }
    if (errno != EADDRINUSE)
        return Mark::Unavailable;

    // Someone holds the name: a copy of ours, or another user who took it to keep us out.
    return connectToOwnCopy(address).get() >= 0 ? Mark::HeldByAnotherCopy : Mark::Unavailable;
}

void InstanceGuard::setAnotherStartHandler(std::function<void()> handler)
{
    m_anotherStart = std::move(handler);
}

bool InstanceGuard::tellRunningCopy() const
{
    const Descriptor copy = connectToOwnCopy(SocketAddress(socketName(m_lockPath)));
    return copy.get() >= 0
           && ::send(copy.get(), kComeForward.data(), kComeForward.size(), MSG_NOSIGNAL)
                  == static_cast<ssize_t>(kComeForward.size());
}

QByteArray InstanceGuard::socketName(const QString &lockPath)
{
    // Named after the folder itself, not the path that names it: a symlink, "..", or a second
    // slash must lead a start to the same guard. A folder that cannot be reached has no identity;
    // its path as written is all there is.
    const QFileInfo info(lockPath);
    QByteArray identity = QFile::encodeName(lockPath);
    const Descriptor folder(
        ::open(QFile::encodeName(info.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat named {
    };
    if (!lockPath.isEmpty() && folder.get() >= 0 && ::fstat(folder.get(), &named) == 0)
        identity = QByteArray::number(static_cast<qulonglong>(named.st_dev)) + ':'
                   + QByteArray::number(static_cast<qulonglong>(named.st_ino)) + '/'
                   + QFile::encodeName(info.fileName());
    const QByteArray digest =
        QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(32);
    return "gelitora-" + QByteArray::number(::geteuid()) + '-' + digest;
}

QString InstanceGuard::defaultLockPath()
{
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty())
        return {};
    return directory + QStringLiteral("/gelitora.lock");
}

} // namespace gelitora::qt
