/*
 * Tests for InstanceGuard, which lets one copy of the program hold a lock named by a path and lets
 * a refused start call that copy forward. Guards are probed from this process and from holder
 * processes started from LOCK_HOLDER, which take the lock on the path they are given and print one
 * line per event: locked, refused, or forward with a running count; an optional second argument
 * names the error their lock-file creation fails with. init gives each case a fresh owner-only
 * runtime folder holding the lock's name and a separate folder for planted links to point into.
 * Cases damage the name, break the folder or race holders, then check that one copy wins and
 * nothing outside the runtime folder changed.
 */
#include "qt/instance_guard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using gelitora::qt::InstanceGuard;
using Outcome = gelitora::qt::InstanceGuard::Outcome;

namespace {

// What an unusable runtime folder does to the lock file's creation.
InstanceGuard::OpenAt failingDisk(int error)
{
    // Ignores every argument, sets errno to the chosen error and returns -1, the way a failed open
    // reports.
    return [error](int, const char *, int, mode_t) {
        errno = error;
        return -1;
    };
}

bool isPlainFile(const QString &path)
{
    struct stat info {
    };
    // lstat rather than stat, so a symlink is seen as itself and fails this check even when it
    // points at a plain file.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // The marker text cannot match real contents, so a file that was removed or made unreadable
    // fails the comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

class TestInstanceGuard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void secondGuardOnOneLockIsRefused();
    void lockIsFreeAgainAfterTheFirstEnds();
    void lockLeftByKilledProcessIsTakenOver();
    void liveProcessKeepsItsLock();
    void whateverElseHasTheLocksNameIsStale_data();
    void whateverElseHasTheLocksNameIsStale();
    void unusableFolderStillGivesOneCopy_data();
    void unusableFolderStillGivesOneCopy();
    void oneFolderIsOneGuardWhateverPathNamesIt_data();
    void oneFolderIsOneGuardWhateverPathNamesIt();
    void refusedStartBringsTheRunningCopyForward_data();
    void refusedStartBringsTheRunningCopyForward();
    void anotherUserCannotBringTheWindowForward();
    void anotherUserCannotStopTheStart_data();
    void anotherUserCannotStopTheStart();
    void racingStartsLeaveOneCopy_data();
    void racingStartsLeaveOneCopy();
    void lockLivesInPrivateRuntimeDirectory();

private:
    // The lock's name always lies directly in the private runtime folder.
    QString lockPath() const { return m_runtime->filePath(QStringLiteral("gelitora.lock")); }
    QString outside() const { return m_elsewhere->filePath(QStringLiteral("precious")); }
    // Starts a process that takes the lock; its first line says how it went.
    std::unique_ptr<QProcess> startHolder(const QString &path, const QString &disk = {});
    // Waits for the holder to start and then for one whole line, giving up once the process stops;
    // the line comes back trimmed, or as a marker when there is none.
    static QByteArray firstLine(QProcess &holder);

    std::unique_ptr<QTemporaryDir> m_runtime;   // private, like the user's runtime directory
    std::unique_ptr<QTemporaryDir> m_elsewhere; // where a planted symlink points
};

void TestInstanceGuard::init()
{
    // Replacing the pointers removes the previous case's folders, since a QTemporaryDir deletes
    // its folder when destroyed.
    m_runtime = std::make_unique<QTemporaryDir>();
    m_elsewhere = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid() && m_elsewhere->isValid());
    // Owner-only permissions make the runtime folder private; the open-to-others row widens them
    // again.
    QVERIFY(QFile::setPermissions(m_runtime->path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

std::unique_ptr<QProcess> TestInstanceGuard::startHolder(const QString &path, const QString &disk)
{
    auto holder = std::make_unique<QProcess>();
    QStringList arguments{path};
    // An empty disk asks for no failure, and the holder gets only the path.
    if (!disk.isEmpty())
        arguments << disk;
    holder->start(QStringLiteral(LOCK_HOLDER), arguments);
    return holder;
}

QByteArray TestInstanceGuard::firstLine(QProcess &holder)
{
    if (!holder.waitForStarted())
        return "(did not start)";
    // waitForReadyRead returns on any output, possibly half a line, so it loops until a whole line
    // is buffered or the process is no longer running.
    while (!holder.canReadLine() && holder.state() == QProcess::Running)
        holder.waitForReadyRead(10000);
    return holder.canReadLine() ? holder.readLine().trimmed() : QByteArray("(no answer)");
}

void TestInstanceGuard::secondGuardOnOneLockIsRefused()
{
    InstanceGuard first(lockPath());
    // Both guards live in this process, so the lock refuses a second holder even within one
    // process.
    InstanceGuard second(lockPath());
    QCOMPARE(first.acquire(), Outcome::Acquired);
    QCOMPARE(second.acquire(), Outcome::AlreadyRunning);
}

void TestInstanceGuard::lockIsFreeAgainAfterTheFirstEnds()
{
    {
        // The inner scope ends the first guard before the file is checked.
        InstanceGuard first(lockPath());
        QCOMPARE(first.acquire(), Outcome::Acquired);
    }
    QVERIFY2(!QFile::exists(lockPath()), "the lock file stays behind");
    InstanceGuard next(lockPath());
    QCOMPARE(next.acquire(), Outcome::Acquired);
}

void TestInstanceGuard::lockLeftByKilledProcessIsTakenOver()
{
    auto holder = startHolder(lockPath());
    QCOMPARE(firstLine(*holder), QByteArray("locked"));
    holder->kill(); // SIGKILL: no chance to remove the lock file
    QVERIFY(holder->waitForFinished());
    // The file outlives the killed holder, so the takeover below must tell a dead holder from a
    // live one rather than rely on the file being gone.
    QVERIFY(QFile::exists(lockPath()));

    InstanceGuard next(lockPath());
    QCOMPARE(next.acquire(), Outcome::Acquired);
}

void TestInstanceGuard::liveProcessKeepsItsLock()
{
    auto holder = startHolder(lockPath());
    QCOMPARE(firstLine(*holder), QByteArray("locked"));
    InstanceGuard second(lockPath());
    QCOMPARE(second.acquire(), Outcome::AlreadyRunning);
    // Killed so no holder outlives the case.
    holder->kill();
    QVERIFY(holder->waitForFinished());
}

void TestInstanceGuard::whateverElseHasTheLocksNameIsStale_data()
{
    // Each row leaves a different kind of thing under the lock's name before any guard starts.
    QTest::addColumn<QString>("damage");
    for (const char *damage :
         {"empty file", "garbage", "pid of a live process", "empty directory",
          "directory with files", "dangling symlink", "symlink to a file elsewhere",
          "symlink to a directory elsewhere", "hard link to a file elsewhere", "fifo"})
        QTest::newRow(damage) << QString::fromLatin1(damage);
}

void TestInstanceGuard::whateverElseHasTheLocksNameIsStale()
{
    QFETCH(QString, damage);
    const QByteArray precious = "the user's own file\n";
    {
        QFile file(outside());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(precious);
    }
    const QByteArray lock = QFile::encodeName(lockPath());
    // Writes a regular file at the lock's name, true only when every byte went out.
    auto write = [&](const QByteArray &text) {
        QFile file(lockPath());
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    if (damage == "empty file")
        QVERIFY(write({}));
    else if (damage == "garbage")
        QVERIFY(write(QByteArray("\x01\xff garbage \0\n", 13)));
    else if (damage == "pid of a live process") // ours, written as QLockFile writes it
        QVERIFY(write(QByteArray::number(QCoreApplication::applicationPid()) + "\nx\nhost\n"));
    else if (damage == "empty directory")
        QVERIFY(QDir().mkdir(lockPath()));
    else if (damage == "directory with files") {
        // A folder that is not empty, holding a subfolder and a symlink out to the other folder,
        // so clearing it must not follow that link.
        QVERIFY(QDir().mkpath(lockPath() + QStringLiteral("/inner")));
        QVERIFY(QFile::link(m_elsewhere->path(), lockPath() + QStringLiteral("/link")));
    } else if (damage == "dangling symlink")
        QVERIFY(QFile::link(m_elsewhere->filePath(QStringLiteral("gone")), lockPath()));
    else if (damage == "symlink to a file elsewhere")
        QVERIFY(QFile::link(outside(), lockPath()));
    else if (damage == "symlink to a directory elsewhere")
        QVERIFY(QFile::link(m_elsewhere->path(), lockPath()));
    else if (damage == "hard link to a file elsewhere")
        QCOMPARE(::link(QFile::encodeName(outside()).constData(), lock.constData()), 0);
    else if (damage == "fifo")
        QCOMPARE(::mkfifo(lock.constData(), 0600), 0);

    InstanceGuard guard(lockPath());
    QCOMPARE(guard.acquire(), Outcome::Acquired);
    QVERIFY2(isPlainFile(lockPath()), "the lock's name is not a plain file now");
    // Nothing outside the runtime folder was written, followed or removed.
    QCOMPARE(contents(outside()), precious);
    QVERIFY(QFile::exists(m_elsewhere->path()));
    // The other folder still holds exactly its one file, so no link target was created or removed
    // there.
    QCOMPARE(QDir(m_elsewhere->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("precious")});

    // A real lock now: another process is refused while the guard lives.
    auto second = startHolder(lockPath());
    QCOMPARE(firstLine(*second), QByteArray("refused"));
    // The refused holder exits by itself.
    QVERIFY(second->waitForFinished());
}

void TestInstanceGuard::unusableFolderStillGivesOneCopy_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("disk"); // how creating the lock file fails, if it does
    // The first three rows keep a usable folder and make creating the lock file fail; the rest
    // break the folder itself.
    QTest::newRow("full") << QString() << QStringLiteral("enospc");
    QTest::newRow("read-only") << QString() << QStringLiteral("erofs");
    QTest::newRow("not writable") << QString() << QStringLiteral("eacces");
    QTest::newRow("open to others") << QStringLiteral("open to others") << QString();
    QTest::newRow("a symlink to a private folder") << QStringLiteral("symlink") << QString();
    QTest::newRow("missing") << QStringLiteral("missing") << QString();
    QTest::newRow("no runtime folder known") << QStringLiteral("none") << QString();
    QTest::newRow("owned by another user") << QStringLiteral("other owner") << QString();
}

void TestInstanceGuard::unusableFolderStillGivesOneCopy()
{
    QFETCH(QString, folder);
    QFETCH(QString, disk);
    QString path = lockPath();
    // Adds read and search for others to the owner-only folder.
    if (folder == "open to others")
        QVERIFY(QFile::setPermissions(m_runtime->path(), QFile::permissions(m_runtime->path())
                                                             | QFile::ReadOther | QFile::ExeOther));
    else if (folder == "symlink") {
        // The lock path reaches the private folder only through a symlink in the other folder.
        const QString link = m_elsewhere->filePath(QStringLiteral("runtime"));
        QVERIFY(QFile::link(m_runtime->path(), link));
        path = link + QStringLiteral("/gelitora.lock");
    } else if (folder == "missing")
        path = m_runtime->filePath(QStringLiteral("missing/gelitora.lock"));
    else if (folder == "none")
        path.clear();
    else if (folder == "other owner") {
        if (::geteuid() != 0)
            QSKIP("giving a folder to another user needs root");
        // Hands the runtime folder to another owner, which only root can do.
        QCOMPARE(::chown(QFile::encodeName(m_runtime->path()).constData(), 65534, 65534), 0);
    }

    auto first = startHolder(path, disk);
    // Even with the folder broken, the holder must still lock, and the guard below must notice it.
    QCOMPARE(firstLine(*first), QByteArray("locked"));
    // An empty OpenAt is passed when the row asks for no failure; otherwise the lock file's
    // creation fails with the row's error.
    InstanceGuard second(path, disk.isEmpty() ? InstanceGuard::OpenAt{}
                                              : failingDisk(disk == "enospc"  ? ENOSPC
                                                            : disk == "erofs" ? EROFS
                                                                              : EACCES));
    QCOMPARE(second.acquire(), Outcome::AlreadyRunning);
    // Nothing was planted in a folder that is not the user's private one.
    if (!folder.isEmpty() && folder != "none" && folder != "missing")
        QVERIFY(!QFile::exists(lockPath()));

    first->kill();
    QVERIFY(first->waitForFinished());
    // Once the holder is dead, a start that cannot create any file must still succeed.
    InstanceGuard next(path, failingDisk(ENOSPC));
    QCOMPARE(next.acquire(), Outcome::Acquired);
}

void TestInstanceGuard::oneFolderIsOneGuardWhateverPathNamesIt_data()
{
    QTest::addColumn<QString>("firstNames");  // how the first copy's runtime folder is named
    QTest::addColumn<QString>("secondNames"); // how the second copy's is
    QTest::addColumn<QString>("disk");        // how creating the lock file fails, if it does
    QTest::newRow("folder, then a symlink to it") << "folder"
                                                  << "symlink" << QString();
    QTest::newRow("symlink, then the folder") << "symlink"
                                              << "folder" << QString();
    QTest::newRow("folder, then a symlink to it, full") << "folder"
                                                        << "symlink" << QStringLiteral("enospc");
    QTest::newRow("symlink, then a symlink to the symlink, full")
        << "symlink"
        << "symlink to symlink" << QStringLiteral("enospc");
    QTest::newRow("folder, then a path through .., full") << "folder"
                                                          << "dot-dot" << QStringLiteral("enospc");
    QTest::newRow("folder, then with a doubled slash, read-only")
        << "folder"
        << "double slash" << QStringLiteral("erofs");
}

void TestInstanceGuard::oneFolderIsOneGuardWhateverPathNamesIt()
{
    QFETCH(QString, firstNames);
    QFETCH(QString, secondNames);
    QFETCH(QString, disk);
    const QString link = m_elsewhere->filePath(QStringLiteral("runtime"));
    const QString linkToLink = m_elsewhere->filePath(QStringLiteral("runtime-again"));
    QVERIFY(QFile::link(m_runtime->path(), link));
    QVERIFY(QFile::link(link, linkToLink));
    const QString folderName = QFileInfo(m_runtime->path()).fileName();
    const auto named = [&](const QString &how) {
        // dot-dot names the folder by its parent and back again, double slash adds a second slash
        // before the file name; every form leads to the same folder.
        const QString folder = how == "symlink"              ? link
                               : how == "symlink to symlink" ? linkToLink
                               : how == "dot-dot"
                                   ? m_runtime->path() + QStringLiteral("/../") + folderName
                               : how == "double slash" ? m_runtime->path() + QLatin1Char('/')
                                                       : m_runtime->path();
        return folder + QStringLiteral("/gelitora.lock");
    };

    // Two programs, each started with its own XDG_RUNTIME_DIR.
    auto first = startHolder(named(firstNames), disk);
    QCOMPARE(firstLine(*first), QByteArray("locked"));
    auto second = startHolder(named(secondNames), disk);
    // Refused in the rows with a disk failure too, where no lock file can be made under any of the
    // names.
    QCOMPARE(firstLine(*second), QByteArray("refused"));
    QVERIFY(second->waitForFinished());
    first->kill();
    QVERIFY(first->waitForFinished());
}

void TestInstanceGuard::refusedStartBringsTheRunningCopyForward_data()
{
    QTest::addColumn<bool>("throughSymlink"); // the second start names the folder by a symlink
    QTest::addColumn<QString>("disk");
    QTest::newRow("usable runtime folder") << false << QString();
    QTest::newRow("full runtime folder") << false << QStringLiteral("enospc");
    QTest::newRow("runtime folder named by a symlink") << true << QString();
}

void TestInstanceGuard::refusedStartBringsTheRunningCopyForward()
{
    QFETCH(bool, throughSymlink);
    QFETCH(QString, disk);
    QString secondPath = lockPath();
    if (throughSymlink) {
        const QString link = m_elsewhere->filePath(QStringLiteral("runtime"));
        QVERIFY(QFile::link(m_runtime->path(), link));
        secondPath = link + QStringLiteral("/gelitora.lock");
    }
    auto first = startHolder(lockPath(), disk);
    QCOMPARE(firstLine(*first), QByteArray("locked"));

    InstanceGuard second(secondPath,
                         disk.isEmpty() ? InstanceGuard::OpenAt{} : failingDisk(ENOSPC));
    QCOMPARE(second.acquire(), Outcome::AlreadyRunning);
    // True only when the running copy heard the call; the holder then prints forward with a count
    // that grows on each call, 1 then 2.
    QVERIFY(second.tellRunningCopy());
    QCOMPARE(firstLine(*first), QByteArray("forward 1"));
    QVERIFY(second.tellRunningCopy());
    QCOMPARE(firstLine(*first), QByteArray("forward 2"));

    first->kill();
    QVERIFY(first->waitForFinished());
    QVERIFY2(!second.tellRunningCopy(), "a copy that has ended heard the word");
}

void TestInstanceGuard::anotherUserCannotBringTheWindowForward()
{
    if (::geteuid() != 0)
        QSKIP("acting as another user needs root");
    auto first = startHolder(lockPath());
    QCOMPARE(firstLine(*first), QByteArray("locked"));
    // Another user says what a refused start says, on the running copy's socket, and waits
    // until the copy hangs up on it.
    QProcess stranger;
    // The leading zero byte puts the socket name in Linux's abstract namespace, where no file
    // permissions apply, so only the running copy can turn this caller away.
    const QString script = QStringLiteral("import socket,sys\n"
                                          "s=socket.socket(socket.AF_UNIX)\n"
                                          "s.connect(b'\\0'+sys.argv[1].encode())\n"
                                          "try:\n"
                                          "  s.sendall(b'come forward\\n')\n"
                                          "  s.recv(1)\n"
                                          "except OSError:\n"
                                          "  pass\n"
                                          "print('hung up',flush=True)\n");
    // setpriv switches to another user and group and drops supplementary groups before running the
    // script.
    stranger.start(QStringLiteral("setpriv"),
                   {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                    QStringLiteral("--clear-groups"), QStringLiteral("/usr/bin/python3"),
                    QStringLiteral("-c"), script,
                    QString::fromLatin1(InstanceGuard::socketName(lockPath()))});
    QCOMPARE(firstLine(stranger), QByteArray("hung up"));
    stranger.waitForFinished();
    // Whatever the copy made of the word it printed before it hung up.
    QVERIFY2(!first->waitForReadyRead(0), first->readAll().constData());

    // The user's own start is heard.
    InstanceGuard mine(lockPath());
    // The same word from this user is still heard after the stranger was turned away.
    QVERIFY(mine.tellRunningCopy());
    QCOMPARE(firstLine(*first), QByteArray("forward 1"));
    first->kill();
    QVERIFY(first->waitForFinished());
}

void TestInstanceGuard::anotherUserCannotStopTheStart_data()
{
    QTest::addColumn<bool>("folderUsable");
    QTest::newRow("usable runtime folder") << true;
    QTest::newRow("full runtime folder") << false;
}

void TestInstanceGuard::anotherUserCannotStopTheStart()
{
    QFETCH(bool, folderUsable);
    if (::geteuid() != 0)
        QSKIP("acting as another user needs root");
    // Another user listens on the socket name this user's copy would take.
    QProcess squatter;
    // The squatter binds the socket name and keeps it until its standard input closes.
    const QString script = QStringLiteral("import socket,sys\n"
                                          "s=socket.socket(socket.AF_UNIX)\n"
                                          "s.bind(b'\\0'+sys.argv[1].encode())\n"
                                          "s.listen(8)\n"
                                          "print('ready',flush=True)\n"
                                          "sys.stdin.read()\n");
    squatter.start(QStringLiteral("setpriv"),
                   {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                    QStringLiteral("--clear-groups"), QStringLiteral("/usr/bin/python3"),
                    QStringLiteral("-c"), script,
                    QString::fromLatin1(InstanceGuard::socketName(lockPath()))});
    QCOMPARE(firstLine(squatter), QByteArray("ready"));

    InstanceGuard guard(lockPath(), folderUsable ? InstanceGuard::OpenAt{} : failingDisk(ENOSPC));
    const Outcome outcome = guard.acquire();
    // Whether or not the lock file can be made, the stranger's socket must not count as a running
    // copy.
    QVERIFY2(outcome != Outcome::AlreadyRunning, "another user's socket refused the start");
    QVERIFY2(!guard.tellRunningCopy(), "a refused start would speak to another user's socket");
    if (folderUsable)
        QCOMPARE(outcome, Outcome::Acquired);

    // Closing its standard input ends sys.stdin.read, so the squatter exits.
    squatter.closeWriteChannel();
    QVERIFY(squatter.waitForFinished());
}

void TestInstanceGuard::racingStartsLeaveOneCopy_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("disk");
    QTest::newRow("no lock yet") << QString() << QString();
    QTest::newRow("dangling symlink") << QStringLiteral("symlink") << QString();
    QTest::newRow("directory") << QStringLiteral("directory") << QString();
    QTest::newRow("full folder") << QString() << QStringLiteral("enospc");
}

void TestInstanceGuard::racingStartsLeaveOneCopy()
{
    QFETCH(QString, damage);
    QFETCH(QString, disk);
    if (damage == "symlink")
        QVERIFY(QFile::link(m_elsewhere->filePath(QStringLiteral("gone")), lockPath()));
    else if (damage == "directory")
        QVERIFY(QDir().mkpath(lockPath() + QStringLiteral("/inner")));

    // Eight holders are started back to back before any answer is read, so they contend for the
    // lock together.
    std::vector<std::unique_ptr<QProcess>> holders;
    for (int i = 0; i < 8; ++i)
        holders.push_back(startHolder(lockPath(), disk));
    QByteArrayList answers;
    for (auto &holder : holders)
        answers << firstLine(*holder);
    // Every holder is killed before counting, so none keeps the lock past this case.
    for (auto &holder : holders) {
        holder->kill();
        holder->waitForFinished();
    }
    // Exactly one winner and seven refusals, whatever was left under the name and even when no
    // lock file can be created.
    QCOMPARE(answers.count("locked"), 1);
    QCOMPARE(answers.count("refused"), 7);
}

void TestInstanceGuard::lockLivesInPrivateRuntimeDirectory()
{
    // defaultLockPath builds gelitora.lock inside the folder named by XDG_RUNTIME_DIR.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
    QCOMPARE(InstanceGuard::defaultLockPath(),
             m_runtime->path() + QStringLiteral("/gelitora.lock"));
    // Unset again so no later code sees the temporary folder.
    qunsetenv("XDG_RUNTIME_DIR");
}

// Only a QCoreApplication is created, with no GUI, which is all QProcess and the guard need here.
QTEST_GUILESS_MAIN(TestInstanceGuard)
#include "tst_instance_guard.moc"
