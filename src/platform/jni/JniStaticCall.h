#pragma once
// Calling a static Java method whose signature follows from its arguments and return kind:
// bool -> Z, int -> I, text -> Ljava/lang/String;. A Java exception thrown by the call is
// cleared and reported as the call's error text, so the VM is always left ready for the next
// call.
#include <jni.h>

#include <optional>
#include <string>

#include "platform/jni/JniArg.h"

namespace engine {

enum class JniReturn { Void, Boolean, Int };

// "(ZILjava/lang/String;)I" for (bool, int, text) -> int.
std::string JniSignature(const JniArgs& args, JniReturn returns);

// Clears a pending Java exception and answers its text ("java.lang.IllegalStateException:
// boom"); nullopt when none is pending.
std::optional<std::string> TakeJavaException(JNIEnv* env);

struct JniCallResult {
  bool ok = false;
  jvalue value{};      // the answer, for Boolean and Int
  std::string error;   // why the call failed
};

// Calls `method` (of that signature) on `javaClass`. Local references made for the call are
// released before it returns.
JniCallResult CallStatic(JNIEnv* env, jclass javaClass, jmethodID method, const JniArgs& args, JniReturn returns);

}  // namespace engine
