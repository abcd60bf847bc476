// The native half of the floor of a page's tunnel round trip: a page script's call of a native
// function that takes a string and gives it back, in the Duktape build that the web engine's
// pages run in (with its execution-timeout check, which never stops a script here).
//   duktape_call_bench [text [calls [rounds]]]
// Prints the median of the rounds: nanoseconds a call, loop included.
#include <duktape.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" duk_bool_t engine_ScriptShouldStop(void*) { return 0; }

namespace {

duk_ret_t Echo(duk_context* ctx) {
  duk_size_t size = 0;
  const char* text = duk_get_lstring(ctx, 0, &size);
  if (text == nullptr) return 0;
  duk_push_lstring(ctx, text, size);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string text = argc > 1 ? argv[1] : "a message through the tunnel: h\xC3\xA9llo";
  const long calls = argc > 2 ? std::atol(argv[2]) : 200000;
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
  if (calls <= 0 || rounds <= 0) {
    std::fprintf(stderr, "usage: duktape_call_bench [text [calls [rounds]]]\n");
    return 2;
  }
  duk_context* ctx = duk_create_heap_default();
  if (ctx == nullptr) return 1;
  duk_push_c_function(ctx, Echo, 1);
  duk_put_global_string(ctx, "echo");
  duk_push_lstring(ctx, text.data(), text.size());
  duk_put_global_string(ctx, "text");
  const std::string loop = "(function () { var s = text, r; for (var i = 0; i < " + std::to_string(calls) +
                           "; i++) r = echo(s); return r; })";
  if (duk_peval_string(ctx, loop.c_str()) != 0) {
    std::fprintf(stderr, "duktape_call_bench: %s\n", duk_safe_to_string(ctx, -1));
    return 1;
  }
  std::vector<double> times;
  for (int round = 0; round < rounds; ++round) {
    duk_dup_top(ctx);
    const auto start = std::chrono::steady_clock::now();
    const bool ok = duk_pcall(ctx, 0) == DUK_EXEC_SUCCESS;
    const auto end = std::chrono::steady_clock::now();
    duk_size_t size = 0;
    const char* back = duk_get_lstring(ctx, -1, &size);
    if (!ok || back == nullptr || std::string(back, size) != text) {
      std::fprintf(stderr, "duktape_call_bench: the text did not come back\n");
      return 1;
    }
    duk_pop(ctx);
    times.push_back(std::chrono::duration<double, std::nano>(end - start).count() / static_cast<double>(calls));
  }
  duk_destroy_heap(ctx);
  std::sort(times.begin(), times.end());
  const std::size_t n = times.size();
  std::printf("%.1f\n", n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2);
  return 0;
}
