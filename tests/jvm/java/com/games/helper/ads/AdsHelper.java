package com.games.helper.ads;

import com.games.helper.NativeBridge;
import java.util.ArrayList;
import java.util.List;

/** Test double of the plugin's ads class: records each call, answers as told, and plays
 * videos on a thread of its own. */
public final class AdsHelper {
  private AdsHelper() {}

  private static final List<String> calls = new ArrayList<>();
  public static int statusGift = 1;
  public static boolean videoShown = true;
  public static boolean watched = true;
  public static boolean bannerShowing = false;
  public static String throwOn = "";

  private static synchronized void record(String name, Object... args) {
    if (name.equals(throwOn)) throw new IllegalStateException("boom in " + name);
    StringBuilder call = new StringBuilder(name).append('(');
    for (int i = 0; i < args.length; ++i) call.append(i == 0 ? "" : ",").append(args[i]);
    calls.add(call.append(')').toString());
  }

  public static synchronized String takeCalls() {
    String joined = String.join("|", calls);
    calls.clear();
    return joined;
  }

  public static void setThrowOn(String name) { throwOn = name; }
  public static void setStatusGift(int value) { statusGift = value; }
  public static void setWatched(boolean value) { watched = value; }

  private static void answer(final String method, final String... texts) {
    new Thread(() -> {
      for (String text : texts) NativeBridge.sendMessage("AdsManager", method, text);
    }, "ads-answer").start();
  }

  public static void initAds(int network, boolean chl) { record("initAds", network, chl); }
  public static void requestAdsFull(int network) { record("requestAdsFull", network); }
  public static void requestAdsGift(int network) { record("requestAdsGift", network); }

  public static boolean showFullWithType(int network) {
    record("showFullWithType", network);
    if (videoShown) answer("nativeOnShowFull", "7-" + network);
    return videoShown;
  }

  public static boolean showGiftWithType(int network) {
    record("showGiftWithType", network);
    if (videoShown) answer("nativeOnShowGift", "2-" + network, (watched ? "5-" : "4-") + network);
    return videoShown;
  }

  public static int getStatusGift(int network) {
    record("getStatusGift", network);
    return statusGift;
  }

  public static void requestBanner(int inset) { record("requestBanner", inset); }

  public static boolean showBanner() {
    record("showBanner");
    bannerShowing = true;
    answer("nativeOnVisibleBanner", "1");
    return true;
  }

  public static void hideBanner() {
    record("hideBanner");
    bannerShowing = false;
  }

  public static boolean isShowingBanner() { record("isShowingBanner"); return bannerShowing; }
  public static int getHeightBanner() { record("getHeightBanner"); return 168; }
  public static void requestAdsNative(int network, int width, int height) { record("requestAdsNative", network, width, height); }
  public static boolean checkShowNative(int network) { record("checkShowNative", network); return false; }
  public static void showAdsNative(int network) { record("showAdsNative", network); }
  public static void removeNative(int network) { record("removeNative", network); }
  public static int getWidNative(int network) { record("getWidNative", network); return 320; }
  public static int getHeiNative(int network) { record("getHeiNative", network); return 50; }

  /** For the call-overhead benchmark: answers without recording. */
  public static int echo(int value) { return value; }
  public static void touch(String text) {}

  /** Calls back twice from one Java thread, with a text that needs UTF-16 surrogates. */
  public static void echoFromThread(String text) {
    answer("nativeOnShowFull", text, "\uD83C\uDFAE " + text);
  }
}
