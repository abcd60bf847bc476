/*
 *  The engine stand-in's settings, put in place of the marker for overriding defines in Debian's
 *  duk_config.h (platform/engine/CMakeLists.txt).
 *
 *  A page script must not hold the main thread: every DUK_HTHREAD_INTCTR_DEFAULT bytecode
 *  instructions the executor asks engine_ScriptShouldStop, with the heap's user data (the
 *  document the heap belongs to), whether the running script is to be interrupted. While it
 *  answers true, the script gets a RangeError at every instruction until it has left Duktape.
 */
#if defined(__cplusplus)
extern "C" {
#endif
duk_bool_t engine_ScriptShouldStop(void *heap_udata);
#if defined(__cplusplus)
}
#endif
#define DUK_USE_INTERRUPT_COUNTER
#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) engine_ScriptShouldStop((udata))
