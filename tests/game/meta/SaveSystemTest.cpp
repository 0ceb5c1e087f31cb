/*
 * Pins down the profile's file format and the rules for reading it: the contents of a new profile,
 * the exact text, defaults for missing or mistyped members, and a round trip without loss. The
 * loading cases write a text to the save path, load it while a LogCapture records errors, and then
 * compare the fields, the log and the files left on disk. A faulty file is expected to move to a
 * .corrupt name beside the original, whereas missing or unknown members leave it in place.
 */
#include "game/meta/SaveSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "ProfileTestFolder.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;
using SaveSystemTest = ProfileTestFolder;

// ordered_json keeps members in the order of the file, so comparing this list checks their order
// as well as their presence.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Compares the whole message, so a line that merely contains the text does not count.
bool HasLine(const engine::LogCapture& log, engine::LogLevel level, const std::string& text) {
    for (const auto& line : log.lines)
        if (line.level == level && line.text == text) return true;
    return false;
}

TEST_F(SaveSystemTest, FirstStartWritesACompleteNewProfile) {
    // The capture has to exist before StartGame, because the missing file is reported during its
    // load.
    engine::LogCapture log;
    StartGame();
    EXPECT_TRUE(HasLine(log, engine::LogLevel::Error, "Save file not found in " + SaveSystem::SavePath()));
    EXPECT_EQ(SaveSystem::SavePath(), folder.string() + "/save/playerDM1");

    auto text = SavedText();
    ASSERT_TRUE(text);
    Json root = Json::parse(*text);
    EXPECT_EQ(Keys(root), (std::vector<std::string>{"maps", "abilities", "CurrentAchievements", "Coin"}));
    EXPECT_EQ(root["Coin"], 0);

    ASSERT_EQ(root["maps"].size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const Json& map = root["maps"][i];
        EXPECT_EQ(Keys(map), (std::vector<std::string>{"Level", "Name", "IsOpen"}));
        EXPECT_EQ(map["Level"], i + 1);
        EXPECT_EQ(map["Name"], "Map " + std::to_string(i + 1));
        EXPECT_EQ(map["IsOpen"], i == 0);
    }

    struct AbilityRow {
        double valueBase;
        const char* describle;
    };
    // The row index doubles as the expected abilityName number in the file, so keep the rows in
    // the order in which Init lists the abilities.
    const AbilityRow abilities[] = {
        {0.05, "Increase attack damage"},        {1, "Recover HP when level up"},
        {0.02, "Increase crit rate"},            {0.03, "Increase crit damage"},
        {0.1, "Increase maximum HP"},            {0.02, "Increase movement speed"},
        {0.02, "Decrease cooldown"},             {0.05, "Increase area effect of skill"},
        {0.05, "Increase pickup range"},         {0.05, "Increase experience multiplier"},
        {1, "Revive 1 more time"},
    };
    ASSERT_EQ(root["abilities"].size(), 11u);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        const Json& ability = root["abilities"][i];
        EXPECT_EQ(Keys(ability), (std::vector<std::string>{"abilityName", "priceUpdateValue", "level", "value",
                                                           "valueBase", "describle"}));
        EXPECT_TRUE(ability["abilityName"].is_number_integer());
        EXPECT_EQ(ability["abilityName"], i);
        EXPECT_EQ(ability["priceUpdateValue"], i == 10 ? 10 : 200);
        EXPECT_EQ(ability["level"], 0);
        // Written as the short decimal, so it compares equal to the double literal.
        EXPECT_EQ(ability["valueBase"].get<double>(), abilities[i].valueBase);
        EXPECT_EQ(ability["value"], ability["valueBase"]);
        EXPECT_EQ(ability["describle"], abilities[i].describle);
    }
    // These two look at the raw text because 1 and 1.0 compare equal once parsed. The comma closes
    // the number, which rules out a float widened to double, such as 0.05000000074505806.
    EXPECT_NE(text->find("\"valueBase\": 0.05,"), std::string::npos);
    EXPECT_NE(text->find("\"valueBase\": 1.0,"), std::string::npos);

    const int targets[] = {10, 100, 1, 1, 1, 1};
    // Indexed by achievement id, like targets. The space at the end of the second text is part of
    // what is stored.
    const char* describes[] = {"Upgrade max skill 10 times", "Kill 100 enemies ",    "Complete map 1",
                               "Power-up 1 abilities",       "Revive 1 times",       "Reach level 50 1 times"};
    ASSERT_EQ(root["CurrentAchievements"].size(), 6u);
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        const Json& record = root["CurrentAchievements"][kind];
        EXPECT_EQ(Keys(record), (std::vector<std::string>{"id", "level", "value", "target", "goldReward",
                                                          "describe", "isRewarded"}));
        EXPECT_EQ(record["id"], kind);
        EXPECT_EQ(record["level"], 1);
        EXPECT_EQ(record["value"], 0);
        EXPECT_EQ(record["target"], targets[kind]);
        EXPECT_EQ(record["goldReward"], kind == 2 ? 1000 : 400);
        EXPECT_EQ(record["describe"], describes[kind]);
        EXPECT_EQ(record["isRewarded"], false);
    }
}

