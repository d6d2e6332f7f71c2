#pragma once
// Lets GoogleTest print texts readably in failure messages.
#include "common/printqstring.h"
