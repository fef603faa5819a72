/*
 * Writes a grid of cell texts as comma-separated lines. Each cell goes through csvField and is
 * followed by a comma, each line ends in CR LF and is converted with toWindows1252, and the whole
 * is handed to writeFileAtomically. A failed write comes back as an outcome carrying its error
 * text.
 */
#include "cd/CdCsv.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/TextCodec.h"

namespace fluvo::cd {

QString csvField(const QString& text)
{
    // A text with no comma, quote, CR or LF goes out as it is, so "2.5" stays 2.5.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    // Quotes are doubled before wrapping, so a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

CdFileOutcome writeCsv(const QString& path, int rows, int columns,
                       const std::function<QString(int row, int column)>& cell)
{
    QString error;
    const bool written = platform::writeFileAtomically(
        path,
        [&](QIODevice& device) {
            for (int r = 0; r < rows; ++r) {
                QString line;
                for (int c = 0; c < columns; ++c)
                    line += csvField(cell(r, c)) + QLatin1Char(',');
                line += QLatin1String("\r\n");
                const QByteArray bytes = platform::toWindows1252(line);
                // A short write makes the lambda return false, which writeFileAtomically reports
                // as a failure with its error text.
                if (device.write(bytes) != bytes.size())
                    return false;
            }
            return true;
        },
        &error);
    if (written)
        return {true, {}};
    return {false, QStringLiteral("The file %1 could not be written: %2").arg(path, error)};
}

} // namespace fluvo::cd
