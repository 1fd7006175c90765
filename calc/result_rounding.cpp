#include "calc/result_rounding.h"
