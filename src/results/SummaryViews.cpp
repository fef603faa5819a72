#include "results/SummaryViews.h"
