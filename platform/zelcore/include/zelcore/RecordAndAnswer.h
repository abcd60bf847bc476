#pragma once
// Record the request, answer from a queue, an empty queue cancels: the one way a stand-in answers
// what a user would answer (an assertion dialog, an alert, a modal dialog, a chosen file, a popup
// choice, a modal run).
//
// A stand-in keeps one record per kind of question, made with the answer that means "cancel"
// (the user dismissed it without choosing) and the number of requests it keeps (a long-running
// program may ask without end; the newest are kept), and asks it where the platform would wait
// for the user:
//
//   BoundedRecordAndAnswer<testing::ShownAlert, int>& Alerts() {
//     static BoundedRecordAndAnswer<testing::ShownAlert, int> alerts(Alert::kCancelled,
//                                                                    testing::kShownAlertsBound);
//     return alerts;
//   }
//   int Alert::Show(...) { return Alerts().Ask({...what the alert shows...}); }
//
// Its testing.h offers the test side in the stand-in's own words, one line each over the same
// object:
//
//   void QueueAlertAnswer(int answer)           { Alerts().Queue(answer); }
//   const BoundedLog<ShownAlert>& ShownAlerts() { return Alerts().Requests(); }
//   void ResetAlerts()                          { Alerts().Reset(); }
//
// A plain RecordAndAnswer keeps every request, in a std::vector.
//
// A test queues its answers before the code asks, then reads what was shown. Nothing ever waits:
// once the queued answers are used up every question is cancelled at once, so no test can hang.
// Not thread-safe: a stand-in asked from several threads holds its own lock round it.
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

#include "zelcore/BoundedLog.h"

namespace zelcore::testing {

template <typename Request, typename Answer, typename Record = std::vector<Request>>
class RecordAndAnswer {
 public:
  // The record is made from the arguments after the cancel answer (a BoundedLog's bound).
  template <typename... RecordArguments>
  explicit RecordAndAnswer(Answer cancel = Answer(), RecordArguments&&... recordArguments)
      : mCancel(std::move(cancel)), mRequests(std::forward<RecordArguments>(recordArguments)...) {}

  // Records the request and returns the oldest queued answer, or the cancel answer when none is
  // left.
  Answer Ask(Request request) {
    mRequests.push_back(std::move(request));
    if (mAnswers.empty()) return mCancel;
    Answer answer = std::move(mAnswers.front());
    mAnswers.pop_front();
    return answer;
  }

  // The request asked last, for a stand-in that notes on it how the question ended. Only after
  // an Ask.
  Request& Last() { return mRequests.back(); }
  // The number the next request gets, and a request by its number, for a question that others
  // may follow before it ends (a modal run during which a timer runs another); null once
  // forgotten. Numbers are places in Requests() for a std::vector record, and a BoundedLog's
  // entry numbers otherwise.
  std::size_t NextNumber() const { return NextNumberOf(mRequests); }
  Request* At(std::size_t number) { return Find(mRequests, number); }

  // The test side: the answers of the next questions, oldest first; every request kept, oldest
  // first; and forgetting both.
  void Queue(Answer answer) { mAnswers.push_back(std::move(answer)); }
  const Record& Requests() const { return mRequests; }
  void Reset() {
    mRequests.clear();
    mAnswers.clear();
  }

 private:
  static std::size_t NextNumberOf(const std::vector<Request>& requests) { return requests.size(); }
  static std::size_t NextNumberOf(const BoundedLog<Request>& requests) { return requests.NextNumber(); }
  static Request* Find(std::vector<Request>& requests, std::size_t number) {
    return number < requests.size() ? &requests[number] : nullptr;
  }
  static Request* Find(BoundedLog<Request>& requests, std::size_t number) { return requests.Find(number); }

  Answer mCancel;
  Record mRequests;
  std::deque<Answer> mAnswers;
};

// A record of questions that keeps the newest `bound` requests.
template <typename Request, typename Answer>
using BoundedRecordAndAnswer = RecordAndAnswer<Request, Answer, BoundedLog<Request>>;

}  // namespace zelcore::testing
