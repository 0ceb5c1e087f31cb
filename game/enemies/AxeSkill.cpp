#include "game/enemies/AxeSkill.h"
