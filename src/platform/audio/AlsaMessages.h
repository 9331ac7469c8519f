#pragma once
// ALSA prints its own complaints (no card, unknown PCM) straight to standard error while SDL
// probes for a sound device. This sends them to the game's log at debug level instead.

namespace engine {

// Installs the redirect once, when the ALSA library is present; harmless without it.
// Call before SDL's audio subsystem starts. Thread-safe.
void RouteAlsaMessagesToLog();

}  // namespace engine
