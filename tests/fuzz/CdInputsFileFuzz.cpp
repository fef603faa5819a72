// The controlled-drainage input file reader, and what the program does with inputs it read: the
// grid's limits hold for every text, the inputs go back out and read again alike, and a run's
// daily look-ups and results table work on them.

#include "FuzzSupport.h"

#include "cd/CD_Data.h"
#include "cd/CD_Results.h"
#include "cd/CdInputRules.h"

#include <QBuffer>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fluvo::cd;
    QByteArray bytes = fluvo::fuzz::input(data, size);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    CdInputs read;
    if (!readCdInputs(device, read))
        return 0;
    const std::int32_t days = daysOfRange(read.Start, read.Finish);
    if (days < 1 || static_cast<std::size_t>(days) != read.rows.size())
        std::abort();
    for (const CdInputRow& row : read.rows)
        for (int column = 1; column <= 3; ++column)
            if (!isValidInput(column, row[static_cast<std::size_t>(column - 1)]))
                std::abort();

    QBuffer written;
    written.open(QIODevice::WriteOnly);
    if (!writeCdInputs(written, read))
        std::abort();
    QBuffer again(&written.buffer());
    again.open(QIODevice::ReadOnly);
    CdInputs reread;
    if (!readCdInputs(again, reread) || reread.Start != read.Start || reread.Finish != read.Finish ||
        reread.rows != read.rows)
        std::abort();

    CD_Data inputs;
    if (!inputs.PopulateInputs(read.Start, read.Finish, read.rows))
        std::abort();
    inputs.setInputsAvailable(true);
    for (std::int32_t d : {read.Start - 1, read.Start, read.Start + days / 2, read.Finish, read.Finish + 1}) {
        inputs.GetWeirSetting(d);
        inputs.GetLateralSeepage(d);
        inputs.GetIrrigationSalinity(d);
    }
    // A run over the first days of the inputs takes them into its results table.
    CD_Results table;
    table.setResults_Start(read.Start);
    table.setResults_Finish(read.Start + std::min<std::int32_t>(days, 400) - 1);
    table.SetUpArray(inputs, nullptr);
    for (std::int32_t r = 1; r <= table.days(); ++r)
        if (table.cellText(r, 1) != read.rows[static_cast<std::size_t>(r - 1)][0].left(kCellLength).trimmed())
            std::abort();
    return 0;
}
