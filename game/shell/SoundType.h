#pragma once
#include <cstdint>

namespace game {

// The game's music tracks and sound effects. BGMap1-3 and MENU_BGM loop; the rest are one-shots.
enum class soundType : int32_t {
    BGMap1, BGMap2, BGMap3, Boomerang01, Boomerang02, Bouncingball, BuyItem, Chicken, Exp, ExplosionCask,
    Gold, LevelUp, Lose, MENU_BGM, Revive, Shuriken, Tornado, UI_Button, Win, Die,
    Nova, Rock, blackhole, bombexplosion, BombExplosion1, Boomburning, Snake, spinhand, throwknife, ExplosionCaskSmal,
    ChainLightning, Bossaxe, BanGa, BOssnhay, MoRuong, MuaGiao, NemGiaoboss, scarecrow, ShurikenThrowNinja, Spearimpact,
    SwordSlashboss, Monkvut, Speardam, tuchuongspear, Warning, BoatHorn, Died1, Died2, GaNo, Openchest,
};

constexpr int kSoundTypeCount = 50;

}  // namespace game
