#include "game/enemies/Monster.h"
