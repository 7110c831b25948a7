/*
 * Builds the composite store keys by joining a fixed prefix and a roster number, or an enemy name
 * and a fixed ending.
 */
#include "game/save/SaveKeys.h"

namespace game::SaveKeys {

namespace {
// The number is written in plain decimal, so "Health" and 3 give "Health3". Saved values are found
// by these exact spellings, so changing a prefix leaves the old ones unread.
std::string Suffixed(std::string_view prefix, int rosterNumber) {
    return std::string(prefix) + std::to_string(rosterNumber);
}
}  // namespace

std::string Health(int rosterNumber) {
    return Suffixed("Health", rosterNumber);
}
std::string Damage(int rosterNumber) {
    return Suffixed("Damage", rosterNumber);
}
std::string AttackSpeed(int rosterNumber) {
    return Suffixed("AttackSpeed", rosterNumber);
}
std::string Range(int rosterNumber) {
    return Suffixed("Range", rosterNumber);
}
std::string health_pref(int rosterNumber) {
    return Suffixed("health_pref", rosterNumber);
}
std::string damage_pref(int rosterNumber) {
    return Suffixed("damage_pref", rosterNumber);
}
std::string attackSpeed_pref(int rosterNumber) {
    return Suffixed("attackSpeed_pref", rosterNumber);
}
std::string range_pref(int rosterNumber) {
    return Suffixed("range_pref", rosterNumber);
}
std::string Car(int rosterNumber) {
    return Suffixed("Car", rosterNumber);
}
std::string CarVideos_watched(int rosterNumber) {
    return Suffixed("CarVideos_watched", rosterNumber);
}
std::string CutScene(int rosterNumber) {
    return Suffixed("CutScene", rosterNumber);
}

// The name comes first here, so "Raptor" gives "RaptorKilled"; GlobalData::DefaultOf recognises
// these keys by that ending.
std::string Killed(std::string_view enemyName) {
    return std::string(enemyName) + "Killed";
}

}  // namespace game::SaveKeys
