/*
 * Reads an asset reference from JSON and checks the form of its GUID. ReadField accepts null, a
 * string or an object, resolves addresses to GUIDs through the reader's context, and changes the
 * reference only once the whole value has been accepted.
 */
#include "engine/assets/AssetReference.h"

#include <algorithm>
#include <cctype>

#include "engine/data/FieldCodec.h"

namespace engine {
namespace {

// Takes bare digits in either case; a GUID written with dashes is 36 characters long and fails the
// size test.
bool IsGuid(std::string_view s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit((unsigned char)c); });
}

}  // namespace

// Tests the form alone, not whether the catalogue has such an asset.
bool AssetReference::RuntimeKeyIsValid() const {
    return IsGuid(guid_);
}

bool AssetReference::ReadField(const Json& json, FieldReader& reader) {
    // Filled in first and moved over at the end, so a failed read leaves this reference as it was.
    AssetReference read;
    auto fromAddress = [&](const std::string& address) {
        read.address_ = address;
        if (!reader.context) return reader.Fail("addresses can only be read from a file");
        read.guid_ = reader.context->GuidOfAddress(address);
        if (read.guid_.empty()) return reader.Fail("the asset catalogue has no address '" + address + "'");
        return true;
    };
    if (json.is_null()) {
        // An empty reference, as content leaves unset references.
    } else if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        // Text that looks like a GUID is taken as one and never looked up as an address.
        if (IsGuid(text))
            read.guid_ = text;
        else if (!fromAddress(text))
            return false;
    } else if (json.is_object()) {
        // Checking all members up front guarantees that the string reads below find text.
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& key = it.key();
            if ((key != "address" && key != "guid" && key != "subObject") || !it.value().is_string())
                return reader.Fail(
                    "an asset reference has a text \"address\" or \"guid\" and may have a "
                    "\"subObject\"; found '" +
                    key + "'");
        }
        // With both present, "guid" wins and the address is not kept.
        if (json.contains("guid")) {
            read.guid_ = json["guid"].get<std::string>();
            if (!IsGuid(read.guid_)) return reader.Fail("\"guid\" must be 32 hexadecimal digits");
        } else if (json.contains("address")) {
            if (!fromAddress(json["address"].get<std::string>())) return false;
        }
        if (json.contains("subObject")) read.subObject_ = json["subObject"].get<std::string>();
    } else {
        return reader.Fail(field_detail::Expected("an address or {\"guid\": ..}", json));
    }
    // For null these are all empty, so reading null clears an earlier reference.
    guid_ = std::move(read.guid_);
    subObject_ = std::move(read.subObject_);
    address_ = std::move(read.address_);
    return true;
}

}  // namespace engine
