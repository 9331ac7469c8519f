#pragma once
// Device services outside the window: opening a link, the system language and a stable device
// identifier. None of them needs a window, so headless runs may call them too.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Hands `url` to the desktop's URL opener (SDL_OpenURL; no shell is involved). Only http,
// https, mailto and market links are accepted: anything else (file paths, "javascript:", text
// with spaces or control characters) is refused with a logged warning and returns false.
// Cost: starts a process; call from a button press, not per frame.
bool OpenUrl(std::string_view url);

// What OpenUrl hands an accepted link to: SDL_OpenURL unless replaced. A program without a
// browser (the tests) puts its own here to see which links were opened; empty puts SDL's back.
// Answers whether the link was opened.
using UrlOpener = std::function<bool(std::string_view url)>;
void SetUrlOpener(UrlOpener opener);

// True when OpenUrl would pass `url` on (scheme allowed, no whitespace or control characters).
bool IsOpenableUrl(std::string_view url);

// Language of the user's first preferred locale as a lower-case code ("en", "vi"); "en" when
// the system names none. Cost: reads the environment and allocates the locale list once.
std::string SystemLanguage();

// Lower-case language part of a locale name: "vi_VN.UTF-8" -> "vi", "pt-BR" -> "pt",
// "C"/"POSIX"/"" -> "" (no language).
std::string LanguageOfLocale(std::string_view locale);

// A stable identifier of this machine: SHA-256 (hex, 64 characters) over a fixed salt and the
// first machine id found in `machineIdFiles`. The salt keeps the raw machine id from leaving
// the process. Returns "" when no file gives an id. The value is key material for stored data:
// never log or display it. Cost: one small file read and one hash.
std::string DeviceIdentifier(const std::vector<std::string>& machineIdFiles = {"/etc/machine-id",
                                                                               "/var/lib/dbus/machine-id"});

// The hash DeviceIdentifier applies to a machine id (exposed for tests).
std::string HashDeviceIdentifier(std::string_view machineId);

}  // namespace engine
