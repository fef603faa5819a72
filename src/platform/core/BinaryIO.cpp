/*
 * Writes and reads little-endian binary values on a QIODevice. Both the writer and the reader keep
 * an ok flag that stays false after the first failure: the writer then writes nothing more, and
 * the reader returns zeros and empty texts, so a caller can read a whole record and check once. A
 * variant is a 16-bit type code followed by a value whose width depends on that code. Texts are
 * Windows-1252 with a 16-bit length prefix, so they are cut at 65535 bytes.
 */
#include "platform/core/BinaryIO.h"

#include "platform/core/CheckedNumber.h"
#include "platform/core/TextCodec.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace fluvo::platform {

namespace {

//! A variant's number as the whole number that its layout stores: rounded half to even (a
//! Currency value read back is its scaled integer again), a value beyond the integer's range at
//! the nearer end of it, and a value that is not a number as 0.
template <typename T> T storedWhole(double value)
{
    // roundedIn gives nothing outside T's range, so the steps below clamp the value: for int16,
    // 40000.0 becomes 32767 and -1e9 becomes -32768.
    if (const auto whole = roundedIn<T>(value))
        return *whole;
    if (std::isnan(value))
        return 0;
    return value > 0.0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

} // namespace

bool Variant::isNumeric() const
{
    // Text, Empty, Null and any unknown code fall to false.
    switch (type) {
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::Currency:
    case VariantType::Date:
    case VariantType::Boolean:
    case VariantType::Byte:
        return true;
    default:
        return false;
    }
}

void BinaryWriter::put(const void* data, qint64 size)
{
    // Once a write falls short, later values are skipped, so no bytes land after a gap.
    if (m_ok && m_device.write(static_cast<const char*>(data), size) != size)
        m_ok = false;
}

void BinaryWriter::writeInt16(int value)
{
    const auto v = qToLittleEndian(static_cast<std::int16_t>(value));
    put(&v, 2);
}

void BinaryWriter::writeInt32(std::int32_t value)
{
    const auto v = qToLittleEndian(value);
    put(&v, 4);
}

void BinaryWriter::writeSingle(float value)
{
    std::uint32_t bits;
    // memcpy takes the float's bit pattern so that its byte order can be swapped like an
    // integer's.
    std::memcpy(&bits, &value, 4);
    bits = qToLittleEndian(bits);
    put(&bits, 4);
}

void BinaryWriter::writeDouble(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    bits = qToLittleEndian(bits);
    put(&bits, 8);
}

void BinaryWriter::writeBool(bool value)
{
    // True is stored as -1 (FF FF), and readBool takes any nonzero value as true.
    writeInt16(value ? -1 : 0);
}

void BinaryWriter::writeText(const QString& text)
{
    QByteArray bytes = toWindows1252(text);
    if (bytes.size() > 65535)
        bytes.truncate(65535);
    const auto length = qToLittleEndian(static_cast<std::uint16_t>(bytes.size()));
    put(&length, 2);
    writeBytes(bytes);
}

void BinaryWriter::writeFixedText(const QString& text, int length)
{
    // The text is cut or padded with spaces to exactly length bytes: "abc" with length 5 becomes
    // "abc  ".
    QByteArray bytes = toWindows1252(text).left(length);
    bytes.append(QByteArray(length - bytes.size(), ' '));
    writeBytes(bytes);
}

void BinaryWriter::writeVariant(const Variant& value)
{
    // The code is written for every type, so Empty and Null take just these 2 bytes.
    writeInt16(static_cast<int>(value.type));
    switch (value.type) {
    case VariantType::Empty:
    case VariantType::Null:
        break;
    case VariantType::Int16:
    case VariantType::Boolean:
        writeInt16(storedWhole<std::int16_t>(value.number));
        break;
    case VariantType::Int32:
        writeInt32(storedWhole<std::int32_t>(value.number));
        break;
    case VariantType::Single:
        writeSingle(static_cast<float>(value.number));
        break;
    case VariantType::Double:
    case VariantType::Date:
        writeDouble(value.number);
        break;
    case VariantType::Currency: {
        // Currency is stored as a 64-bit count of ten-thousandths: 1.23456 becomes 12346 and reads
        // back as 1.2346.
        const auto scaled = storedWhole<std::int64_t>(value.number * 10000.0);
        const auto v = qToLittleEndian(scaled);
        put(&v, 8);
        break;
    }
    case VariantType::Text:
        writeText(value.text);
        break;
    case VariantType::Byte: {
        // Byte values are clamped to 0..255: 300 becomes 255 and -1 becomes 0.
        const auto b = storedWhole<unsigned char>(value.number);
        put(&b, 1);
        break;
    }
    }
}

void BinaryWriter::writeBytes(const QByteArray& bytes)
{
    put(bytes.constData(), bytes.size());
}

qint64 BinaryReader::remaining() const
{
    return m_device.size() - m_device.pos();
}

bool BinaryReader::get(void* data, qint64 size)
{
    // On failure the destination is zeroed, so callers that read on after a failure get 0 rather
    // than stale memory.
    if (!canRead(size) || m_device.read(static_cast<char*>(data), size) != size) {
        m_ok = false;
        std::memset(data, 0, static_cast<size_t>(size));
        return false;
    }
    return true;
}

int BinaryReader::readInt16()
{
    std::int16_t v;
    get(&v, 2);
    return qFromLittleEndian(v);
}

std::int32_t BinaryReader::readInt32()
{
    std::int32_t v;
    get(&v, 4);
    return qFromLittleEndian(v);
}

float BinaryReader::readSingle()
{
    std::uint32_t bits;
    get(&bits, 4);
    bits = qFromLittleEndian(bits);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

double BinaryReader::readDouble()
{
    std::uint64_t bits;
    get(&bits, 8);
    bits = qFromLittleEndian(bits);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

bool BinaryReader::readBool()
{
    return readInt16() != 0;
}

QString BinaryReader::readText()
{
    std::uint16_t raw = 0;
    get(&raw, 2);
    const int length = qFromLittleEndian(raw);
    // The length is checked against the bytes left before anything is read, so a damaged length
    // fails without a large read.
    if (!m_ok || !canRead(length)) {
        m_ok = false;
        return {};
    }
    return fromWindows1252(readBytes(length));
}

QString BinaryReader::readFixedText(int length)
{
    return fromWindows1252(readBytes(length));
}

Variant BinaryReader::readVariant()
{
    Variant v;
    const int code = readInt16();
    v.type = static_cast<VariantType>(code);
    switch (v.type) {
    case VariantType::Empty:
    case VariantType::Null:
        break;
    case VariantType::Int16:
    case VariantType::Boolean:
        v.number = readInt16();
        break;
    case VariantType::Int32:
        v.number = readInt32();
        break;
    case VariantType::Single:
        v.number = readSingle();
        break;
    case VariantType::Double:
    case VariantType::Date:
        v.number = readDouble();
        break;
    case VariantType::Currency: {
        std::int64_t scaled;
        get(&scaled, 8);
        v.number = static_cast<double>(qFromLittleEndian(scaled)) / 10000.0;
        break;
    }
    case VariantType::Text:
        v.text = readText();
        break;
    case VariantType::Byte: {
        unsigned char b = 0;
        get(&b, 1);
        v.number = b;
        break;
    }
    default:
        // An unknown type code: the file is not one of ours.
        m_ok = false;
        // The type is reset so that callers never receive an unknown code.
        v.type = VariantType::Empty;
        break;
    }
    return v;
}

QByteArray BinaryReader::readBytes(qint64 size)
{
    if (!canRead(size)) {
        m_ok = false;
        return {};
    }
    // read may return fewer bytes than canRead promised, so a short result also fails.
    QByteArray bytes = m_device.read(size);
    if (bytes.size() != size) {
        m_ok = false;
        return {};
    }
    return bytes;
}

} // namespace fluvo::platform
