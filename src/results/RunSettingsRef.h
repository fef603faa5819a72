#pragma once
// The run settings record that every result set keeps and every results file carries.

#include "model/RunSettingsRecord.h"

namespace fluvo::results {
using RunSettingsRecord = ::fluvo::model::RunSettingsRecord;
} // namespace fluvo::results
