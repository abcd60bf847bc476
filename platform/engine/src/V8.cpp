#include "V8.h"

#include "Browser.h"
#include "Script.h"

using engine::Engine;

CefRefPtr<CefV8Value> CefV8Value::CreateString(const CefString& value) {
  return new engine::V8ValueImpl(engine::V8ValueImpl::kString, 0, value.ToString16());
}

CefRefPtr<CefV8Value> CefV8Value::CreateString(CefString&& value) {
  return new engine::V8ValueImpl(engine::V8ValueImpl::kString, 0, std::move(value).ToString16());
}

CefRefPtr<CefV8Context> CefV8Context::GetCurrentContext() {
  Engine& e = Engine::Get();
  if (!e.running || e.evaluations.empty() || !e.OnMainThread()) return nullptr;
  engine::Evaluation& evaluation = e.evaluations.back();
  engine::FrameImpl* frame = evaluation.document->frame;
  if (frame == nullptr || !frame->Live()) return nullptr;
  // One context for the script's every call: the document keeps its frame and browser while it
  // shows in the frame.
  if (!evaluation.context) evaluation.context = new engine::V8ContextImpl(frame->Browser(), frame);
  return evaluation.context;
}
