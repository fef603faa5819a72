/*
 * Checks the little-endian binary format of BinaryWriter and BinaryReader byte for byte, its round
 * trip for each variant kind, and how a reader fails on short or unknown input. It then tests the
 * Windows-1252 text codec and two ways of replacing a file: writeFileAtomically, and StagedFile,
 * which writes aside and puts the result in place only on commit.
 */
#include "platform/core/BinaryIO.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/TextCodec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fluvo::platform;

TEST(BinaryIO, LaysOutBytesExactly)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The writer reports failure through ok() rather than per call, so one check after all the
    // writes covers them.
    BinaryWriter w(buffer);
    w.writeInt16(-2);
    w.writeInt32(0x01020304);
    w.writeSingle(1.0f);
    w.writeBool(true);
    w.writeBool(false);
    w.writeText(QStringLiteral("Caf\u00e9"));
    w.writeVariant(Variant::fromText(QStringLiteral("ab")));
    w.writeVariant(Variant::fromDate(2.0));
    w.writeFixedText(QStringLiteral("x"), 3);
    ASSERT_TRUE(w.ok());
    // Every value is stored low byte first, so -2 as 16 bits is feff. true is written as the
    // 16-bit ffff and false as 0000. Texts carry a 16-bit length before their Windows-1252 bytes,
    // a variant carries a 16-bit tag before its value, and fixed text is padded with spaces to its
    // width.
    const QByteArray expected = QByteArray::fromHex("feff"     // -2
                                                    "04030201" // 32-bit
                                                    "0000803f" // 1.0f
                                                    "ffff"
                                                    "0000" // Booleans
                                                    "0400"
                                                    "436166e9" // text, Windows-1252
                                                    "0800"
                                                    "0200"
                                                    "6162" // variant text
                                                    "0700"
                                                    "0000000000000040" // variant date 2.0
                                                    "782020");
    EXPECT_EQ(buffer.data().toHex(), expected.toHex());
}

TEST(BinaryIO, RoundTripsEveryVariantType)
{
    // Variant{} is included, so an empty variant must round-trip as well.
    const Variant values[] = {Variant::fromInt16(-7),      Variant::fromInt32(123456),
                              Variant::fromSingle(2.5f),   Variant::fromDouble(1.0 / 3.0),
                              Variant::fromDate(37622.0),  Variant::fromBool(true),
                              Variant::fromText("\u20ac"), Variant{}};
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    BinaryWriter w(buffer);
    for (const Variant& v : values)
        w.writeVariant(v);
    buffer.seek(0);
    BinaryReader r(buffer);
    for (const Variant& v : values)
        EXPECT_EQ(r.readVariant(), v);
    EXPECT_TRUE(r.ok());
    // atEnd proves the reader consumed exactly the bytes the writer produced, with none left over.
    EXPECT_TRUE(r.atEnd());
}

TEST(BinaryIO, TextLengthsAreUnsigned)
{
    const QString longText(40000, QLatin1Char('x'));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    BinaryWriter w(buffer);
    w.writeText(longText);
    // 40000 is 0x9c40, above 32767, so a signed 16-bit length would read back negative; the
    // expected bytes show it stored low byte first.
    EXPECT_EQ(buffer.data().left(2).toHex(), QByteArray("409c")); // 40000
    buffer.seek(0);
    BinaryReader r(buffer);
    EXPECT_EQ(r.readText(), longText);
    EXPECT_TRUE(r.ok());
}

TEST(BinaryIO, RefusesReadsPastTheEnd)
{
    // A text whose length claims more bytes than the device holds.
    QByteArray bytes = QByteArray::fromHex("ff7f"
                                           "6162");
    // ff7f claims 32767 bytes but only two follow, so readText gives an empty text and clears
    // ok().
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryReader r(buffer);
    EXPECT_TRUE(r.readText().isEmpty());
    EXPECT_FALSE(r.ok());

    // Two bytes cannot fill a 32-bit read, so the reader returns 0 and fails.
    QByteArray shortBytes = QByteArray::fromHex("0100");
    QBuffer shortBuffer(&shortBytes);
    shortBuffer.open(QIODevice::ReadOnly);
    BinaryReader r2(shortBuffer);
    EXPECT_EQ(r2.readInt32(), 0);
    EXPECT_FALSE(r2.ok());

    // A tag that readVariant does not accept also makes the reader fail.
    QByteArray unknown = QByteArray::fromHex("6300");
    QBuffer unknownBuffer(&unknown);
    unknownBuffer.open(QIODevice::ReadOnly);
    BinaryReader r3(unknownBuffer);
    r3.readVariant();
    EXPECT_FALSE(r3.ok());
}

TEST(TextCodec, Windows1252RoundTrip)
{
    const QString text = QStringLiteral("\u20ac\u2019\u00e9A");
    // The euro sign, the right quote and é lie outside Latin-1 yet have single-byte codes in
    // Windows-1252 (80, 92, e9).
    EXPECT_EQ(toWindows1252(text), QByteArray::fromHex("8092e941"));
    EXPECT_EQ(fromWindows1252(toWindows1252(text)), text);
    // A character with no Windows-1252 code becomes a question mark, so such texts do not
    // round-trip.
    EXPECT_EQ(toWindows1252(QStringLiteral("\u4e2d")), QByteArray("?"));
}

TEST(AtomicFile, FailedWriteLeavesOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    // The old file is made through the same call, so the later failing write has something to
    // preserve.
    ASSERT_TRUE(writeFileAtomically(path, [](QIODevice& d) { return d.write("old") == 3; }));
    QString error;
    EXPECT_FALSE(writeFileAtomically(
        path,
        [](QIODevice& d) {
            d.write("partial");
            // Returning false discards what was written, even though some bytes already reached
            // the device.
            return false;
        },
        &error));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    // A target in a missing folder fails, here without an error pointer given.
    EXPECT_FALSE(writeFileAtomically(dir.filePath("no/such/folder/x.bin"), [](QIODevice&) { return true; }));
}

TEST(AtomicFile, AStagedFileReplacesItsTargetOnlyWhenCommitted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    ASSERT_TRUE(writeFileAtomically(path, [](QIODevice& d) { return d.write("old") == 3; }));
    const auto content = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        // Leaving the scope without commit drops the staged copy: the target keeps its content and
        // no side file remains.
        StagedFile dropped(path);
        ASSERT_TRUE(dropped.write([](QIODevice& d) { return d.write("new") == 3; }));
        EXPECT_EQ(content(), QByteArray("old")) << "written aside";
    }
    EXPECT_EQ(content(), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.bin"}) << "nothing left beside it";
    StagedFile staged(path);
    ASSERT_TRUE(staged.write([](QIODevice& d) { return d.write("new") == 3; }));
    // A StagedFile takes one write; a second one is refused.
    EXPECT_FALSE(staged.write([](QIODevice&) { return true; })) << "once only";
    EXPECT_TRUE(staged.commit());
    EXPECT_EQ(content(), QByteArray("new"));
    // Commit works once; afterwards there is nothing staged to put in place.
    EXPECT_FALSE(staged.commit()) << "nothing more to put in place";
}
