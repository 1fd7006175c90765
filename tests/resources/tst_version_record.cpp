/*
 * Reads the compiled .res file once in initTestCase, walking its entries to keep the version
 * record and the icon group and to list the numbers of the icon pictures. The version record is
 * parsed into a tree of nodes, and its string table, translation pair and fixed-info block are
 * stored in the members. The test slots only compare those members with the generated identity,
 * the project's version numbers and the icon art's sizes, so every slot relies on initTestCase
 * having filled them first.
 */
#include "generated/identity.h"
#include "resources/icon/icon_art.h"

#include <QFile>
#include <QMap>
#include <QtTest>

// Reads the compiled resources (.res from windres) as Windows would: the version record with its
// UTF-16LE strings, and the icon group with its pictures.
class TestVersionRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void strings_data();
    void strings();
    void noOtherStrings();
    void languageAndNumbers();
    void iconHoldsTheSizesWindowsAsksFor();

private:
    // Key to text of each entry of the single string table; a key seen twice fails initTestCase.
    QMap<QString, QString> m_strings;
    // Key of the string table: language and code page as hexadecimal text.
    QString m_tableKey;
    // The Translation value read as 16-bit words, language first, then code page.
    QList<quint16> m_translation;
    // Raw value bytes of the root node, expected to be the fixed file info.
    QByteArray m_fixed;
    QByteArray m_iconGroup;
    // Number names of the RT_ICON entries, in the order they appear in the file.
    QList<quint16> m_iconIds;
};

namespace {

// Little-endian: the bytes 0x34, 0x12 give 0x1234.
quint16 word(const QByteArray &data, qsizetype at)
{
    return quint16(quint8(data.at(at)) | quint8(data.at(at + 1)) << 8);
}

quint32 dword(const QByteArray &data, qsizetype at)
{
    // Low word first, so the bytes 78 56 34 12 give 0x12345678.
    return word(data, at) | quint32(word(data, at + 2)) << 16;
}

qsizetype alignedTo4(qsizetype at)
{
    // Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
    return (at + 3) & ~qsizetype(3);
}

// One node of the version tree: length, value length, type, key, value, children.
struct Node {
    QString key;
    quint16 type = 0;
    QByteArray value;
    QList<Node> children;
};

// Collects UTF-16 units up to a zero unit and sets *end just past that two-byte terminator.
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

// The header is three words (length, value length, type) followed by the key at offset 6; the key
// and the value are each padded to four bytes, and children fill the rest up to at + length. For
// "VS_VERSION_INFO" (15 characters), the key ends at 6 + 32 = 38, so the value starts at 40.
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
    // A child needs its six header bytes inside both the parent's length and the data.
    while (cursor + 6 <= end && cursor + 6 <= data.size()) {
        const quint16 childLength = word(data, cursor);
        if (childLength == 0)
            break; // malformed: stop rather than loop
        node.children.append(parseNode(data, cursor));
        // The next sibling starts at the first four-byte boundary after this child.
        cursor = alignedTo4(cursor + childLength);
    }
    return node;
}

// Stops at the first zero unit, so the terminator that text values carry is dropped.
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
    // Each entry has DataSize at 0, HeaderSize at 4, and a type at 8 (0xFFFF followed by a number
    // at 10); the name words at 12 and 14 are read only for numbered types. Entries whose type is
    // a string are treated as type 0 and skipped.
    for (qsizetype at = 0; at + 32 <= res.size();) {
        const quint32 dataSize = dword(res, at);
        const quint32 headerSize = dword(res, at + 4);
        const bool typeIsNumber = word(res, at + 8) == 0xFFFF;
        const bool nameIsNumber = word(res, at + 12) == 0xFFFF;
        const quint16 type = typeIsNumber ? word(res, at + 10) : 0;
        if (type == 16) { // RT_VERSION
            QVERIFY2(version.isEmpty(), "one version record");
            version = res.mid(at + headerSize, dataSize);
        } else if (type == 14) { // RT_GROUP_ICON
            QVERIFY2(m_iconGroup.isEmpty(), "one icon group");
            m_iconGroup = res.mid(at + headerSize, dataSize);
        } else if (type == 3) { // RT_ICON: one picture, named by a number
            QVERIFY(nameIsNumber);
            m_iconIds.append(word(res, at + 14));
        }
        // The next entry starts at the four-byte boundary after this entry's header and data.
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
            // The single Var child's value is a list of 16-bit words.
            const QByteArray &pairs = block.children.first().value;
            for (qsizetype at = 0; at + 1 < pairs.size(); at += 2)
                m_translation.append(word(pairs, at));
        }
    }
}

