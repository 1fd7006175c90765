// Takes the lock named on the command line, says so, and waits to be killed; says "forward N"
// each time a refused start asks it to come forward (N counts them). A second argument puts a
// failing disk under the lock file: "enospc" (full), "erofs" (read-only) or "eacces".
#include "qt/instance_guard.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cerrno>
#include <cstring>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2 && argc != 3)
        return 2;
    gelitora::qt::InstanceGuard::OpenAt failingDisk;
    if (argc == 3) {
        const int error = std::strcmp(argv[2], "enospc") == 0  ? ENOSPC
                          : std::strcmp(argv[2], "erofs") == 0 ? EROFS
                                                               : EACCES;
        failingDisk = [error](int, const char *, int, mode_t) {
            errno = error;
            return -1;
        };
    }
    gelitora::qt::InstanceGuard guard(QString::fromLocal8Bit(argv[1]), failingDisk);
    const auto outcome = guard.acquire();
    const char *said = outcome == gelitora::qt::InstanceGuard::Outcome::Acquired ? "locked"
                       : outcome == gelitora::qt::InstanceGuard::Outcome::AlreadyRunning
                           ? "refused"
                           : "undecided";
    QTextStream(stdout) << said << Qt::endl;
    int asked = 0;
    guard.setAnotherStartHandler(
        [&asked] { QTextStream(stdout) << "forward " << ++asked << Qt::endl; });
    return outcome == gelitora::qt::InstanceGuard::Outcome::AlreadyRunning ? 1 : app.exec();
}
