#pragma once
// The application's package parameters for backend requests and log uploads, and four values
// scripts set for the backend. All members are static; as a component it writes every value to
// the console once when it starts (not in the Windows editor).
//
// Fills add keys to the caller's request dictionary and keep nothing: insertParameters the eight
// "pgtype" ... "is_reconnect", each computed just before it is added; insertParametersWhite
// "pkg" and "ver", with no Java call. A key already present is the dictionary's duplicate-key
// error at that key, a Java failure a JavaException; what was added before stays.
#include <cstdint>
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/lua/ObjectValue.h"

namespace MySdk {

class PackageInfo : public engine::Behaviour {
public:
    static inline std::string _sdk_ver = "1.0.1";
    static inline std::string _sdk_edition = "cd_2";
    static inline std::int32_t _pg_setting_version = 0;
    static inline bool _is_reconnect = false;
    // The four back at their initial values; for tests.
    static void ResetStatics();

    static void insertParameters(lua::ObjectDictionary& dic);
    static void insertParametersWhite(lua::ObjectDictionary& dic);

    // 1 for a development build, else 0.
    static std::int32_t pgtype();
    // The application identifier.
    static std::string pgname();
    // The package's version code from the package manager, as decimal text; nothing cached.
    static std::string pgvercode();
    // The application version text.
    static std::string pgverstring();
    static std::string sdk_ver() { return _sdk_ver; }
    static std::string sdk_edition() { return _sdk_edition; }
    static std::int32_t pg_setting_version() { return _pg_setting_version; }
    static bool is_reconnect() { return _is_reconnect; }

    // Eight console lines, "pgtype: 0" ... "is_reconnect: False"; a failing value ends them.
    static void LogParameters();

    void Start() override;
};

}  // namespace MySdk
