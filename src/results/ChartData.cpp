#include "results/ChartData.h"
