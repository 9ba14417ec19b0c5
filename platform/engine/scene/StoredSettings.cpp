/*
 * Serves gets and sets from an in-memory map that mirrors one SQLite table, and touches the table
 * only when opening and saving. The first call that needs the store opens it under a mutex,
 * creating the folder, file and table where absent, and loads the rows into the map. Setters and
 * deletes change the map and raise a dirty flag; Save rewrites the whole table from the map and
 * lowers the flag. Close drops map and connection together, so the next call starts again from the
 * file.
 */
#include "platform/engine/scene/StoredSettings.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <variant>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/RunFolders.h"

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    sqlite3* db = nullptr;
    std::filesystem::path path;
    std::map<std::string, Value> values;
    bool dirty = false;

    // SQLite usually hands back a connection even when opening fails, so a store abandoned halfway
    // through OpenStore still has one to close. Dirty values are not written here; only Save does
    // that.
    ~Store() {
        if (db) sqlite3_close(db);
    }
};

// Guards the store pointer and everything inside the store. It is not recursive, so a function run
// by WithStore must not call back into anything that locks it; FilePath takes no lock, which lets
// OpenStore use it.
std::mutex storeMutex;
std::unique_ptr<Store> store;

// Reads the connection's latest error text, so call it straight after the failing call, before
// another SQLite call replaces the message. The connection is null when SQLite could not allocate
// one.
[[noreturn]] void Fail(const Store& s, const std::string& what) {
    std::string detail = s.db ? sqlite3_errmsg(s.db) : "out of memory";
    throw std::runtime_error("stored settings: " + what + " " + s.path.string() + ": " + detail);
}

void Exec(Store& s, const char* sql, const char* what) {
    if (sqlite3_exec(s.db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(s, what);
}

// A prepared statement that finalises itself on every path.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(Store& s, const char* sql) {
        if (sqlite3_prepare_v2(s.db, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail(s, "cannot prepare a statement for");
    }
    ~Statement() { sqlite3_finalize(stmt); }
};

void ReadAll(Store& s) {
    Statement select(s, "SELECT key, type, value FROM settings");
    int rc;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
        auto typeText = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 1));
        if (!keyText || !typeText) continue;
        // The byte count comes from SQLite instead of a terminator search, so a key containing a
        // zero byte comes back whole.
        std::string key(keyText, sqlite3_column_bytes(select.stmt, 0));
        std::string type(typeText);
        if (type == "int") {
            s.values[key] = sqlite3_column_int(select.stmt, 2);
        } else if (type == "float") {
            // SQLite cannot hold a NaN as a real, so Save writes it as text.
            s.values[key] = sqlite3_column_type(select.stmt, 2) == SQLITE_TEXT
                                ? std::numeric_limits<float>::quiet_NaN()
                                : static_cast<float>(sqlite3_column_double(select.stmt, 2));
        } else if (type == "string") {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 2));
            s.values[key] = text ? std::string(text, sqlite3_column_bytes(select.stmt, 2)) : std::string();
        }
        // Other types were not written by us; skip them rather than guess.
    }
    // The loop also ends on an error. Without this check a half-read map would pass for the full
    // table, and the next Save would delete the rows that were not reached.
    if (rc != SQLITE_DONE) Fail(s, "cannot read");
}

