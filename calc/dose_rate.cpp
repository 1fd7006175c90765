#include "calc/dose_rate.h"
