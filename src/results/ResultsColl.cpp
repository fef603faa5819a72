#include "results/ResultsColl.h"