// Hands over the store only once every step has succeeded. A throw leaves the global pointer null,
// so the next call tries the opening again from the start.
std::unique_ptr<Store> OpenStore() {
    auto s = std::make_unique<Store>();
    s->path = StoredSettings::FilePath();
    RunFolders::Check(s->path.parent_path(), RunFolders::Act::Create);
    RunFolders::Check(s->path, RunFolders::Act::Write);
    std::error_code ec;
    std::filesystem::create_directories(s->path.parent_path(), ec);
    if (ec)
        throw std::runtime_error("stored settings: cannot create " + s->path.parent_path().string() + ": " +
                                 ec.message());
    if (sqlite3_open_v2(s->path.c_str(), &s->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        Fail(*s, "cannot open");
    // Waits up to 2000 milliseconds for another connection's lock before a statement fails as
    // busy.
    sqlite3_busy_timeout(s->db, 2000);
    Exec(*s, "PRAGMA synchronous=FULL", "cannot configure");
    // The value column has no declared type, so SQLite keeps integers, reals and text as they were
    // bound; the type column tells ReadAll which one to expect.
    Exec(*s, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
         "WITHOUT ROWID",
         "cannot open");
    ReadAll(*s);
    return s;
}

// Runs fn on the open store under the lock, opening it first if needed.
template <class Fn>
auto WithStore(Fn&& fn) {
    std::lock_guard lock(storeMutex);
    if (!store) store = OpenStore();
    return fn(*store);
}

template <class T>
T GetTyped(const std::string& key, T defaultValue) {
    return WithStore([&](Store& s) {
        auto it = s.values.find(key);
        if (it == s.values.end()) return defaultValue;
        if (const T* value = std::get_if<T>(&it->second)) return *value;
        return defaultValue;
    });
}

// Replaces the entry whatever type it held before, and marks the store dirty even when the value
// is the same.
void SetValue(const std::string& key, Value value) {
    WithStore([&](Store& s) {
        s.values[key] = std::move(value);
        s.dirty = true;
    });
}

}  // namespace

std::filesystem::path StoredSettings::FilePath() {
    return std::filesystem::path(Application::persistentDataPath()) / "StoredSettings.sqlite";
}

int StoredSettings::GetInt(const std::string& key, int defaultValue) { return GetTyped(key, defaultValue); }
float StoredSettings::GetFloat(const std::string& key, float defaultValue) { return GetTyped(key, defaultValue); }
std::string StoredSettings::GetString(const std::string& key, const std::string& defaultValue) {
    return GetTyped(key, defaultValue);
}

void StoredSettings::SetInt(const std::string& key, int value) { SetValue(key, value); }
void StoredSettings::SetFloat(const std::string& key, float value) { SetValue(key, value); }
void StoredSettings::SetString(const std::string& key, const std::string& value) { SetValue(key, value); }

bool StoredSettings::HasKey(const std::string& key) {
    return WithStore([&](Store& s) { return s.values.count(key) > 0; });
}

void StoredSettings::DeleteKey(const std::string& key) {
    WithStore([&](Store& s) {
        // Deleting an absent key leaves the flag alone, so it does not cause a rewrite by itself.
        if (s.values.erase(key) > 0) s.dirty = true;
    });
}

void StoredSettings::DeleteAll() {
    WithStore([&](Store& s) {
        s.values.clear();
        s.dirty = true;
    });
}

void StoredSettings::Save() {
    WithStore([&](Store& s) {
        if (!s.dirty) return;
        // Takes the write lock at once, so a competing writer shows up here and not halfway
        // through the rows. It stands outside the try because a failed BEGIN leaves no transaction
        // to roll back.
        Exec(s, "BEGIN IMMEDIATE", "cannot write");
        try {
            Exec(s, "DELETE FROM settings", "cannot write");
            Statement insert(s, "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)");
            for (const auto& [key, value] : s.values) {
                // A statement that has been stepped must be reset before it accepts new bindings;
                // on the first pass this does nothing. Old bindings survive a reset, but all three
                // are bound anew for each row.
                sqlite3_reset(insert.stmt);
                sqlite3_bind_text(insert.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
                if (const int* i = std::get_if<int>(&value)) {
                    sqlite3_bind_text(insert.stmt, 2, "int", -1, SQLITE_STATIC);
                    sqlite3_bind_int(insert.stmt, 3, *i);
                } else if (const float* f = std::get_if<float>(&value)) {
                    sqlite3_bind_text(insert.stmt, 2, "float", -1, SQLITE_STATIC);
                    if (std::isnan(*f))
                        sqlite3_bind_text(insert.stmt, 3, "nan", -1, SQLITE_STATIC);
                    else
                        sqlite3_bind_double(insert.stmt, 3, *f);
                } else {
                    const auto& text = std::get<std::string>(value);
                    sqlite3_bind_text(insert.stmt, 2, "string", -1, SQLITE_STATIC);
                    sqlite3_bind_text(insert.stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                }
                if (sqlite3_step(insert.stmt) != SQLITE_DONE) Fail(s, "cannot write");
            }
            Exec(s, "COMMIT", "cannot write");
        } catch (...) {
            // Leave the file as the last Save made it; the values stay dirty for a retry.
            sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        // Reached only after COMMIT succeeded.
        s.dirty = false;
    });
}

void StoredSettings::Close() {
    // Locks directly, since WithStore would open a closed store just to close it again.
    std::lock_guard lock(storeMutex);
    store.reset();
}

}  // namespace engine
