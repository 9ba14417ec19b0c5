#pragma once
// The device as the backend sees it: one "device" sub-dictionary of nineteen entries for
// requests and log uploads, and each value on its own for scripts. All members are static; as a
// component it writes every value to the console once when it starts (not in the Windows
// editor).
//
// A fill first adds a new dictionary under "device" (a present "device" is the duplicate-key
// error, before anything is added), then its entries "tz" ... "user_agent", each computed just
// before it is added. A failing query (a JavaException) ends the fill; the entries before it
// stay. Texts the phone gives as null are stored and returned as null, except "fac".
// Only the local time zone is kept: its offset is taken once, at the first read of tz.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/lua/ObjectValue.h"
#include "platform/services/java/JavaObject.h"

namespace MySdk {

class DeviceInfo : public engine::Behaviour {
public:
    using Text = std::optional<std::string>;

    static void insertParameters(lua::ObjectDictionary& dic);
    // The same fill; the log upload calls this one.
    static void insertParametersWhite(lua::ObjectDictionary& dic);

    // A new handle on the running activity, owned by the caller (null when there is none).
    static services::JavaObject GetMainActivity();
    // The current culture's region in lower case ("us"); "" in the Windows editor without any
    // lookup. std::invalid_argument when the culture names no region.
    static std::string GetCountryCode();

    // Whole hours of the local zone's base UTC offset, truncated toward zero (UTC-03:30: -3).
    static std::int32_t tz();
    static Text tz_city();
    static std::string os() { return "android"; }
    static Text os_ver();
    static std::string sdk_int();
    static std::string fac();
    static std::string model();
    static Text lang();
    static Text network();
    static Text network_plugin();
    static std::string resolution();
    static Text product();
    static Text settings();
    static std::int32_t sim_state();
    static Text device_product();
    static Text device_type();
    static Text bp_ro_product_cpu_abi();
    static Text mcc();
    static Text user_agent();

    // null or "" gives ""; every UTF-16 unit outside ASCII becomes a space (a character past
    // U+FFFF two), then white space is trimmed from both ends.
    static std::string AsciiOnly(const Text& text);
    // "-" becomes "_"; a text of three or more "_" parts keeps the first two ("zh_CN_#Hans":
    // "zh_CN"), a shorter one stays as replaced; null and "" stay as they are.
    static Text ShortLanguage(const Text& locale);

    // Nineteen console lines, "tz: 0" ... "user_agent: ..."; a failing query ends them.
    static void LogParameters();

    // Forgets the captured time zone, so the next tz takes the profile's again; for tests.
    static void ResetLocalTimeZone();

    void Start() override;

private:
    static void Fill(const char* where, lua::ObjectDictionary& dic);
};

}  // namespace MySdk
