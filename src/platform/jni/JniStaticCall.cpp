/*
 * Calls static Java methods from a typed argument list and turns the outcome, a thrown exception
 * included, into a plain result. The signature and the argument values are both derived from the
 * same JniArgs, so the method ID passed to CallStatic must match that list and return kind.
 * CallStatic runs inside its own local frame and collects any exception before leaving it.
 */
#include "platform/jni/JniStaticCall.h"

#include <vector>

#include "platform/jni/JniStrings.h"

namespace engine {

std::string JniSignature(const JniArgs& args, JniReturn returns) {
  std::string signature = "(";
  for (const JniArg& arg : args) {
    if (std::holds_alternative<bool>(arg)) signature += 'Z';
    else if (std::holds_alternative<int>(arg)) signature += 'I';
    else signature += "Ljava/lang/String;";
  }
  signature += ')';
  signature += returns == JniReturn::Void ? 'V' : returns == JniReturn::Boolean ? 'Z' : 'I';
  return signature;
}

std::optional<std::string> TakeJavaException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return std::nullopt;
  jthrowable thrown = env->ExceptionOccurred();
  // The exception must be fetched before this and cleared before the lookups below, since JNI
  // forbids most calls while one is pending.
  env->ExceptionClear();
  std::string text = "a Java exception";
  if (thrown) {
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
      auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
      if (!env->ExceptionCheck() && described) text = FromJavaString(env, described);
      // toString can throw as well; that exception is dropped and the general text stays.
      env->ExceptionClear();
      if (described) env->DeleteLocalRef(described);
    }
    env->ExceptionClear();
    if (throwable) env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(thrown);
  }
  return text;
}

JniCallResult CallStatic(JNIEnv* env, jclass javaClass, jmethodID method, const JniArgs& args, JniReturn returns) {
  JniCallResult result;
  // Leaves room for one reference per argument plus a few for TakeJavaException. If this fails no
  // frame was pushed, so the early return must not pop one.
  if (env->PushLocalFrame(static_cast<jint>(args.size()) + 4) != JNI_OK) {
    result.error = TakeJavaException(env).value_or("no room for local references");
    return result;
  }
  std::vector<jvalue> values(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    // jvalue is a union, so the member written has to match the letter JniSignature gives for that
    // type.
    if (const bool* flag = std::get_if<bool>(&args[i])) values[i].z = *flag ? JNI_TRUE : JNI_FALSE;
    else if (const int* number = std::get_if<int>(&args[i])) values[i].i = *number;
    else values[i].l = NewJavaString(env, std::get<std::string>(args[i]));
  }
  switch (returns) {
    case JniReturn::Void: env->CallStaticVoidMethodA(javaClass, method, values.data()); break;
    case JniReturn::Boolean: result.value.z = env->CallStaticBooleanMethodA(javaClass, method, values.data()); break;
    case JniReturn::Int: result.value.i = env->CallStaticIntMethodA(javaClass, method, values.data()); break;
  }
  // The returned value means nothing after an exception, so callers must test `ok` before reading
  // it.
  if (auto thrown = TakeJavaException(env)) result.error = *thrown;
  else result.ok = true;
  // Frees the argument strings; the result holds only a primitive and a copied text, so it
  // survives.
  env->PopLocalFrame(nullptr);
  return result;
}

}  // namespace engine
