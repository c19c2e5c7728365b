#pragma once

#include "model/Axis.h"
