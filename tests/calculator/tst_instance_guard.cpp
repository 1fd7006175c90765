/*
 * Tests that InstanceGuard lets one holder at a time own a lock file, frees it again when the
 * holder ends, and reports Undecided when no lock can be made at all. Each test gets a fresh
 * temporary directory from init, and lockPath names the lock file inside it. For cross-process
 * cases, startHolder runs the separate LOCK_HOLDER program on that path and waits until it reports
 * holding the lock. Only then does the test try a second guard or kill the holder.
 */
#include "calculator/instance_guard.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using gelitora::InstanceGuard;

class TestInstanceGuard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void secondGuardOnOneLockIsRefused();
    void lockIsFreeAgainAfterTheFirstEnds();
    void lockLeftByKilledProcessIsTakenOver();
    void liveProcessKeepsItsLock();
    void unwritableLockStartsAnyway_data();
    void unwritableLockStartsAnyway();
    void lockLivesInPrivateRuntimeDirectory();

private:
    QString lockPath() const { return m_dir->filePath(QStringLiteral("gelitora.lock")); }
    bool startHolder(QProcess &holder);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestInstanceGuard::init()
{
    // QTest calls init before every test function, so each test starts with an empty directory.
    // Replacing the pointer deletes the previous QTemporaryDir and its files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

bool TestInstanceGuard::startHolder(QProcess &holder)
{
    holder.start(QStringLiteral(LOCK_HOLDER), {lockPath()});
    if (!holder.waitForStarted())
        return false;
    // Checks canReadLine before waiting, since the line may already be buffered. Each wait lasts
    // up to 10 s. The result is decided by the first whole line, and gives false on a timeout or
    // exit.
    while (holder.canReadLine() || holder.waitForReadyRead(10000)) {
        if (holder.canReadLine())
            return holder.readLine().trimmed() == "locked";
    }
    return false;
}

void TestInstanceGuard::secondGuardOnOneLockIsRefused()
{
    InstanceGuard first(lockPath());
    InstanceGuard second(lockPath());
    QCOMPARE(first.acquire(), InstanceGuard::Outcome::Acquired);
    QCOMPARE(second.acquire(), InstanceGuard::Outcome::AlreadyRunning);
}

void TestInstanceGuard::lockIsFreeAgainAfterTheFirstEnds()
{
    {
        InstanceGuard first(lockPath());
        QCOMPARE(first.acquire(), InstanceGuard::Outcome::Acquired);
    }
    InstanceGuard next(lockPath());
    QCOMPARE(next.acquire(), InstanceGuard::Outcome::Acquired);
}

void TestInstanceGuard::lockLeftByKilledProcessIsTakenOver()
{
    QProcess holder;
    QVERIFY(startHolder(holder));
    holder.kill(); // SIGKILL: no chance to remove the lock file
    QVERIFY(holder.waitForFinished());
    // The file is still there, so the takeover below cannot pass merely because the file vanished.
    QVERIFY(QFile::exists(lockPath()));

    InstanceGuard next(lockPath());
    QCOMPARE(next.acquire(), InstanceGuard::Outcome::Acquired);
}

void TestInstanceGuard::liveProcessKeepsItsLock()
{
    QProcess holder;
    QVERIFY(startHolder(holder));
    InstanceGuard second(lockPath());
    QCOMPARE(second.acquire(), InstanceGuard::Outcome::AlreadyRunning);
    holder.kill();
    QVERIFY(holder.waitForFinished());
}

void TestInstanceGuard::unwritableLockStartsAnyway_data()
{
    QTest::addColumn<QString>("path");
    // An empty path stands for having no runtime directory.
    QTest::newRow("no runtime directory") << QString();
    QTest::newRow("directory missing") << QStringLiteral("/nonexistent-gelitora-dir/gelitora.lock");
}

void TestInstanceGuard::unwritableLockStartsAnyway()
{
    QFETCH(QString, path);
    InstanceGuard guard(path);
    QCOMPARE(guard.acquire(), InstanceGuard::Outcome::Undecided);
}

void TestInstanceGuard::lockLivesInPrivateRuntimeDirectory()
{
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    // Owner-only access.
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QCOMPARE(InstanceGuard::defaultLockPath(), runtime.path() + QStringLiteral("/gelitora.lock"));
    qunsetenv("XDG_RUNTIME_DIR");
}

QTEST_GUILESS_MAIN(TestInstanceGuard)
#include "tst_instance_guard.moc"
