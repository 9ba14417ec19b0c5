#include "platform/engine/core/JsonText.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {
using Json = nlohmann::ordered_json;

// Where the parser is, kept from its events: one step per open object or list.
class JsonTrail {
public:
    bool Follow(int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start: steps_.push_back({false, 0, {}}); break;
            case Json::parse_event_t::array_start: steps_.push_back({true, 0, {}}); break;
            case Json::parse_event_t::key: steps_.back().key = parsed.get<std::string>(); break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                steps_.pop_back();
                Advance();
                break;
            case Json::parse_event_t::value: Advance(); break;
        }
        return true;
    }

    // The value being read: "a.b[2].c", empty at the top.
    std::string Where() const {
        std::string where;
        for (const Step& step : steps_) {
            if (step.list) {
                where.append("[").append(std::to_string(step.index)).append("]");
            } else {
                if (!where.empty()) where += ".";
                where += step.key;
            }
        }
        return where;
    }

private:
    struct Step {
        bool list;
        std::size_t index;
        std::string key;
    };
    void Advance() {
        if (!steps_.empty() && steps_.back().list) ++steps_.back().index;
    }
    std::vector<Step> steps_;
};

// The number as the library's message quotes it ("number overflow parsing '1e400'").
std::string QuotedToken(const std::string& message) {
    const std::size_t open = message.find('\'');
    const std::size_t close = message.rfind('\'');
    if (open == std::string::npos || close <= open) return "";
    return message.substr(open + 1, close - open - 1);
}
}  // namespace

Json ParseJsonText(std::string_view text, std::string_view origin) {
    JsonTrail trail;
    try {
        return Json::parse(text, [&](int depth, Json::parse_event_t event, Json& parsed) {
            return trail.Follow(depth, event, parsed);
        });
    } catch (const Json::parse_error& error) {
        throw std::runtime_error(std::string(origin) + ": not valid JSON: " + error.what());
    } catch (const Json::out_of_range& error) {
        const std::string where = trail.Where();
        const std::string token = QuotedToken(error.what());
        throw std::runtime_error(std::string(origin) + ": " + (where.empty() ? "" : "'" + where + "': ") +
                                 "the number " + (token.empty() ? "" : token + " ") + "is out of range");
    }
}

}  // namespace engine
