/*
 * Translates a PositionSign's list between its live form, shared pointers to records, and its
 * stored form, a flat list of record values, and registers both types with the engine. The two
 * converters serve as getter and setter of the stored property.
 */
#include "src/components/board/PositionSign.h"

#include "platform/engine/core/ComponentRegistry.h"

namespace components {

namespace {

using StoredSigns = std::shared_ptr<std::vector<SignInfo>>;

StoredSigns ToStored(const PositionSign& sign) {
    // Null stays null instead of becoming an empty list, and FromStored keeps the same
    // distinction.
    if (!sign.m_signs) return nullptr;
    auto stored = std::make_shared<std::vector<SignInfo>>();
    stored->reserve(sign.m_signs->size());
    // A null entry has no stored form other than an empty record.
    for (const auto& record : *sign.m_signs) stored->push_back(record ? *record : SignInfo{});
    return stored;
}

void FromStored(PositionSign& sign, const StoredSigns& stored) {
    if (!stored) {
        sign.m_signs = nullptr;
        return;
    }
    auto signs = std::make_shared<std::vector<std::shared_ptr<SignInfo>>>();
    signs->reserve(stored->size());
    // Every record gets its own allocation, so later edits don't reach the stored list.
    for (const SignInfo& record : *stored) signs->push_back(std::make_shared<SignInfo>(record));
    sign.m_signs = std::move(signs);
}

}  // namespace

void PositionSign::Register() {
    engine::StoredRecord<SignInfo>::Register("SignInfo")
        .Field("name", &SignInfo::name)
        .Field("localPosition", &SignInfo::localPosition);
    engine::ComponentRegistry::Register<PositionSign>("PositionSign")
        .Field("m_objectSettingsFoldout", &PositionSign::m_objectSettingsFoldout)
        .Property("m_signs", &ToStored, &FromStored);
}

}  // namespace components
