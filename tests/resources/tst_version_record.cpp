#include "generated/identity.h"

#include <QFile>
#include <QMap>
#include <QtTest>

// Reads the compiled version record (.res from windres) as Windows would: UTF-16LE strings.
class TestVersionRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void strings_data();
    void strings();
    void noOtherStrings();
    void languageAndNumbers();

private:
    QMap<QString, QString> m_strings;
    QString m_tableKey;
    QList<quint16> m_translation;
    QByteArray m_fixed;
};

namespace {

quint16 word(const QByteArray &data, qsizetype at)
{
    return quint16(quint8(data.at(at)) | quint8(data.at(at + 1)) << 8);
}

quint32 dword(const QByteArray &data, qsizetype at)
{
    return word(data, at) | quint32(word(data, at + 2)) << 16;
}

qsizetype alignedTo4(qsizetype at)
{
    return (at + 3) & ~qsizetype(3);
}

// One node of the version tree: length, value length, type, key, value, children.
struct Node {
    QString key;
    quint16 type = 0;
    QByteArray value;
    QList<Node> children;
};

QString utf16At(const QByteArray &data, qsizetype at, qsizetype *end)
{
    QString text;
    while (at + 1 < data.size() && word(data, at) != 0) {
        text.append(QChar(word(data, at)));
        at += 2;
    }
    *end = at + 2;
    return text;
}

Node parseNode(const QByteArray &data, qsizetype at)
{
    Node node;
    const quint16 length = word(data, at);
    const quint16 valueLength = word(data, at + 2);
    node.type = word(data, at + 4);
    qsizetype cursor;
    node.key = utf16At(data, at + 6, &cursor);
    cursor = alignedTo4(cursor);
    const qsizetype valueBytes =
        node.type == 1 ? valueLength * 2 : valueLength; // text counts characters
    node.value = data.mid(cursor, valueBytes);
    cursor = alignedTo4(cursor + valueBytes);
    const qsizetype end = at + length;
    while (cursor + 6 <= end && cursor + 6 <= data.size()) {
        const quint16 childLength = word(data, cursor);
        if (childLength == 0)
            break; // malformed: stop rather than loop
        node.children.append(parseNode(data, cursor));
        cursor = alignedTo4(cursor + childLength);
    }
    return node;
}

QString textValue(const QByteArray &value)
{
    QString text;
    for (qsizetype at = 0; at + 1 < value.size() && word(value, at) != 0; at += 2)
        text.append(QChar(word(value, at)));
    return text;
}

} // namespace

void TestVersionRecord::initTestCase()
{
    QFile file(QStringLiteral(GELITORA_RES_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly), GELITORA_RES_FILE);
    const QByteArray res = file.readAll();

    // A .res file is a list of entries: sizes, type, name, fixed fields, data.
    QByteArray version;
    for (qsizetype at = 0; at + 32 <= res.size();) {
        const quint32 dataSize = dword(res, at);
        const quint32 headerSize = dword(res, at + 4);
        const bool typeIsNumber = word(res, at + 8) == 0xFFFF;
        if (typeIsNumber && word(res, at + 10) == 16) { // RT_VERSION
            QVERIFY2(version.isEmpty(), "one version record");
            version = res.mid(at + headerSize, dataSize);
        }
        at = alignedTo4(at + headerSize + dataSize);
    }
    QVERIFY2(!version.isEmpty(), "no version record in the compiled resources");

    const Node root = parseNode(version, 0);
    QCOMPARE(root.key, QStringLiteral("VS_VERSION_INFO"));
    m_fixed = root.value;
    for (const Node &block : root.children) {
        if (block.key == QLatin1String("StringFileInfo")) {
            QCOMPARE(block.children.size(), 1);
            const Node &table = block.children.first();
            m_tableKey = table.key;
            for (const Node &entry : table.children) {
                QVERIFY2(!m_strings.contains(entry.key), qPrintable(entry.key));
                QCOMPARE(entry.type, quint16(1));
                m_strings.insert(entry.key, textValue(entry.value));
            }
        } else if (block.key == QLatin1String("VarFileInfo")) {
            QCOMPARE(block.children.size(), 1);
            const QByteArray &pairs = block.children.first().value;
            for (qsizetype at = 0; at + 1 < pairs.size(); at += 2)
                m_translation.append(word(pairs, at));
        }
    }
}

void TestVersionRecord::strings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    const QString author = QString::fromUtf8(gelitora::identity::kAuthor);
    QTest::newRow("Comments") << "Comments"
                              << "С округлением до целого числа и пересчётом из кап/мин. ";
    QTest::newRow("CompanyName") << "CompanyName" << author;
    QTest::newRow("FileVersion") << "FileVersion"
                                 << "0.00.0002";
    QTest::newRow("InternalName") << "InternalName"
                                  << "Гелитора";
    QTest::newRow("LegalCopyright") << "LegalCopyright" << author;
    QTest::newRow("LegalTrademarks") << "LegalTrademarks" << author;
    QTest::newRow("OriginalFilename") << "OriginalFilename"
                                      << "Гелитора.exe";
    QTest::newRow("ProductName") << "ProductName"
                                 << "Гелитора";
    QTest::newRow("ProductVersion") << "ProductVersion"
                                    << "0.00.0002";
}

void TestVersionRecord::strings()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QVERIFY2(m_strings.contains(key), qPrintable(key));
    QCOMPARE(m_strings.value(key), value);
}

void TestVersionRecord::noOtherStrings()
{
    QVERIFY(!m_strings.contains(QStringLiteral("FileDescription")));
    QCOMPARE(m_strings.size(), 9);
}

void TestVersionRecord::languageAndNumbers()
{
    QCOMPARE(m_tableKey.toUpper(), QStringLiteral("040904B0"));
    QCOMPARE(m_translation, (QList<quint16>{0x0409, 0x04B0}));

    // VS_FIXEDFILEINFO: signature, then file and product versions as two 32-bit halves each.
    QCOMPARE(m_fixed.size(), 52);
    QCOMPARE(dword(m_fixed, 0), quint32(0xFEEF04BD));
    QCOMPARE(dword(m_fixed, 8), quint32(0x00000000));  // file 0.0
    QCOMPARE(dword(m_fixed, 12), quint32(0x00000002)); // file .0.2
    QCOMPARE(dword(m_fixed, 16), quint32(0x00000000));
    QCOMPARE(dword(m_fixed, 20), quint32(0x00000002));
}

QTEST_GUILESS_MAIN(TestVersionRecord)
#include "tst_version_record.moc"
