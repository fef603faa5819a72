#pragma once
// What the fuzz targets share: the input as bytes or as parts, a scratch folder for readers that
// take a path, and values drawn from the input within a field's range.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fluvo::fuzz {

inline QByteArray input(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

//! A number that the input's bytes decide (for choices among several views of one input).
inline std::uint32_t pick(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; i += 61)
        h = (h ^ data[i]) * 16777619u;
    return h ^ static_cast<std::uint32_t>(size);
}

//! Parts of an input that holds several files, separated by a line "~~": exactly n parts, the
//! missing ones empty and anything after the n-th separator in the last.
inline QList<QByteArray> parts(const QByteArray& bytes, int n)
{
    static const QByteArray separator("\n~~\n");
    QList<QByteArray> out;
    qsizetype at = 0;
    while (out.size() < n - 1) {
        const qsizetype next = bytes.indexOf(separator, at);
        if (next < 0)
            break;
        out << bytes.mid(at, next - at);
        at = next + separator.size();
    }
    out << bytes.mid(at);
    while (out.size() < n)
        out << QByteArray();
    return out;
}

//! Writes bytes to a file of the given name in the process's own scratch folder (in memory where
//! the machine has /dev/shm: writers that sync to disk stay fast).
inline QString scratchFile(const QString& name, const QByteArray& bytes)
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/fluvo-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/fluvo-fuzz-XXXXXX"));
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

//! Values taken one after another from the front of the input (zeros once it is used up).
class ValueSource
{
public:
    ValueSource(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint32_t next32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | (m_at < m_size ? m_data[m_at++] : 0u);
        return v;
    }
    //! A whole number from lo to hi, both included.
    int integer(int lo, int hi)
    {
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
        return static_cast<int>(lo + static_cast<std::int64_t>(next32() % span));
    }
    //! A value from lo to hi; the ends and the middle come up often.
    float between(float lo, float hi)
    {
        const std::uint32_t v = next32();
        switch (v & 7u) {
        case 0:
            return lo;
        case 1:
            return hi;
        default:
            return lo + (hi - lo) * static_cast<float>((v >> 3) & 0xFFFFFu) / float(0xFFFFF);
        }
    }
    bool flag() { return (next32() & 1u) != 0; }
    //! The rest of the input.
    QByteArray rest() const
    {
        return m_at < m_size ? QByteArray(reinterpret_cast<const char*>(m_data + m_at),
                                          static_cast<qsizetype>(m_size - m_at))
                             : QByteArray();
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

} // namespace fluvo::fuzz
