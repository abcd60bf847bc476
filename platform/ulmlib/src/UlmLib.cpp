/*
 * Stands in for the identity library. The C entry points forward to one process-wide Library,
 * whose scripted state decides which accounts and token answers come back, and which records every
 * reference and token request. An accepted token request is queued and answered later on a thread
 * begun by the first such request, which runs each callback with the lock released. mInFlight
 * counts the answers still owed, so WaitUntilIdle can block until every callback has returned.
 * Tests script answers, hold them and reset everything through ulmlib::testing, under the same
 * mutex.
 */
#include "ulmlib/UlmLib.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "ulmlib/testing.h"
#include "zelcore/RecordAndAnswer.h"

namespace ulmlib {

namespace {

using testing::TokenAnswer;
using testing::TokenRequest;

// The answer owed to one started request, kept until the answering thread delivers it.
struct PendingAnswer {
  UlmAccessTokenCallback callback;
  std::int32_t status;
  std::string data;
  bool nullData;
};

// The library's state and its answering thread. Calls come from any thread; callbacks run on the
// answering thread with no lock held, so a callback may start the next request.
class Library {
 public:
  ~Library() {
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mStopping = true;
      // The process is ending: requests not yet answered are dropped.
      mInFlight -= static_cast<int>(mAnswers.size());
      mAnswers.clear();
    }
    mWake.notify_all();
    if (mThread.joinable()) mThread.join();
  }

  UlmRef CreateRef(const char* host) {
    std::lock_guard<std::mutex> lock(mMutex);
    ThrowIfScripted();
    // References are numbered from 1 on, and a number is never given twice.
    const std::size_t number = mRefs.NextNumber() + 1;
    mRefs.push_back(host != nullptr ? host : "");
    return static_cast<UlmRef>(number);
  }

  std::int32_t FetchAccounts(char** data) {
    std::lock_guard<std::mutex> lock(mMutex);
    ThrowIfScripted();
    // Data is handed out only on success, with data scripted and somewhere to put it. Each copy
    // includes the terminating NUL and raises mUnreleased, which ReleaseData lowers again.
    if (mAccountsCode == 0 && mAccountData && data != nullptr) {
      *data = new char[mAccountData->size() + 1];
      std::memcpy(*data, mAccountData->c_str(), mAccountData->size() + 1);
      ++mUnreleased;
    }
    return mAccountsCode;
  }

  void ReleaseData(char** data) {
    // A null pointer or already-released data is ignored, and the pointer is nulled after
    // deletion, so releasing twice through it lowers mUnreleased once.
    if (data == nullptr || *data == nullptr) return;
    std::lock_guard<std::mutex> lock(mMutex);
    delete[] *data;
    *data = nullptr;
    --mUnreleased;
  }

  std::int32_t FetchAccessToken(TokenRequest request, UlmAccessTokenCallback callback) {
    std::lock_guard<std::mutex> lock(mMutex);
    ThrowIfScripted();
    // Records the request and takes the next queued answer, or the default failing answer when
    // none is queued.
    const TokenAnswer answer = mTokens.Ask(std::move(request));
    // A non-zero startCode refuses the request at once: nothing is queued, no callback runs and
    // mInFlight is unchanged.
    if (answer.startCode != 0) return answer.startCode;
    mAnswers.push_back({callback, answer.status, answer.data, answer.nullData});
    ++mInFlight;
    // The thread is started by the first accepted request and runs until the Library is destroyed.
    if (!mThread.joinable()) mThread = std::thread([this] { Answer(); });
    mWake.notify_all();
    return 0;
  }

  void HoldAnswers(bool held) {
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mHeld = held;
    }
    mWake.notify_all();
  }