TEST_F(SaveSystemTest, TextIsPrettyPrintedInFieldOrder) {
    PlayerData data;
    data.maps.push_back({1, "Map 1", true});
    Ability power(AbilityName::Power, 800, 0.05f, "Increase attack damage", 3);
    // Differs from the base value so that swapped members would show; as a float it must still be
    // written as 0.15.
    power.value = 0.15f;
    data.abilities.push_back(power);
    auto record = std::make_shared<Achievement>(3, 1, 1, 400, "Power-up 1 abilities");
    // A value above the target, here 3 against 1, is written as it is and not capped.
    record->value = 3;
    data.CurrentAchievements.push_back(record);
    data.Coin = 250;

    // The whole text is compared, so the indent of four spaces, the member order and the absence
    // of a final newline all belong to the format.
    EXPECT_EQ(SaveSystem::ToJson(data), R"({
    "maps": [
        {
            "Level": 1,
            "Name": "Map 1",
            "IsOpen": true
        }
    ],
    "abilities": [
        {
            "abilityName": 0,
            "priceUpdateValue": 800,
            "level": 3,
            "value": 0.15,
            "valueBase": 0.05,
            "describle": "Increase attack damage"
        }
    ],
    "CurrentAchievements": [
        {
            "id": 3,
            "level": 1,
            "value": 3,
            "target": 1,
            "goldReward": 400,
            "describe": "Power-up 1 abilities",
            "isRewarded": false
        }
    ],
    "Coin": 250
})");
}

TEST_F(SaveSystemTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    WriteSave(R"({"Gems": 9, "Coin": 4321, "abilities": [{"abilityName": 4, "level": 2, "glow": [1]}]})");
    engine::LogCapture log;
    PlayerData data = StartGame();

    // Members that are absent or unknown are no fault: nothing is logged and no copy is set aside.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(engine::Storage::Exists(SaveSystem::SavePath() + ".corrupt"));
    EXPECT_EQ(data.Coin, 4321);
    // The file had no maps or achievements, so these come from Init inside StartGame.
    ASSERT_EQ(data.maps.size(), 4u);
    EXPECT_TRUE(data.CheckMap(1));
    EXPECT_FALSE(data.CheckMap(2));
    EXPECT_EQ(data.CurrentAchievements.size(), 6u);
    // The stored list is kept as it is; its record's missing members are those of a new record.
    ASSERT_EQ(data.abilities.size(), 1u);
    EXPECT_EQ(data.abilities[0].abilityName, AbilityName::Vigor);
    EXPECT_EQ(data.abilities[0].level, 2);
    EXPECT_EQ(data.abilities[0].priceUpdateValue, 0);
    EXPECT_EQ(data.abilities[0].describle, "");

    // StartGame saves at once, so the completed profile must already be on disk.
    PlayerData saved = LoadSaved();
    EXPECT_EQ(saved.Coin, 4321);
    EXPECT_EQ(saved.maps.size(), 4u);
}

