#include "model/Turn.h"

#include <vector>
