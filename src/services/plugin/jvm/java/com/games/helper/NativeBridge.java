package com.games.helper;

/**
 * The plugin's way back into the game: a call names the receiving service object
 * ("AdsManager" or "MyApp"), its method (the nativeOn... entry points) and one text.
 * The game registers the native side when it starts; it may be called from any thread.
 */
public final class NativeBridge {
  private NativeBridge() {}

  public static native void sendMessage(String receiver, String method, String text);
}