TEST_F(SaveSystemTest, UnreadableFileIsMovedAsideAndANewProfileStarts) {
    // Three of these are valid JSON whose root is not an object: the array, the string and null.
    // The other three do not parse, being cut short, empty or followed by extra text.
    const char* texts[] = {"{\"Coin\": 5", "[1, 2]", "", "\"text\"", "null", "{\"Coin\": 5} trailing"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Removes the previous round's save and .corrupt copy, so the file checks below see this
        // round's alone.
        std::filesystem::remove_all(folder / "save");
        WriteSave(text);
        engine::LogCapture log;
        PlayerData data = SaveSystem::LoadPlayer();

        // Nothing is salvaged from a text that fails as a whole: the 5 in the trailing case is
        // readable, yet the gold stays 0.
        EXPECT_EQ(data.Coin, 0);
        EXPECT_TRUE(data.maps.empty());
        EXPECT_TRUE(data.abilities.empty());
        EXPECT_TRUE(data.CurrentAchievements.empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Error, SaveSystem::SavePath()), 1);
        EXPECT_FALSE(engine::Storage::Exists(SaveSystem::SavePath()));
        EXPECT_EQ(engine::Storage::ReadFile(SaveSystem::SavePath() + ".corrupt"), std::string(text));

        // LoadPlayer leaves the lists empty after a failure; Init is what fills them, which gives
        // the 11 abilities checked after the save.
        data.Init();
        EXPECT_TRUE(SaveSystem::SavePlayer(data));
        EXPECT_EQ(LoadSaved().abilities.size(), 11u);
    }
}

TEST_F(SaveSystemTest, MembersOfTheWrongTypeKeepDefaultsAndTheFileIsKept) {
    struct Case {
        const char* text;
        // Path of a faulty member as the log must name it in one error line, with the index it has
        // in the file's list.
        const char* problem;
        // Returns void because the ASSERT macros need that. A failed ASSERT leaves only the
        // lambda, so the log and file checks after it still run.
        std::function<void(const PlayerData&)> check;
    };
    const Case cases[] = {
        {R"({"Coin": "lots", "maps": [{"Level": 2, "Name": "Map 2", "IsOpen": true}]})", "Coin",
         [](const PlayerData& d) {
             EXPECT_EQ(d.Coin, 0);
             ASSERT_EQ(d.maps.size(), 1u);
             EXPECT_TRUE(d.maps[0].IsOpen);
         }},
        {R"({"maps": 5, "Coin": 7})", "maps",
         [](const PlayerData& d) {
             EXPECT_TRUE(d.maps.empty());
             EXPECT_EQ(d.Coin, 7);
         }},
        {R"({"maps": [7, {"Level": 3, "Name": 3, "IsOpen": true}], "Coin": 3000000000})", "maps[0]",
         [](const PlayerData& d) {
             // The 7 is not a record and is dropped, so the file's second entry becomes the first
             // one here, while the log still names maps[0].
             ASSERT_EQ(d.maps.size(), 1u);
             EXPECT_EQ(d.maps[0].Level, 3);
             EXPECT_EQ(d.maps[0].Name, "");
             EXPECT_TRUE(d.maps[0].IsOpen);
             // 3000000000 is above the int maximum of 2147483647 and falls back to the default
             // instead of wrapping.
             EXPECT_EQ(d.Coin, 0);
         }},
        {R"({"abilities": [{"abilityName": 1, "level": 2.5, "value": "x", "valueBase": 1}]})", "abilities[0].level",
         [](const PlayerData& d) {
             ASSERT_EQ(d.abilities.size(), 1u);
             EXPECT_EQ(d.abilities[0].abilityName, AbilityName::Recover);
             // A fraction is not rounded to a level: 2.5 counts as the wrong type.
             EXPECT_EQ(d.abilities[0].level, 0);
             EXPECT_EQ(d.abilities[0].value, 0.0f);
             // The reverse is allowed: the whole number 1 is accepted for a float member.
             EXPECT_EQ(d.abilities[0].valueBase, 1.0f);
         }},
        {R"({"CurrentAchievements": [{"id": 2, "value": 4, "isRewarded": 1}], "Coin": 12})",
         "CurrentAchievements[0].isRewarded",
         [](const PlayerData& d) {
             ASSERT_EQ(d.CurrentAchievements.size(), 1u);
             EXPECT_EQ(d.CurrentAchievements[0]->id, 2);
             EXPECT_EQ(d.CurrentAchievements[0]->value, 4);
             // The number 1 is not taken for true, but the record's other members are still used.
             EXPECT_FALSE(d.CurrentAchievements[0]->isRewarded);
             EXPECT_EQ(d.Coin, 12);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::filesystem::remove_all(folder / "save");
        WriteSave(c.text);
        engine::LogCapture log;
        PlayerData data = SaveSystem::LoadPlayer();

        c.check(data);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.problem), 1);
        // Even a partly usable file is set aside byte for byte, and the save path stays empty
        // until the next save.
        EXPECT_EQ(engine::Storage::ReadFile(SaveSystem::SavePath() + ".corrupt"), std::string(c.text));
        EXPECT_FALSE(engine::Storage::Exists(SaveSystem::SavePath()));
    }
}

