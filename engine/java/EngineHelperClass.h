#pragma once

namespace eng {

// The engine's Java utility class, whose static methods answer device queries (language,
// language tag, country) for the module.
inline constexpr const char* kEngineHelperClass = "org/castle/engine/EngineHelper";

} // namespace eng
