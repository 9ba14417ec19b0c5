#pragma once
// Player preferences: typed values under text keys, kept in an SQLite file in the persistent
// data folder. Changes are visible in-process at once; Save makes them durable in one
// transaction, so a crash keeps everything up to the last Save and nothing after it.
// A key holds one type at a time; reading it as another type gives the default.
#include <filesystem>
#include <string>

namespace engine {

class StoredSettings {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the in-process values to the file, replacing what it held. Does nothing when
    // nothing changed since the last Save or open.
    static void Save();

    // Forgets the in-process values, unsaved ones included, and closes the file, as ending
    // the process would; the next call opens the file afresh. Also needed after the
    // persistent data folder changes.
    static void Close();

    // The file the settings live in: persistent data folder + "/StoredSettings.sqlite".
    static std::filesystem::path FilePath();
};

}  // namespace engine