TEST_F(SaveSystemTest, SaveAndLoadKeepEverything) {
    PlayerData data;
    data.Init();
    data.Coin = 98765;
    data.maps[2].IsOpen = true;
    // Quotes need escaping in JSON and the dash is not ASCII, so both must survive the trip.
    data.maps[3].Name = "Map \"4\" – ending";
    // Moves one ability away from its starting figures, so that loading defaults could not pass
    // for loading the file.
    for (int i = 0; i < 7; ++i) data.UpdateAbility(AbilityName::Mastery);
    // One third has no short decimal form, so the text must carry enough digits to give back the
    // same float.
    data.abilities[6].value = 1.0f / 3.0f;
    data.abilities[10].level = 1;
    data.CurrentAchievements[2] = data.DictAchievement().at(2)[2];
    data.CurrentAchievements[2]->value = 3;
    data.CurrentAchievements[2]->isRewarded = true;
    // Only some numbers have a floor at zero: a negative achievement value is kept and, unlike
    // negative gold, logs no error.
    data.CurrentAchievements[1]->value = -2;
    ASSERT_TRUE(SaveSystem::SavePlayer(data));

    engine::LogCapture log;
    PlayerData loaded = SaveSystem::LoadPlayer();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    ASSERT_EQ(loaded.maps.size(), data.maps.size());
    for (size_t i = 0; i < data.maps.size(); ++i) {
        EXPECT_EQ(loaded.maps[i].Level, data.maps[i].Level);
        EXPECT_EQ(loaded.maps[i].Name, data.maps[i].Name);
        EXPECT_EQ(loaded.maps[i].IsOpen, data.maps[i].IsOpen);
    }
    ASSERT_EQ(loaded.abilities.size(), data.abilities.size());
    for (size_t i = 0; i < data.abilities.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded.abilities[i].abilityName, data.abilities[i].abilityName);
        EXPECT_EQ(loaded.abilities[i].priceUpdateValue, data.abilities[i].priceUpdateValue);
        EXPECT_EQ(loaded.abilities[i].level, data.abilities[i].level);
        EXPECT_EQ(loaded.abilities[i].value, data.abilities[i].value);  // the very same float
        EXPECT_EQ(loaded.abilities[i].valueBase, data.abilities[i].valueBase);
        EXPECT_EQ(loaded.abilities[i].describle, data.abilities[i].describle);
    }
    ASSERT_EQ(loaded.CurrentAchievements.size(), data.CurrentAchievements.size());
    for (size_t i = 0; i < data.CurrentAchievements.size(); ++i) {
        const Achievement& a = *loaded.CurrentAchievements[i];
        const Achievement& b = *data.CurrentAchievements[i];
        EXPECT_EQ(std::tie(a.id, a.level, a.value, a.target, a.goldReward, a.describe, a.isRewarded),
                  std::tie(b.id, b.level, b.value, b.target, b.goldReward, b.describe, b.isRewarded));
    }
    EXPECT_EQ(loaded.Coin, data.Coin);
    EXPECT_EQ(SaveSystem::ToJson(loaded), SaveSystem::ToJson(data));
}

TEST_F(SaveSystemTest, SaveThatCannotBeWrittenReportsIt) {
    // A plain file where the save folder should be.
    ASSERT_TRUE(engine::Storage::WriteFileAtomic((folder / "save").string(), "x"));
    PlayerData data;
    data.Init();
    engine::LogCapture log;
    // The save folder cannot be created while a plain file holds its name, so the save must return
    // false and log the failure once.
    EXPECT_FALSE(SaveSystem::SavePlayer(data));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Cannot save the profile"), 1);
}

}  // namespace
}  // namespace game
