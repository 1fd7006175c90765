#include "calc/drip_rate.h"