// One row per expected string; together with noOtherStrings, these rows are the whole table.
void TestVersionRecord::strings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    namespace identity = gelitora::identity;
    const QString author = QString::fromUtf8(identity::kAuthor);
    const QString name = QString::fromUtf8(identity::kName);
    // The name is checked here before the rows below build on it.
    QCOMPARE(name, QStringLiteral("Гелитора"));
    QTest::newRow("Comments") << "Comments"
                              << "С округлением до целого числа и пересчётом из кап/мин. ";
    QTest::newRow("CompanyName") << "CompanyName" << author;
    QTest::newRow("FileVersion") << "FileVersion" << QString::fromUtf8(identity::kVersion);
    QTest::newRow("InternalName") << "InternalName" << name;
    QTest::newRow("LegalCopyright") << "LegalCopyright" << author;
    QTest::newRow("LegalTrademarks") << "LegalTrademarks" << author;
    QTest::newRow("OriginalFilename") << "OriginalFilename" << name + ".exe";
    QTest::newRow("ProductName") << "ProductName" << name;
    QTest::newRow("ProductVersion") << "ProductVersion" << QString::fromUtf8(identity::kVersion);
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
    // Nine is the number of rows in strings_data, so no other key can be present.
    QCOMPARE(m_strings.size(), 9);
}

void TestVersionRecord::languageAndNumbers()
{
    // 0409 is the language and 04B0 the code page, and the Translation pair must carry the same
    // two values.
    QCOMPARE(m_tableKey.toUpper(), QStringLiteral("040904B0"));
    QCOMPARE(m_translation, (QList<quint16>{0x0409, 0x04B0}));

    // VS_FIXEDFILEINFO: signature, then file and product versions as two 32-bit halves each.
    QCOMPARE(m_fixed.size(), 52);
    QCOMPARE(dword(m_fixed, 0), quint32(0xFEEF04BD));
    // project()'s version, major.minor.patch.tweak: the high and low words of each half.
    const QList<quint32> version{GELITORA_VERSION_NUMBERS};
    QCOMPARE(version.size(), 4);
    const quint32 high = version[0] << 16 | version[1];
    const quint32 low = version[2] << 16 | version[3];
    QCOMPARE(dword(m_fixed, 8), high); // file version
    QCOMPARE(dword(m_fixed, 12), low);
    QCOMPARE(dword(m_fixed, 16), high); // product version
    QCOMPARE(dword(m_fixed, 20), low);
    // The version as text shows the same numbers: major, minor in two digits, tweak in four.
    QCOMPARE(QString::fromUtf8(gelitora::identity::kVersion),
             QStringLiteral("%1.%2.%3")
                 .arg(version[0])
                 .arg(version[1], 2, 10, QLatin1Char('0'))
                 .arg(version[3], 4, 10, QLatin1Char('0')));
}

// The 6-byte header is followed by one 14-byte entry per picture: width at 0, height at 1, bit
// count at 6 and resource number at 12.
void TestVersionRecord::iconHoldsTheSizesWindowsAsksFor()
{
    // GRPICONDIR: reserved, type 1, count; then per picture width, height, colours, reserved,
    // planes, bits per pixel, bytes, and the number of its RT_ICON resource.
    QVERIFY2(m_iconGroup.size() >= 6, "no icon group in the compiled resources");
    QCOMPARE(word(m_iconGroup, 2), quint16(1));
    const int count = word(m_iconGroup, 4);
    QCOMPARE(count, int(gelitora::icon::kIcoSizes.size()));
    QCOMPARE(m_iconGroup.size(), 6 + 14 * count);
    QList<quint16> ids;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 14 * i;
        const int size = gelitora::icon::kIcoSizes.at(std::size_t(i));
        QCOMPARE(int(quint8(m_iconGroup.at(entry))), size);
        QCOMPARE(int(quint8(m_iconGroup.at(entry + 1))), size);
        QCOMPARE(word(m_iconGroup, entry + 6), quint16(8)); // 256 colours
        ids.append(word(m_iconGroup, entry + 12));
    }
    // Comparing whole lists also requires the RT_ICON entries to appear in the group's order.
    QCOMPARE(ids, m_iconIds); // every picture the group names is there, and no other
}

QTEST_GUILESS_MAIN(TestVersionRecord)
#include "tst_version_record.moc"
