#pragma once

namespace strivola::platform {

// True when the environment names no display a window could be shown on, so that a
// window program says so itself rather than letting the toolkit abort: on Linux neither
// DISPLAY (X11) nor WAYLAND_DISPLAY is set. Never on Windows, whose desktop is there for
// every program that has a window.
bool NoDisplayInEnvironment();

}  // namespace strivola::platform
