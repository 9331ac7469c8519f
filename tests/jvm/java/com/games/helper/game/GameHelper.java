package com.games.helper.game;

import com.games.helper.NativeBridge;
import java.util.ArrayList;
import java.util.List;

/** Test double of the plugin's game-services class: records each call, answers as told. */
public final class GameHelper {
  private GameHelper() {}

  private static final List<String> calls = new ArrayList<>();
  /** The reply getIdxShowAds sends from its own thread; null sends the failure message. */
  public static String reply = "4,4-4,4-4,4-105-45-0,1-1,0";
  public static boolean reboot = false;
  /** A method named here throws IllegalStateException instead of answering. */
  public static String throwOn = "";

  private static synchronized void record(String name, Object... args) {
    if (name.equals(throwOn)) throw new IllegalStateException("boom in " + name);
    StringBuilder call = new StringBuilder(name).append('(');
    for (int i = 0; i < args.length; ++i) call.append(i == 0 ? "" : ",").append(args[i]);
    calls.add(call.append(')').toString());
  }

  /** The calls recorded so far, joined by "|", and forgets them. */
  public static synchronized String takeCalls() {
    String joined = String.join("|", calls);
    calls.clear();
    return joined;
  }

  public static void setThrowOn(String name) { throwOn = name; }
  public static void setReply(String text) { reply = text; }
  public static void setReboot(boolean value) { reboot = value; }

  public static void vibrationShort(boolean isShort) { record("vibrationShort", isShort); }
  public static void rate() { record("rate"); }
  public static void shareApp() { record("shareApp"); }
  public static void showLeaderBoard(int board) { record("showLeaderBoard", board); }
  public static void submitScore(int score, int board) { record("submitScore", score, board); }
  public static void logFirEventLevelStart(String level) { record("logFirEventLevelStart", level); }
  public static void logFirEventLevelEnd(String level, boolean success) { record("logFirEventLevelEnd", level, success); }
  public static void logFirEventSelectContent(String type, String item) { record("logFirEventSelectContent", type, item); }
  public static void LogAFEvent(String name, String keys, String values) { record("LogAFEvent", name, keys, values); }
  public static void dailyNotify(int hour, int minute, int day, int slot) { record("dailyNotify", hour, minute, day, slot); }

  public static boolean getReboot() {
    record("getReboot");
    return reboot;
  }

  public static void getIdxShowAds() {
    record("getIdxShowAds");
    final String text = reply;
    Thread answer = new Thread(() -> {
      if (text == null) NativeBridge.sendMessage("MyApp", "nativeOnGetFullFail", "no config");
      else NativeBridge.sendMessage("MyApp", "nativeOnGetFull", text);
    }, "plugin-answer");
    answer.start();
  }
}
