#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

/// The whole program behind main(): returns the exit code. 0 for success, 1 for a failed
/// check (a script's expect, a missing key), 2 for bad words on the command line or in a script.
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// `dino-island prefs ...` on the installed store.
int RunPrefsCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace app
