#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/store/Prefs.h"

namespace app {

/// How the developers' tools write stored values and their kinds.
std::string_view TypeName(const engine::PrefValue& value);
std::string FormatValue(const engine::PrefValue& value);
/// `text` safe to print on a terminal: control bytes and the backslash as "\xHH" and "\\",
/// so a stored key or string can never send the terminal an escape sequence.
std::string Printable(std::string_view text);
/// Reads `text` as a value of kind `type` ("int", "float" or "string"); empty on bad words,
/// with `error` saying why.
std::optional<engine::PrefValue> ParseValue(std::string_view type, std::string_view text,
                                            std::string& error);
/// The stored entry under `key`, if any.
std::optional<engine::PrefValue> FindValue(const engine::PrefsStore& store, std::string_view key);
void StoreValue(engine::PrefsStore& store, std::string_view key, const engine::PrefValue& value);

}  // namespace app
