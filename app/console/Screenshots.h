#pragma once

#include <iosfwd>
#include <string>

#include "app/console/Console.h"

namespace app {

/// Puts a GL renderer drawing offscreen (no display needed) on the current engine, at
/// `width` × `height` pixels, which become the screen's size. False, with the reason on `err`,
/// when no GL context can be had.
bool InstallOffscreenRenderer(int width, int height, std::ostream& err);

/// Writes the installed renderer's last frame to `path` as PNG.
bool SaveScreenshot(const std::string& path, std::ostream& out, std::ostream& err);

/// The console's "screenshot FILE": the console draws with the null renderer, so this draws one
/// frame of the current engine on a GL renderer of its own (made on first use) and saves it.
Outcome ConsoleScreenshot(const Command::Args& args, std::ostream& out);

}  // namespace app
