/*
 * Keeps the clipboard, a drag log and registration settings in one static Transfers, with no
 * system transfer involved. Send data copies its set onto the clipboard, or logs a drag and takes
 * its answer from a queue. Receive data reads from whatever DataSet a subclass supplies. Live
 * counters track how many send and receive objects exist. The testing functions seed and inspect
 * the same state.
 */
#include "zelui/datatransfer/DataTransfer.h"

#include "zelcore/RecordAndAnswer.h"
#include "zelui/testing.h"

namespace zelui::datatransfer {

const zelcore::UTF16String kFileListDataType = u"zelui.data.file-list";
const zelcore::UTF16String kUnicodeTextDataType = u"zelui.data.unicode-text";

namespace {

// Main thread only, as the framework's data transfer is.
struct Transfers {
  DataSet clipboard;
  // Each drag, answered with the effect the drop target chose; an empty queue drops nothing.
  zelcore::testing::BoundedRecordAndAnswer<testing::DragRecord, int> drags{kDropEffectNone, testing::kDragLogBound};
  zelcore::testing::BoundedLog<zelcore::UTF16String> customTypes{testing::kCustomDataTypesBound};
  bool defaultCursorSupport = false;
  int liveReceiveData = 0;
  int liveSendData = 0;
};

Transfers& State() {
  static Transfers state;
  return state;
}

}  // namespace

OS_ReceiveDataBase::OS_ReceiveDataBase() { ++State().liveReceiveData; }
OS_ReceiveDataBase::~OS_ReceiveDataBase() { --State().liveReceiveData; }

bool OS_ReceiveDataBase::DataAvailable(const zelcore::UTF16String& type) const {
  const DataSet& data = Data();
  // The file-list type counts as available whenever there are files or folders, even with no
  // stored value; other types need a stored value.
  if (type == kFileListDataType && (!data.files.empty() || !data.folders.empty())) return true;
  return data.values.count(type) != 0;
}

zelcore::UTF16String OS_ReceiveDataBase::GetAsString(const zelcore::UTF16String& type) const {
  const DataSet& data = Data();
  const auto it = data.values.find(type);
  // A missing type returns an empty string, which reads the same as a stored empty value.
  return it == data.values.end() ? zelcore::UTF16String() : it->second;
}

zelcore::UTF16String OS_ReceiveDataBase::GetAsText() const { return GetAsString(kUnicodeTextDataType); }

void OS_ReceiveDataBase::GetAsFiles(std::vector<zelcore::File>& files, std::vector<zelcore::Dir>& folders) const {
  // Both outputs are overwritten, not appended to.
  files = Data().files;
  folders = Data().folders;
}

const DataSet& OS_ClipboardReceiveData::Data() const { return State().clipboard; }

OS_SendData::OS_SendData(Purpose purpose) : mPurpose(purpose) { ++State().liveSendData; }
OS_SendData::~OS_SendData() { --State().liveSendData; }

void OS_SendData::PutAsString(const zelcore::UTF16String& type, const zelcore::UTF16String& value) {
  mData.values[type] = value;
}

void OS_SendData::PutText(const zelcore::UTF16String& text) { mData.values[kUnicodeTextDataType] = text; }

int OS_SendData::DoDragAndDrop(int allowedEffects) {
  auto& drags = State().drags;
  // The record is logged with a none result first and then updated once the answer is checked.
  const int answer = drags.Ask(testing::DragRecord{mData, allowedEffects, kDropEffectNone});
  // A drop target can only choose among the effects the drag allows.
  const int result = answer != kDropEffectNone && (answer & ~allowedEffects) == 0 ? answer : kDropEffectNone;
  // Last is the record that Ask has just logged.
  drags.Last().result = result;
  return result;
}

// Replaces the whole clipboard set, so types not in mData are lost.
void OS_SendData::PutOnClipboard() { State().clipboard = mData; }

void RegisterCustomDataType(const zelcore::UTF16String& name) { State().customTypes.push_back(name); }

void SetDefaultCursorSupport(bool support) { State().defaultCursorSupport = support; }

}  // namespace zelui::datatransfer

namespace zelui::testing {

using datatransfer::State;

void SetClipboard(const datatransfer::DataSet& data) { State().clipboard = data; }
const datatransfer::DataSet& Clipboard() { return State().clipboard; }
void QueueDropEffect(int effect) { State().drags.Queue(effect); }
const zelcore::testing::BoundedLog<DragRecord>& Drags() { return State().drags.Requests(); }
const zelcore::testing::BoundedLog<zelcore::UTF16String>& CustomDataTypes() { return State().customTypes; }
bool DefaultCursorSupport() { return State().defaultCursorSupport; }
int LiveReceiveData() { return State().liveReceiveData; }
int LiveSendData() { return State().liveSendData; }

void ResetDataTransfer() {
  auto& state = State();
  state.clipboard = {};
  // The live counters are not reset, because they track objects that still exist.
  state.drags.Reset();
  state.customTypes.clear();
  state.defaultCursorSupport = false;
}

}  // namespace zelui::testing
