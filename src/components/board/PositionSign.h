#pragma once
// Named marker positions, each in the local space of the object that carries the PositionSign,
// placed by a scene's author and read (or replaced) by scripts. Nothing here runs by itself.
// The component and its scripts share the list and its records: a change made through one is
// seen through the other.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/StoredRecord.h"

namespace components {

struct SignInfo {
    std::optional<std::string> name;  // none until set; not unique
    engine::Vector3 localPosition{0, 0, 0};
};

class PositionSign : public engine::Behaviour {
public:
    using SignList = std::shared_ptr<std::vector<std::shared_ptr<SignInfo>>>;

    bool m_objectSettingsFoldout = false;  // for an editing view; never read here
    SignList m_signs = std::make_shared<std::vector<std::shared_ptr<SignInfo>>>();

    bool GetObjectSettingsFoldout() const { return m_objectSettingsFoldout; }
    void SetObjectSettingsFoldout(bool unfolded) { m_objectSettingsFoldout = unfolded; }
    // The list itself, not a copy; setting keeps the list given (null too).
    const SignList& GetSigns() const { return m_signs; }
    void SetSigns(SignList signs) { m_signs = std::move(signs); }

    // Registers the record "SignInfo" and the component with their stored fields. The scene holds
    // copies of the records: a loaded or cloned component gets a list and records of its own.
    static void Register();
};

}  // namespace components

template <>
inline constexpr bool engine::kStoredRecord<components::SignInfo> = true;
