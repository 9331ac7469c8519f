#pragma once
// Fixed settings of the preference cipher.

struct UserEncryptionConfig {
  // Character that pads a short device identifier on the right to the 32 characters of the
  // AES-256 key. Every encrypted entry on a device was written under a key built with it, and
  // every stored key is found again by enciphering its plain name under that same key: changing
  // this value makes everything stored so far unreadable. It must never change.
  static constexpr char kKeyFiller = '#';

  // Key length in bytes (AES-256) and thus the number of identifier characters used at most.
  static constexpr int kKeyLength = 32;
};
