// --version and --help, answered before the program starts its window.
#include "generated/identity.h"
#include "qt/command_line.h"

#include <QTest>

#include <sstream>
#include <string>
#include <vector>

// Each check calls answerCommandLine directly with an argument vector and a string stream, so
// nothing reaches the terminal and no window is started.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void versionNamesTheProgram();
    void helpSaysWhatItComputes();
    void eitherWinsWhereverItStands_data();
    void eitherWinsWhereverItStands();
    void otherArgumentsStartTheWindow_data();
    void otherArgumentsStartTheWindow();
    void unwritableOutputFails();
};

namespace {

// An empty status means the command line was not answered and the program goes on to its window.
// output holds whatever was written.
struct Answer {
    std::optional<int> status;
    std::string output;
};

// Builds a null-terminated argv from the strings, in the shape main receives it. arguments owns
// the characters, so the pointers stay valid for the whole call.
Answer answer(std::vector<std::string> arguments)
{
    std::vector<const char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    std::ostringstream out;
    Answer result;
    result.status = gelitora::qt::answerCommandLine(int(arguments.size()), argv.data(), out);
    result.output = out.str();
    return result;
}

} // namespace

void CommandLineTest::versionNamesTheProgram()
{
    // The first argument is the program's path and is never taken for an option.
    const Answer version = answer({"/usr/bin/gelitora", "--version"});
    QVERIFY(version.status == 0);
    QCOMPARE(QString::fromStdString(version.output), QStringLiteral("Гелитора 0.00.0002\n"));
    // The same text must follow from the generated identity constants, so the version shown cannot
    // drift from the built identity.
    QCOMPARE(version.output,
             std::string(gelitora::identity::kName) + " " + gelitora::identity::kVersion + "\n");
}

void CommandLineTest::helpSaysWhatItComputes()
{
    const Answer help = answer({"/usr/bin/gelitora", "--help"});
    QVERIFY(help.status == 0);
    const QString text = QString::fromStdString(help.output);
    const QStringList lines = text.split(u'\n');
    QVERIFY(text.endsWith(u'\n'));
    QCOMPARE(lines.first(), QStringLiteral("Использование: gelitora [--version | --help]"));
    for (const char *word : {"мкг/кг/мин", "кап/мин в мл/ч", "--version", "--help",
                             "Других параметров программа не принимает"})
        QVERIFY2(text.contains(QString::fromUtf8(word)), word);
    // No line may be longer than 80 UTF-16 units. For the Cyrillic text, each letter is one unit.
    for (const QString &line : lines)
        QVERIFY2(line.size() <= 80, qPrintable(line)); // fits a terminal
}

void CommandLineTest::eitherWinsWhereverItStands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("version");
    QTest::newRow("after others") << QStringList{"-style", "fusion", "--version"} << true;
    QTest::newRow("first of both, version") << QStringList{"--version", "--help"} << true;
    // The first of --version and --help wins, even behind an unrelated argument such as x.
    QTest::newRow("first of both, help") << QStringList{"x", "--help", "--version"} << false;
}

void CommandLineTest::eitherWinsWhereverItStands()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, version);
    std::vector<std::string> argv{"gelitora"};
    for (const QString &argument : arguments)
        argv.push_back(argument.toStdString());
    const Answer result = answer(argv);
    QVERIFY(result.status == 0);
    // Each answer is compared with a plain --version run and a plain --help run; exactly one of
    // them must match.
    QCOMPARE(result.output == answer({"gelitora", "--version"}).output, version);
    QCOMPARE(result.output == answer({"gelitora", "--help"}).output, !version);
}

void CommandLineTest::otherArgumentsStartTheWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("unknown option") << QStringList{"--verbose"};
    QTest::newRow("short forms are not options") << QStringList{"-v", "-h", "-version"};
    // Options match only whole, with two dashes and in lower case. Near misses are left for the
    // window to start.
    QTest::newRow("not quite") << QStringList{"--versions", "--help=1", "--HELP", " --help"};
    QTest::newRow("a file name") << QStringList{"dose.txt"};
    QTest::newRow("empty") << QStringList{""};
    QTest::newRow("Qt's own") << QStringList{"-platform", "offscreen", "-reverse"};
}

void CommandLineTest::otherArgumentsStartTheWindow()
{
    QFETCH(QStringList, arguments);
    std::vector<std::string> argv{"gelitora"};
    for (const QString &argument : arguments)
        argv.push_back(argument.toStdString());
    const Answer result = answer(argv);
    // Not answered, and nothing written.
    QVERIFY(!result.status.has_value());
    QCOMPARE(result.output, std::string());
}

void CommandLineTest::unwritableOutputFails()
{
    // Like a closed standard output: the text cannot be written, so the exit says so.
    std::ostringstream out;
    // badbit makes every write to the stream fail. The function must then return 1 rather than 0.
    out.setstate(std::ios::badbit);
    const char *argv[] = {"gelitora", "--version", nullptr};
    QVERIFY(gelitora::qt::answerCommandLine(2, argv, out) == 1);
}

QTEST_APPLESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
