// The run settings record as results files carry it, read and written back.

#include "FuzzSupport.h"

#include "model/io/RunSettingsPacking.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fluvo::model;
    const QByteArray bytes = fluvo::fuzz::input(data, size);
    RunSettingsRecord record;
    if (!io::unpackRunSettings(bytes, record))
        return 0;
    const QByteArray packed = io::packRunSettings(record);
    if (packed.size() != io::packedRunSettingsSize(record))
        std::abort();
    // What was written reads back (Booleans and numbers come back as written, not as first read).
    RunSettingsRecord again;
    if (!io::unpackRunSettings(packed, again) || io::packRunSettings(again).size() != packed.size())
        std::abort();
    return 0;
}