  void WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(mMutex);
    // Returns once mInFlight is 0, which never happens while answers are held and some are queued.
    mIdle.wait(lock, [this] { return mInFlight == 0; });
  }

  // Test scripting, under the lock.
  template <typename Change>
  auto Script(Change change) {
    std::lock_guard<std::mutex> lock(mMutex);
    // Scripts read and change state only under the same lock the entry points take, and the
    // change's result is returned.
    return change(*this);
  }

  void ResetScripts() {
    // Runs under Script's lock. mUnreleased, held answers and answers already queued for the
    // thread are left as they are.
    mAccountsCode = 0;
    mAccountData = testing::AccountXML({});
    mTokens.Reset();
    mThrow = false;
    mRefs.clear();
  }

  // Nobody is signed in on this machine unless a test says so, and a token request nobody
  // answered fails.
  std::int32_t mAccountsCode = 0;
  std::optional<std::string> mAccountData = testing::AccountXML({});
  // A request beyond the queued answers starts (startCode 0) and then fails with
  // kUnansweredTokenStatus and its text.
  zelcore::testing::BoundedRecordAndAnswer<TokenRequest, TokenAnswer> mTokens{
      TokenAnswer{0, testing::kUnansweredTokenStatus, testing::kUnansweredTokenText}, testing::kRecordedCallsBound};
  bool mThrow = false;
  zelcore::testing::BoundedLog<std::string> mRefs{testing::kRecordedCallsBound};
  int mUnreleased = 0;

 private:
  void ThrowIfScripted() const {
    if (mThrow) throw testing::LibraryFailure();
  }

  void Answer() {
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
      // Wakes only to stop, or when answers are not held and one is waiting. The predicate also
      // absorbs spurious wake-ups.
      mWake.wait(lock, [this] { return mStopping || (!mHeld && !mAnswers.empty()); });
      if (mStopping) return;
      PendingAnswer answer = std::move(mAnswers.front());
      mAnswers.pop_front();
      // Unlocked during the callback so that it may call FetchAccessToken, which takes the same
      // mutex.
      lock.unlock();
      if (answer.callback != nullptr) answer.callback(answer.status, answer.nullData ? nullptr : answer.data.c_str());
      lock.lock();
      // mInFlight falls only after the callback has returned, so WaitUntilIdle also waits for
      // running callbacks.
      if (--mInFlight == 0) mIdle.notify_all();
    }
  }

  std::mutex mMutex;
  std::condition_variable mWake;
  std::condition_variable mIdle;
  std::deque<PendingAnswer> mAnswers;
  int mInFlight = 0;
  bool mHeld = false;
  bool mStopping = false;
  std::thread mThread;
};

Library& TheLibrary() {
  static Library library;
  return library;
}

// Null strings are recorded as empty.
std::string Text(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

}  // namespace ulmlib

using ulmlib::TheLibrary;

UlmRef Ulm_createRefEx(std::int32_t* error, const char* endpointHost) {
  // Creation never reports an error code; a scripted failure throws LibraryFailure instead.
  if (error != nullptr) *error = 0;
  return TheLibrary().CreateRef(endpointHost);
}

// The reference and the text argument play no part in the answer.
std::int32_t Ulm_fetchAccounts(UlmRef, const char*, char** data) { return TheLibrary().FetchAccounts(data); }

std::int32_t Ulm_releaseData(UlmRef, std::int32_t, char** data) {
  TheLibrary().ReleaseData(data);
  // Returns 0 whatever the pointer held, null included.
  return 0;
}

std::int32_t Ulm_fetchAccessToken(UlmRef ref, const char* clientId, const char* clientSecret, const char* userId,
                                  const char* deviceToken, const char* scopes, UlmAccessTokenCallback callback) {
  using ulmlib::Text;
  return TheLibrary().FetchAccessToken(
      {ref, Text(clientId), Text(clientSecret), Text(userId), Text(deviceToken), Text(scopes)}, callback);
}

namespace ulmlib::testing {

std::string AccountXML(const std::vector<std::string>& userIds) {
  std::string xml = "<accounts>";
  // Ids go in as given, with no escaping: {"a"} gives
  // <accounts><account><userId>a</userId></account></accounts>.
  for (const std::string& id : userIds) xml += "<account><userId>" + id + "</userId></account>";
  return xml + "</accounts>";
}

void SetAccounts(std::int32_t code, std::optional<std::string> data) {
  TheLibrary().Script([&](Library& l) {
    l.mAccountsCode = code;
    l.mAccountData = std::move(data);
  });
}

void SetAccountIds(const std::vector<std::string>& userIds) { SetAccounts(0, AccountXML(userIds)); }

void QueueTokenAnswer(const TokenAnswer& answer) {
  TheLibrary().Script([&](Library& l) { l.mTokens.Queue(answer); });
}

void ThrowFromCalls(bool enabled) {
  TheLibrary().Script([&](Library& l) { l.mThrow = enabled; });
}

std::vector<TokenRequest> TokenRequests() {
  return TheLibrary().Script([](Library& l) {
    const auto& requests = l.mTokens.Requests();
    return std::vector<TokenRequest>(requests.begin(), requests.end());
  });
}

std::vector<std::string> CreatedRefs() {
  return TheLibrary().Script([](Library& l) { return std::vector<std::string>(l.mRefs.begin(), l.mRefs.end()); });
}

int UnreleasedData() {
  return TheLibrary().Script([](Library& l) { return l.mUnreleased; });
}

void HoldAnswers(bool held) { TheLibrary().HoldAnswers(held); }

void WaitUntilIdle() { TheLibrary().WaitUntilIdle(); }

void Reset() {
  // Answers are released first, because WaitUntilIdle would otherwise wait forever while answers
  // are held.
  TheLibrary().HoldAnswers(false);
  TheLibrary().WaitUntilIdle();
  TheLibrary().Script([](Library& l) { l.ResetScripts(); });
}

}  // namespace ulmlib::testing
