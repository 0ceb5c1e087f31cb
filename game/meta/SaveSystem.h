#pragma once
#include <string>

#include "game/meta/PlayerData.h"

namespace game {

// Writes the profile as one pretty-printed JSON file in the data folder and reads it back.
class SaveSystem {
public:
    // Data folder + "/save/playerDM1".
    static std::string SavePath();

    // The profile as it was before the last save: SavePath() + ".bak".
    static std::string BackupPath();

    // Writes through a synced temporary file and a rename, so neither a crash nor a power cut
    // mid-write loses the old file, which becomes the backup. False (with an error line) when it
    // could not be written.
    static bool SavePlayer(const PlayerData& data);

    // The stored profile, or a new one when there is none. A file that cannot be used in full is
    // moved aside, never overwritten; the backup is used in its place when it reads whole, and
    // otherwise whatever could be read from the main file is kept.
    static PlayerData LoadPlayer();

    static std::string ToJson(const PlayerData& data);
    // Reads `text` into `data`. Missing members keep the value they have in `data`, unknown
    // members are ignored, and members of the wrong type are skipped. False when anything was
    // skipped or the text is not a JSON object; `problem` then says what was wrong first.
    static bool FromJson(const std::string& text, PlayerData& data, std::string* problem = nullptr);
};

}  // namespace game
