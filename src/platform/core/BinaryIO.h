#pragma once
// Binary files of the suite (climate, results, controlled-drainage files) in their fixed layout:
//
//   value            bytes  layout
//   16-bit integer   2      little-endian two's complement
//   32-bit integer   4      little-endian two's complement
//   single           4      IEEE 754 binary32, little-endian
//   double, date     8      IEEE 754 binary64, little-endian (a date is its day serial)
//   Boolean          2      -1 (0xFFFF) true, 0 false
//   text             2 + n  unsigned 16-bit length n, then n bytes of Windows-1252
//   fixed text       n      n bytes of Windows-1252, padded with blanks
//   variant          2 + v  16-bit type code (VariantType), then the value in its own layout
//
// No gaps between fields; arrays carry no bounds and store their first index fastest.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>

namespace fluvo::platform {

//! Type codes of variant values in files.
enum class VariantType : std::int16_t
{
    Empty = 0,
    Null = 1,
    Int16 = 2,
    Int32 = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    Text = 8,
    Boolean = 11,
    Byte = 17,
};

//! A variant value as read from or written to a file.
struct Variant
{
    VariantType type = VariantType::Empty;
    double number = 0.0; //!< numeric, Boolean (-1/0) and date values
    QString text;        //!< text values

    static Variant fromInt16(int v) { return {VariantType::Int16, static_cast<double>(v), {}}; }
    static Variant fromInt32(std::int32_t v) { return {VariantType::Int32, static_cast<double>(v), {}}; }
    static Variant fromSingle(float v) { return {VariantType::Single, static_cast<double>(v), {}}; }
    static Variant fromDouble(double v) { return {VariantType::Double, v, {}}; }
    static Variant fromDate(double serial) { return {VariantType::Date, serial, {}}; }
    static Variant fromBool(bool v) { return {VariantType::Boolean, v ? -1.0 : 0.0, {}}; }
    static Variant fromText(const QString& v) { return {VariantType::Text, 0.0, v}; }

    bool isText() const { return type == VariantType::Text; }
    bool isNumeric() const;
    bool toBool() const { return isText() ? !text.isEmpty() : number != 0.0; }
    bool operator==(const Variant&) const = default;
};

class BinaryWriter
{
public:
    explicit BinaryWriter(QIODevice& device) : m_device(device) {}

    void writeInt16(int value);
    void writeInt32(std::int32_t value);
    void writeSingle(float value);
    void writeDouble(double value);
    void writeBool(bool value);
    //! Unsigned 16-bit length and the Windows-1252 bytes; texts longer than 65535 bytes are cut there.
    void writeText(const QString& text);
    void writeFixedText(const QString& text, int length);
    void writeVariant(const Variant& value);
    void writeBytes(const QByteArray& bytes);

    //! False once any write failed.
    bool ok() const { return m_ok; }

private:
    void put(const void* data, qint64 size);
    QIODevice& m_device;
    bool m_ok = true;
};

//! Reads a device front to back. A read past the end, or a length that the rest of the device
//! cannot hold, sets the reader failed and yields zero values; it never allocates from garbage.
class BinaryReader
{
public:
    explicit BinaryReader(QIODevice& device) : m_device(device) {}

    int readInt16();
    std::int32_t readInt32();
    float readSingle();
    double readDouble();
    bool readBool();
    QString readText();
    QString readFixedText(int length);
    Variant readVariant();
    QByteArray readBytes(qint64 size);

    bool ok() const { return m_ok; }
    void fail() { m_ok = false; }
    //! Bytes left on the device.
    qint64 remaining() const;
    //! True when the next n bytes are there to be read.
    bool canRead(qint64 n) const { return m_ok && n >= 0 && remaining() >= n; }
    bool atEnd() const { return remaining() <= 0; }

private:
    bool get(void* data, qint64 size);
    QIODevice& m_device;
    bool m_ok = true;
};

} // namespace fluvo::platform
