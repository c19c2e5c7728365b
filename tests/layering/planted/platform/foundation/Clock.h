#pragma once

#include "platform/foundation/RunLoop.h"
#include "play/PlayCubeViewController.h"
