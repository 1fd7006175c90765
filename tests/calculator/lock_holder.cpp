// Takes the lock named on the command line, says so, and waits to be killed.
#include "calculator/instance_guard.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    gelitora::InstanceGuard guard(QString::fromLocal8Bit(argv[1]));
    const bool acquired = guard.acquire() == gelitora::InstanceGuard::Outcome::Acquired;
    QTextStream(stdout) << (acquired ? "locked" : "refused") << Qt::endl;
    return acquired ? app.exec() : 1;
}
