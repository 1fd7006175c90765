#include "calculator/instance_guard.h"

#include <QStandardPaths>

namespace gelitora {

InstanceGuard::InstanceGuard(const QString &lockPath)
{
    if (!lockPath.isEmpty())
        m_lock = std::make_unique<QLockFile>(lockPath);
}

InstanceGuard::Outcome InstanceGuard::acquire()
{
    if (!m_lock)
        return Outcome::Undecided;
    // Never stale by age: a long-running copy keeps its lock. A lock whose process is gone is
    // stale, and QLockFile removes it under its own lock so that two starts cannot both win.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return Outcome::Acquired;
    if (m_lock->error() == QLockFile::LockFailedError)
        return Outcome::AlreadyRunning;
    return Outcome::Undecided;
}

QString InstanceGuard::defaultLockPath()
{
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty())
        return {};
    return directory + QStringLiteral("/gelitora.lock");
}

} // namespace gelitora
