#include "game/enemies/BoomEnemy.h"
