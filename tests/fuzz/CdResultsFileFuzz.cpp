// The controlled-drainage results file reader, through a results table loading it as the
// program does, and the table written back byte for byte.

#include "FuzzSupport.h"

#include "cd/CD_Results.h"

#include <QBuffer>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fluvo::cd;
    const QByteArray bytes = fluvo::fuzz::input(data, size);
    CD_Results table;
    table.setFileName(fluvo::fuzz::scratchFile(QStringLiteral("fuzz.crr"), bytes));
    // A failed load must not leave results marked available.
    if (!table.Load_CD_Results()) {
        if (table.ResultsAvailable())
            std::abort();
        return 0;
    }
    const std::int32_t days = table.days();
    // The file is an 8-byte header then kResultsDayBytes per day, and the finish day follows from
    // start and day count: 10 days from day 100 end on day 109.
    if (days < 1 || bytes.size() != 8 + static_cast<qsizetype>(days) * kResultsDayBytes ||
        table.Results_Start() + days - 1 != table.Results_Finish())
        std::abort();
    // The first, middle and last rows are checked, each cell holding kCellLength characters.
    for (std::int32_t row : {1, (days + 1) / 2, days})
        for (int column = 1; column <= kResultColumns; ++column)
            if (table.cell(row, column).size() != kCellLength)
                std::abort();
    // Saving must succeed, and the file the table then names must hold exactly the bytes read.
    const QString drr = fluvo::fuzz::scratchFile(QStringLiteral("fuzz-out.drr"), QByteArray());
    if (!table.Save_CD_Results(drr))
        std::abort();
    QFile out(table.FileName());
    if (!out.open(QIODevice::ReadOnly) || out.readAll() != bytes)
        std::abort();
    return 0;
}
